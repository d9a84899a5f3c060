/*
 * Keeps one controller across scenes and fades images that belong to the caller, which must stay
 * alive while a tween runs on them.
 */
#include "game/Project/Vosk/Scripts/NonGameScripts/SceneTransitionController.h"

#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTweens.h"

void SceneTransitionController::Awake() {
    // Leaving early keeps Instance on the first controller, so its IsFirstPlay value carries over
    // from scene to scene.
    if (Instance) {
        world().Destroy(*this);
        return;
    }
    Instance = engine::RefTo(this);
    world().DontDestroyOnLoad(gameObject());
}

void SceneTransitionController::SceneTransitionDisappearing(engine::Image& backImage, std::function<void(int)> action,
                                                            int value) {
    backImage.color.a = 0.0f;
    // The action is moved into the callback because the fade finishes after this call has
    // returned.
    engine::tween::Fade(backImage, 1.0f, TransitionTime).OnComplete([action = std::move(action), value] {
        if (action) action(value);
    });
}

void SceneTransitionController::SceneTransitionAppearing(engine::Image& backImage) {
    backImage.color.a = 1.0f;
    engine::tween::Fade(backImage, 0.0f, TransitionTime);
}

ENGINE_REGISTER_COMPONENT(SceneTransitionController);
