/*
 * Builds each tween from a getter, a setter, an end value and a duration, all through Make. Make
 * wraps the pair so that they look the target up again on each call, and ties the tween to the
 * lifeline of the target's object. The public functions differ only in the property they read and
 * write.
 */
#include "engine/ui/UiTweens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::tween {
namespace {

// Getter and setter through a handle, so that a target destroyed before its object is never touched.
template <class T, class V, class Get, class Set>
Tween Make(T& target, V end, float duration, Get get, Set set) {
    Ref<T> ref = RefTo(target);
    // The getter must return a value even once the target is gone, so the latest reading is kept
    // here, filled at once and shared by copies of the std::function.
    auto last = std::make_shared<V>(get(target));
    return To(
        target.gameObject().lifeline(),
        std::function<V()>([ref, last, get]() -> V {
            if (T* t = ref.get()) *last = get(*t);
            return *last;
        }),
        std::function<void(V)>([ref, set](V v) {
            if (T* t = ref.get()) set(*t, v);
        }),
        end, duration);
}

}  // namespace

Tween Fade(Graphic& target, float endAlpha, float duration) {
    return Make(
        target, endAlpha, duration, [](Graphic& g) { return g.color.a; }, [](Graphic& g, float a) { g.color.a = a; });
}

Tween Fade(CanvasGroup& target, float endAlpha, float duration) {
    return Make(
        target, endAlpha, duration, [](CanvasGroup& g) { return g.alpha(); },
        [](CanvasGroup& g, float a) { g.SetAlpha(a); });
}

Tween FillAmount(Image& target, float end, float duration) {
    return Make(
        target, end, duration, [](Image& i) { return i.fillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); });
}

Tween AnchorPos(RectTransform& target, Vec2 end, float duration) {
    return Make(
        target, end, duration,
        [](RectTransform& r) {
            r.ApplyLayoutFromCanvas();  // a transform moved since the last pass counts
            return r.anchoredPosition;
        },
        [](RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); });
}

Tween SizeDelta(RectTransform& target, Vec2 end, float duration) {
    return Make(
        target, end, duration, [](RectTransform& r) { return r.sizeDelta; },
        [](RectTransform& r, Vec2 v) { r.sizeDelta = v; });
}

// Adds the missing difference to sizeDelta instead of assigning v: with size 100, sizeDelta 20 and
// v 150, sizeDelta becomes 70, and the anchors' 80 plus 70 gives 150.
Tween Size(RectTransform& target, Vec2 end, float duration) {
    return Make(
        target, end, duration, [](RectTransform& r) { return r.size(); },
        [](RectTransform& r, Vec2 v) { r.sizeDelta += v - r.size(); });
}

// Writes alpha too, so a Fade running on the same graphic competes for that channel.
Tween Color(Graphic& target, Vec4 end, float duration) {
    return Make(
        target, end, duration, [](Graphic& g) { return g.color; }, [](Graphic& g, Vec4 c) { g.color = c; });
}

}  // namespace engine::tween
