#pragma once
// A panel that fades in and out with its canvas group (root namespace, as the game names it).

#include "engine/ui/Canvas.h"
#include "game/Project/Pelm/Scripts/UI/UIAnimation.h"

class UIFader : public Project::Pelm::Scripts::UI::UIAnimation {
public:
    engine::Tween OpenUI() override;
    engine::Tween CloseUI() override;

    // See-through, but taking clicks: ready to fade in.
    void SetInitialCanvas();
    // Lets clicks through to what lies behind, whatever its alpha.
    void MakeCanvasNonInteractable();

    engine::CanvasGroup* FadingCanvas() const { return _fadingCanvas.get(); }
    static void Describe(engine::TypeBuilder<UIFader>& t);

private:
    engine::Ref<engine::CanvasGroup> _fadingCanvas;
    float _fadeInDuration = 0.2f;
    float _fadeOutDuration = 0.2f;
};
