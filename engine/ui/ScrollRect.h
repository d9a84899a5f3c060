#pragma once
// A scroll view: drags (mouse or finger) and the mouse wheel move its content inside the viewport, never
// past the content's edges. Content taller (or wider) than the viewport may move until an edge of the
// content meets the viewport's edge; smaller content stays at the viewport's top (or left). Code may
// still place the content anywhere (RectTransform::SetAnchoredPosition): the next drag or wheel step
// brings it inside again. No inertia: the content stops when the finger does.
//
// In a scene file, on the viewport element (which needs a graphic that takes raycasts, so that drags on
// empty parts of it reach the view):
//   {"type": "ScrollRect", "content": "@mapContent", "vertical": true, "horizontal": false,
//    "scrollSensitivity": 90}
// The interface routes drags and the wheel here (UiSystem): to the nearest scroll view above the topmost
// graphic under the pointer.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class RectTransform;
template <class T>
class TypeBuilder;

class ScrollRect final : public Component {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: this element's own rectangle
    bool horizontal = false;
    bool vertical = true;
    // Content units (reference pixels under an overlay canvas) per wheel step.
    float scrollSensitivity = 60.0f;

    void OnBeginDrag(Vec2 screenPoint);
    void OnDrag(Vec2 screenPoint);
    void OnEndDrag();
    bool isDragging() const { return dragging_; }
    // steps > 0: the wheel turned up, away from the player: the view moves towards the content's top.
    // A view that only scrolls sideways takes the wheel sideways (up is left).
    void OnScroll(float steps);

    // Moves the content by a screen-pixel offset, as far as its edges allow; returns the offset taken,
    // in screen pixels.
    Vec2 ScrollBy(Vec2 screenDelta);

    static void Describe(TypeBuilder<ScrollRect>& t);

private:
    RectTransform* Viewport() const;

    Vec2 lastPoint_{0.0f};
    bool dragging_ = false;
};

}  // namespace engine
