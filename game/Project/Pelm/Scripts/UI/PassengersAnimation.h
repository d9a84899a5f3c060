#pragma once
// A short picture sequence, run when the component starts: three passenger pictures fade in, change
// places three times and fade out, with the scene's input blocker up meanwhile (when it has one).

#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class UIFader;

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace Project::Vosk::Scripts {
class SceneObjectsBlock;
}

namespace Project::Pelm::Scripts::UI {

class PassengersAnimation : public engine::Component {
public:
    float openInterval = 1.0f;
    float changeInterval = 0.5f;
    float closeInterval = 0.1f;

    bool IsPlaying() const { return _sequence.IsActive(); }

    void Start() override;
    static void Describe(engine::TypeBuilder<PassengersAnimation>& t);

private:
    // Image i shows picture order[i].
    void ShowPictures(int first, int second, int third);

    engine::Ref<UIFader> _fader;
    std::vector<engine::Ref<engine::Image>> images;
    std::vector<const engine::Sprite*> _passengerSprites;
    // The blocker this sequence raised, so that it releases that one and no other.
    engine::Ref<Project::Vosk::Scripts::SceneObjectsBlock> _heldBlock;
    engine::Sequence _sequence;
};

}  // namespace Project::Pelm::Scripts::UI
