#pragma once
// A panel that slides in from one place to where the scene put it, and away to another.

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/Project/Pelm/Scripts/UI/UIAnimation.h"

namespace Project::Pelm::Scripts::UI {

class VerticalUIAnimation : public UIAnimation {
public:
    engine::Tween OpenUI() override;
    engine::Tween CloseUI() override;
    void SetRectTransformInitialPosition() override;

    engine::Vec2 InitialPosition() const { return _initialPosition; }

    void Awake() override;
    static void Describe(engine::TypeBuilder<VerticalUIAnimation>& t);

private:
    engine::Ref<engine::RectTransform> _rectTransform;
    float _animationDuration = 0.2f;
    float _animationDurationOut = 0.2f;
    engine::Vec2 _slideFromPosition{0.0f};
    engine::Vec2 awayPosition{0.0f};
    // Where the scene put the panel: where the opening ends.
    engine::Vec2 _initialPosition{0.0f};
};

}  // namespace Project::Pelm::Scripts::UI
