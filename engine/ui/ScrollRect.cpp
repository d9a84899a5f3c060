/*
 * Moves a content rectangle within a viewport in response to drags and wheel steps. Both inputs
 * become a screen-pixel offset and end in ScrollBy, which limits it per axis, converts it to the
 * content parent's units and writes the anchored position. Drag state is just the last pointer
 * position and a flag, so OnBeginDrag has to come before OnDrag.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollRect::Describe(TypeBuilder<ScrollRect>& t) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Validate([](ScrollRect& s, std::string& why) {
            if (!s.content) {
                why = "a scroll view needs its \"content\"";
                return false;
            }
            if (!s.viewport && !s.GetComponent<RectTransform>()) {
                why = "a scroll view needs a \"viewport\" or a RectTransform of its own";
                return false;
            }
            if (!std::isfinite(s.scrollSensitivity)) {
                why = "scrollSensitivity must be a finite number";
                return false;
            }
            return true;
        });
}

ENGINE_REGISTER_COMPONENT(ScrollRect);

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::OnBeginDrag(Vec2 screenPoint) {
    lastPoint_ = screenPoint;
    dragging_ = true;
}

void ScrollRect::OnDrag(Vec2 screenPoint) {
    if (!dragging_) return;
    const Vec2 delta = screenPoint - lastPoint_;
    // Stored even when ScrollBy takes less than the delta, so after a pull beyond the edge the
    // content follows again from the first pixel back.
    lastPoint_ = screenPoint;
    ScrollBy(delta);
}

void ScrollRect::OnEndDrag() { dragging_ = false; }

void ScrollRect::OnScroll(float steps) {
    RectTransform* c = content.get();
    if (!c || !isActiveAndEnabled()) return;
    const Transform* parent = c->transform().parent();
    const Vec3 scale = parent ? parent->lossyScale() : Vec3(1.0f);
    const float units = steps * scrollSensitivity;
    // The scale is multiplied in because ScrollBy divides it out: 2 steps at 60 with scale 0.5
    // make 60 pixels, then 120 units again. With both axes on, the wheel moves only the vertical
    // one.
    if (vertical) ScrollBy(Vec2(0.0f, -units * scale.y));
    else if (horizontal) ScrollBy(Vec2(units * scale.x, 0.0f));
}

Vec2 ScrollRect::ScrollBy(Vec2 screenDelta) {
    RectTransform* c = content.get();
    RectTransform* view = Viewport();
    if (!c || !view || !isActiveAndEnabled()) return Vec2(0.0f);
    if (!std::isfinite(screenDelta.x) || !std::isfinite(screenDelta.y)) return Vec2(0.0f);
    const Rect v = view->ScreenRect();
    const Rect r = c->ScreenRect();
    const bool axes[2] = {horizontal, vertical};
    Vec2 taken(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        const float vMin = v.min()[axis], vMax = v.max()[axis], rMin = r.min()[axis], rMax = r.max()[axis];
        float lo, hi;
        if (rMax - rMin <= vMax - vMin) {
            // Smaller than the view: held at its start (the left edge, the top edge).
            lo = hi = axis == 0 ? vMin - rMin : vMax - rMax;
        } else {
            // View 0..100 and content 0..300 give lo = -200 and hi = 0; larger content keeps lo
            // below hi, as std::clamp requires. Content displaced to 20..320 gets hi = -20, so
            // even a zero delta pulls it back.
            lo = vMax - rMax;
            hi = vMin - rMin;
        }
        taken[axis] = std::clamp(screenDelta[axis], lo, hi);
    }
    if (taken == Vec2(0.0f)) return taken;
    const Transform* parent = c->transform().parent();
    const Vec3 scale = parent ? parent->lossyScale() : Vec3(1.0f);
    Vec2 units = taken;
    // Dividing by a scale near zero would blow up, so such an axis keeps its pixel value.
    for (int axis = 0; axis < 2; ++axis)
        if (std::abs(scale[axis]) > 1e-12f) units[axis] = taken[axis] / scale[axis];
    c->SetAnchoredPosition(c->anchoredPosition + units);
    return taken;
}

}  // namespace engine
