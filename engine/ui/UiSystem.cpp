#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
namespace {

// A canvas inside another one draws as part of it.
bool InsideAnotherCanvas(const Canvas& canvas) {
    for (const Transform* t = canvas.transform().parent(); t; t = t->parent())
        for (const Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (c->enabled()) return true;
    return false;
}

// A disabled canvas shows nothing of its tree, also inside another canvas.
bool HidesItsTree(const GameObject& go) {
    for (const Canvas* c : go.GetComponents<Canvas>())
        if (!c->enabled()) return true;
    return false;
}

}  // namespace

// Parents first, each child placed in the rectangle its parent just got (an empty one under a plain
// object).
void UiSystem::LayoutTree(GameObject& go, const Rect& parentRect, const Canvas* root) {
    if (!go.activeInHierarchy()) return;
    Rect mine;
    if (auto* rt = go.GetComponent<RectTransform>()) {
        rt->Place(parentRect, root);
        mine = rt->placed_;
    }
    for (Transform* child : go.transform().children()) LayoutTree(child->gameObject(), mine, nullptr);
}

UiSystem::UiSystem(World& world) : world_(world) {
    // Keeps the interface's transforms current for game code that reads them during the frame.
    hook_ = world_.AddFrameHook([this] { Layout(); });
    // Components that start with a new scene read its interface where the designer put it.
    sceneLoaded_ = Subscription(world_.sceneLoaded, [this](int) { Layout(); });
}

UiSystem::~UiSystem() { world_.RemoveFrameHook(hook_); }

void UiSystem::RegisterCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiSystem::UnregisterCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> canvases;
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && !c->gameObject().isPendingDestroy() && !InsideAnotherCanvas(*c))
            canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->isOverlay() != b->isOverlay()) return !a->isOverlay();
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

void UiSystem::Layout() const {
    for (Canvas* canvas : CanvasesInDrawOrder()) LayoutTree(canvas->gameObject(), {}, canvas);
}

std::vector<UiSystem::Entry> UiSystem::Collect() const {
    std::vector<Entry> entries;
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        const bool overlay = canvas->isOverlay();
        GameObject& top = canvas->gameObject();
        Transform* above = top.transform().parent();
        const GroupState outer = above ? GroupStateOf(above->gameObject()) : GroupState{};
        auto walk = [&](auto& self, GameObject& go, GroupState state) -> void {
            if (!go.activeInHierarchy() || HidesItsTree(go)) return;
            state = Combine(state, go);
            if (go.GetComponent<RectTransform>()) {
                for (Graphic* g : go.GetComponents<Graphic>())
                    if (g->enabled()) entries.push_back(Entry{g, g->color.a * state.alpha, state.blocksRaycasts, overlay});
            }
            for (Transform* child : go.transform().children()) self(self, child->gameObject(), state);
        };
        walk(walk, top, outer);
    }
    return entries;
}

Graphic* UiSystem::Raycast(Vec2 p) const {
    Layout();
    std::vector<Entry> entries = Collect();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->overlay || !it->blocksRaycasts || !it->graphic->raycastTarget) continue;
        if (it->graphic->rectTransform()->ContainsNow(p)) return it->graphic;
    }
    return nullptr;
}

bool UiSystem::IsPointerOverUi(Vec2 p) const { return Raycast(p) != nullptr; }

bool UiSystem::Click(Vec2 p) {
    Graphic* hit = Raycast(p);
    if (!hit) return false;
    // The first button on the way up takes the click, or nobody does: a parent button never gets a
    // click its child button turned down.
    if (Button* button = hit->gameObject().GetComponentInParent<Button>()) button->Press();
    return true;
}

ScrollRect* UiSystem::ScrollViewAt(Vec2 p) const {
    Graphic* hit = Raycast(p);
    if (!hit) return nullptr;
    for (const Transform* t = &hit->transform(); t; t = t->parent())
        for (ScrollRect* view : t->gameObject().GetComponents<ScrollRect>())
            if (view->isActiveAndEnabled()) return view;
    return nullptr;
}

void UiSystem::BeginDrag(Vec2 p) {
    EndDrag();
    if (ScrollRect* view = ScrollViewAt(p)) {
        dragging_ = RefTo(view);
        view->OnBeginDrag(p);
    }
}

void UiSystem::Drag(Vec2 p) {
    if (ScrollRect* view = dragging_.get()) view->OnDrag(p);
}

void UiSystem::EndDrag() {
    if (ScrollRect* view = dragging_.get()) view->OnEndDrag();
    dragging_.Reset();
}

void UiSystem::Scroll(Vec2 p, float steps) {
    if (ScrollRect* view = ScrollViewAt(p)) view->OnScroll(steps);
}

void UiSystem::ForEachGraphic(const GraphicVisitor& fn) {
    Layout();
    for (const Entry& e : Collect()) fn(*e.graphic, e.graphic->rectTransform()->ScreenRectNow(e.overlay), e.alpha);
}

}  // namespace engine
