#pragma once
// Fades a black full-screen image in before a scene change and out after it. The first controller of
// the run is kept across scenes; later copies remove themselves.

#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Image;
}

class SceneTransitionController : public engine::Component {
public:
    static inline engine::Ref<SceneTransitionController> Instance;
    static constexpr float TransitionTime = 0.1f;

    // True until the first return to the loading scene.
    bool IsFirstPlay = true;

    // Alpha 0 at once, then to 1 over TransitionTime; then action(value).
    void SceneTransitionDisappearing(engine::Image& backImage, std::function<void(int)> action, int value);
    // Alpha 1 at once, then to 0 over TransitionTime.
    void SceneTransitionAppearing(engine::Image& backImage);

    void Awake() override;
    static void Describe(engine::TypeBuilder<SceneTransitionController>&) {}
};
