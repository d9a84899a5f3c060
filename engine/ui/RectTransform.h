#pragma once
// Placement of an interface element inside its parent's rectangle, in the reference pixels of its canvas
// (world units for a world-space canvas).
//
//   anchorMin/anchorMax  corners of the anchor box, as fractions of the parent's rectangle
//   sizeDelta            the element's size minus the anchor box's size
//   pivot                the point (fraction of the element's own rectangle) it is placed, scaled and
//                        rotated about
//   anchoredPosition     where the pivot sits relative to the anchor box's reference point
//
// The transform stays the element's tree, scale and rotation. Its local position is kept equal to the
// pivot's place in the parent's space, so that code that moves the transform (world-space flights, tweens
// on the position) moves the element: the layout pass writes anchoredPosition into the transform, and
// when the transform was moved since the last pass, it reads the new position back into
// anchoredPosition instead. Under an overlay canvas, world space is screen pixels (origin bottom left).

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
template <class T>
class TypeBuilder;

// An axis-aligned rectangle; Contains() takes the lower edges in and leaves the upper ones out, so that
// two neighbours never both hold a point.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    Rect() = default;
    Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static Rect MinMax(Vec2 min, Vec2 max) { return Rect(min.x, min.y, max.x - min.x, max.y - min.y); }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

// Nine places in a box: text alignment, a layout group's child alignment.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
// 0, 0.5 or 1 from the left edge.
inline float HorizontalFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
// 0, 0.5 or 1 from the top edge.
inline float VerticalFraction(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // The element's rectangle relative to its pivot, in its own (unscaled) units.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }

    // Sets anchoredPosition and moves the transform at once (no wait for the next layout pass).
    void SetAnchoredPosition(Vec2 position);

    // The rectangle on screen in pixels, origin bottom left: the bounds of the four corners after the
    // canvas scale and every transform scale and rotation. For a world-space canvas, the corners as the
    // main camera sees them (an empty rectangle without a camera).
    Rect ScreenRect() const;
    // Bottom left, top left, top right, bottom right, in world space: screen pixels under an overlay
    // canvas, world units under a world-space one.
    std::array<Vec3, 4> WorldCorners() const;
    // Whether a screen point lies inside the element (its rotated rectangle); false when it is scaled to
    // nothing. Only meaningful under an overlay canvas.
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    // The outermost canvas above (or on) this object; null when there is none.
    Canvas* canvas() const;

    // Brings every element from the canvas down to this one in line (what a single read needs).
    void ApplyLayoutFromCanvas() const;

    static void Describe(TypeBuilder<RectTransform>& t);

private:
    friend class UiSystem;
    // This object carries `root`, the outermost canvas: its rectangle is the canvas's, not the parent's.
    bool Roots(const Canvas* root) const;
    Rect ParentRect() const;
    // The rectangle inside the parent's (empty under a plain object); `root` is the canvas this
    // object carries when it roots one.
    Rect RectIn(const Rect& parent, const Canvas* root) const;
    // Places the element inside the parent's rectangle and keeps its own for the reads below.
    void Place(const Rect& parent, const Canvas* root);
    void DriveCanvasTransform(const Canvas& canvas);
    // Reads as of the last placement (the UI system has just run a pass).
    std::array<Vec3, 4> CornersNow() const;
    Rect ScreenRectNow(bool overlay) const;
    bool ContainsNow(Vec2 screenPoint) const;

    Rect placed_;

    // What the last pass wrote (or what the scene loaded): tells a moved transform from a changed
    // anchoredPosition.
    Vec2 lastAnchored_{0.0f, 0.0f};
    Vec2 lastLocal_{0.0f, 0.0f};
};

}  // namespace engine
