#pragma once
// The interface toolkit's per-world service: layout, draw order, hit tests and click dispatch. It draws
// nothing; the front end walks ForEachGraphic.
//
// Draw order: world-space canvases first (they belong to the 3D scene), then overlay canvases; each kind
// by sortingOrder, equal orders in scene order (roots in creation order, depth first). Within a canvas,
// depth first in sibling order, a parent before its children; later draws on top.
//
// Hit test: the topmost active, enabled Graphic with raycastTarget set, on an overlay canvas, under the
// point, whose canvas groups all block raycasts. A click goes to the first Button on that graphic's
// object or above it, and only when that button is interactable (Button::IsInteractable). Whatever lies
// behind the topmost graphic never sees the click.
//
// Drags and the mouse wheel go the same way to the nearest ScrollRect above the topmost graphic under the
// point; a drag stays with the view it began on until it ends.

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class ScrollRect;
class World;

class UiSystem {
public:
    explicit UiSystem(World& world);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Screen points are pixels with the origin at the bottom left.
    bool IsPointerOverUi(Vec2 screenPoint) const;
    // Delivers a click to the topmost interface element under the point; true when one was hit, with or
    // without a button.
    bool Click(Vec2 screenPoint);
    // The graphic a click at the point would hit; null when there is none.
    Graphic* Raycast(Vec2 screenPoint) const;

    // A drag: its press, each move while held, its release. Points are screen pixels.
    void BeginDrag(Vec2 screenPoint);
    void Drag(Vec2 screenPoint);
    void EndDrag();
    // Mouse-wheel steps at the point (positive: turned up).
    void Scroll(Vec2 screenPoint, float steps);
    // The scroll view a drag or the wheel at the point would move; null when there is none.
    ScrollRect* ScrollViewAt(Vec2 screenPoint) const;

    // Brings every active element's transform in line with its placement and runs the layout groups.
    // Runs when a scene has loaded (before its components start), once a frame (after update), before
    // every hit test, and whenever the front end asks. An element made or changed by code in between is
    // placed at the next pass; RectTransform::SetAnchoredPosition and the RectTransform reads place
    // it at once.
    void Layout() const;

    // Every drawn graphic in draw order, with its screen rectangle (bounds of its corners; the front end
    // takes RectTransform::WorldCorners for rotated elements and world-space canvases) and its alpha
    // (colour alpha times its canvas groups' alphas). Inactive objects, disabled graphics and canvases,
    // and elements without a RectTransform are left out. Runs a layout pass first.
    using GraphicVisitor = std::function<void(const Graphic&, const Rect&, float alpha)>;
    void ForEachGraphic(const GraphicVisitor& fn);

    // The enabled canvases that root an interface tree, in draw order.
    std::vector<Canvas*> CanvasesInDrawOrder() const;

    // Canvases announce themselves while enabled, so a frame never walks the whole scene for them.
    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);

private:
    struct Entry {
        Graphic* graphic;
        float alpha;
        bool blocksRaycasts;
        bool overlay;
    };
    static void LayoutTree(GameObject& go, const Rect& parentRect, const Canvas* root);
    std::vector<Entry> Collect() const;

    World& world_;
    EventToken hook_ = 0;
    std::vector<Canvas*> canvases_;  // enabled ones, in the order they were enabled
    Ref<ScrollRect> dragging_;
    Subscription sceneLoaded_;
};

}  // namespace engine
