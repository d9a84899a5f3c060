#pragma once
// A short notice over a window (not enough coins, nothing to sort): it grows in over 0.2 s, stays until
// its time is up (counted in real time from the start), shrinks away over 0.2 s and plays the no-coins
// sound as it starts. A notice asked for while one is showing is ignored, text and sound included.
// Owned by its window; its tweens go with it.

#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Project::Vosk::Scripts {

class ShortNotice : public engine::LifelineOwner {
public:
    static constexpr float ScaleSeconds = 0.2f;

    ShortNotice() = default;
    ShortNotice(engine::Ref<engine::GameObject> popup, engine::Ref<engine::Text> text, float showSeconds);

    // Shown, scaled to nothing: ready to grow in.
    void HideAtStart();
    // False, with nothing done, while the notice is showing.
    bool Play(const std::string& message);
    bool IsPlaying() const { return _isPlaying; }

private:
    engine::Ref<engine::GameObject> _popup;
    engine::Ref<engine::Text> _text;
    float _showSeconds = 0.0f;
    bool _isPlaying = false;
    engine::Sequence _scale;
};

}  // namespace Project::Vosk::Scripts
