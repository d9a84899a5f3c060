/*
 * Fades a canvas group with tweens handed to the caller, while click handling is set apart from
 * the fades. The caller uses SetInitialCanvas before OpenUI and MakeCanvasNonInteractable once
 * CloseUI has finished.
 */
#include "game/Project/Pelm/Scripts/UI/UIFader.h"

#include "engine/scene/Registry.h"
#include "engine/ui/UiTweens.h"

void UIFader::Describe(engine::TypeBuilder<UIFader>& t) {
    t.Field("_fadingCanvas", &UIFader::_fadingCanvas)
        .Field("_fadeInDuration", &UIFader::_fadeInDuration)
        .Field("_fadeOutDuration", &UIFader::_fadeOutDuration)
        .Validate([](UIFader& f, std::string& why) {
            if (!f._fadingCanvas) {
                why = "_fadingCanvas must be set";
                return false;
            }
            return true;
        });
}

engine::Tween UIFader::OpenUI() {
    auto* group = _fadingCanvas.get();
    // Without a group the caller gets an empty tween, not an error.
    return group ? engine::tween::Fade(*group, 1.0f, _fadeInDuration) : engine::Tween();
}

engine::Tween UIFader::CloseUI() {
    auto* group = _fadingCanvas.get();
    return group ? engine::tween::Fade(*group, 0.0f, _fadeOutDuration) : engine::Tween();
}

void UIFader::SetInitialCanvas() {
    auto* group = _fadingCanvas.get();
    if (!group) return;
    group->SetAlpha(0.0f);
    // Clicks are caught from the start of the fade, while the panel is still transparent.
    group->blocksRaycasts = true;
    group->interactable = true;
}

void UIFader::MakeCanvasNonInteractable() {
    auto* group = _fadingCanvas.get();
    if (!group) return;
    group->blocksRaycasts = false;
    group->interactable = false;
}

ENGINE_REGISTER_COMPONENT(UIFader);
