#pragma once
// A passenger's mood emoji: one animated image view and the canvas that holds it, shown only while an
// emoji plays.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Canvas;
struct TextAsset;
}  // namespace engine

namespace Project::Vosk::Scripts {
class AnimatedImageWrapper;
}

namespace Project::Pelm::Scripts::UI {

class AnimatedEmojiComponent : public engine::Component {
public:
    // Every emoji is drawn at this size, whatever the view's own texture settings say.
    static constexpr unsigned EmojiTextureSize = 128;

    engine::Ref<Project::Vosk::Scripts::AnimatedImageWrapper> AnimatedImage;
    // From the moment an emoji is asked to play until it is hidden.
    bool IsShowingAnimation = false;

    // Plays the document as a fresh emoji. A document the view cannot play is logged once and the
    // emoji stays hidden (IsShowingAnimation false again).
    void PlayAnimation(const engine::TextAsset* emoji);
    // Shows and plays whatever the view holds.
    void PlayAnimation();
    void HideStoppedImage();
    void ShowCanvas();
    void HideCanvas();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<AnimatedEmojiComponent>& t);

private:
    void SetCanvas(bool on);

    engine::Ref<engine::Canvas> _canvas;
    engine::Subscription _initialized;
    engine::Subscription _stopped;
};

}  // namespace Project::Pelm::Scripts::UI
