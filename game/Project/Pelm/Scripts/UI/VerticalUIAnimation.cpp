/*
 * Moves a panel's anchored position between three places: OpenUI ends at the one recorded in
 * Awake, CloseUI ends at awayPosition, and SetRectTransformInitialPosition jumps to
 * _slideFromPosition without a tween. The slides are returned for the caller to place in its own
 * sequence.
 */
#include "game/Project/Pelm/Scripts/UI/VerticalUIAnimation.h"

#include "engine/scene/Registry.h"
#include "engine/ui/UiTweens.h"

namespace Project::Pelm::Scripts::UI {

void VerticalUIAnimation::Describe(engine::TypeBuilder<VerticalUIAnimation>& t) {
    t.Field("_rectTransform", &VerticalUIAnimation::_rectTransform)
        .Field("_animationDuration", &VerticalUIAnimation::_animationDuration)
        .Field("_animationDurationOut", &VerticalUIAnimation::_animationDurationOut)
        .Field("_slideFromPosition", &VerticalUIAnimation::_slideFromPosition)
        .Field("awayPosition", &VerticalUIAnimation::awayPosition)
        .Validate([](VerticalUIAnimation& a, std::string& why) {
            if (!a._rectTransform) {
                why = "_rectTransform must be set";
                return false;
            }
            return true;
        });
}

void VerticalUIAnimation::Awake() {
    // Read once, since a later read could catch the panel mid-slide or away; stays at zero when
    // there is no rect transform.
    if (auto* rt = _rectTransform.get()) _initialPosition = rt->anchoredPosition;
}

void VerticalUIAnimation::SetRectTransformInitialPosition() {
    if (auto* rt = _rectTransform.get()) rt->SetAnchoredPosition(_slideFromPosition);
}

engine::Tween VerticalUIAnimation::OpenUI() {
    auto* rt = _rectTransform.get();
    if (!rt) return {};
    // Only the target is given here, so a slide that starts from _slideFromPosition depends on
    // SetRectTransformInitialPosition.
    return engine::tween::AnchorPos(*rt, _initialPosition, _animationDuration).SetEase(engine::Ease::InOutQuad);
}

engine::Tween VerticalUIAnimation::CloseUI() {
    auto* rt = _rectTransform.get();
    if (!rt) return {};
    return engine::tween::AnchorPos(*rt, awayPosition, _animationDurationOut).SetEase(engine::Ease::InOutQuad);
}

}  // namespace Project::Pelm::Scripts::UI

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::UI::VerticalUIAnimation, VerticalUIAnimation);
