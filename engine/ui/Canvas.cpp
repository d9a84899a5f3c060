/*
 * Works out an overlay canvas's scale from the screen size, and what the canvas groups and
 * canvases above an object mean for it. Canvases enter and leave the world's UI system as they are
 * enabled and disabled. Group state and root canvas are not cached: each query walks the parents
 * again, so a change of flag, alpha or parent shows in the next call.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

const bool kCanvasEnumNames = [] {
    RegisterEnumNames<CanvasRenderMode>({"ScreenSpaceOverlay", "WorldSpace"});
    return true;
}();

}  // namespace

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Validate([](Canvas& c, std::string& error) {
            // Written as a negated comparison so that NaN is refused too; a test for "x <= 0"
            // would let it through.
            if (!(c.referenceResolution.x > 0.0f && c.referenceResolution.y > 0.0f)) {
                error = "referenceResolution must be above 0 on both axes";
                return false;
            }
            if (!(c.matchWidthOrHeight >= 0.0f && c.matchWidthOrHeight <= 1.0f)) {
                error = "matchWidthOrHeight must be from 0 to 1";
                return false;
            }
            return true;
        });
}

ENGINE_REGISTER_COMPONENT(Canvas);

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() { world().ui().RegisterCanvas(*this); }
void Canvas::OnDisable() { world().ui().UnregisterCanvas(*this); }

float Canvas::scaleFactor() const {
    if (!isOverlay()) return 1.0f;
    const World& w = world();
    // Code can set the public field without the validator, and a zero would become a divisor
    // below.
    if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f)) return 1.0f;
    // Blend in log space, so that a screen twice as wide and half as high keeps the scale at 1 for a
    // half-way match.
    const float logWidth = std::log2(static_cast<float>(std::max(1, w.screenWidth())) / referenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(std::max(1, w.screenHeight())) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // For a 720 by 1280 reference on a 1440 by 1280 screen the logs are 1 and 0: match 0 gives 2,
    // match 1 gives 1 and match 0.5 gives about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

// Clamping alone would pass NaN on into the product of alphas; non-finite input becomes fully
// opaque instead.
void CanvasGroup::SetAlpha(float a) { alpha_ = std::isfinite(a) ? std::clamp(a, 0.0f, 1.0f) : 1.0f; }

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Property<float>("alpha", [](CanvasGroup& g, float a) { g.SetAlpha(a); })
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

ENGINE_REGISTER_COMPONENT(CanvasGroup);

GroupState Combine(GroupState state, const GameObject& object) {
    for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        state.alpha *= g->alpha();
        state.interactable = state.interactable && g->interactable;
        state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
    }
    return state;
}

GroupState GroupStateOf(const GameObject& object) {
    GroupState state;
    // Starts at the object itself, so its own groups count. Alphas of 0.5 and 0.4 on the way up
    // give 0.2.
    for (const Transform* t = &object.transform(); t; t = t->parent()) state = Combine(state, t->gameObject());
    return state;
}

Canvas* RootCanvasOf(const GameObject& object) {
    Canvas* found = nullptr;
    // No early exit: the walk runs to the root, so the last canvas found is the outermost.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace engine
