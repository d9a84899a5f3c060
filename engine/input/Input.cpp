/*
 * Queues injected input and turns it into one frame's state when Process runs. Tap, PressKey, the
 * drag calls and Wheel only append to pending lists, so queries such as GetKeyDown see nothing of
 * them until the next Process. MovePointer is the exception: it changes the pointer at once, and a
 * later tap, drag or wheel event in Process overwrites it.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Input::Tap(Vec2 screenPoint) { pendingTaps_.push_back(screenPoint); }

bool Input::TapWorldPoint(const Vec3& worldPoint) {
    Camera* camera = Camera::Main(world_);
    if (!camera) return false;
    Vec3 s = camera->WorldToScreenPoint(worldPoint);
    // A depth of zero or less is not in front of the camera, so nothing is queued.
    if (s.z <= 0.0f) return false;
    Tap(Vec2(s.x, s.y));
    return true;
}

bool Input::TapObject(const GameObject& object) {
    if (const auto* element = object.GetComponent<RectTransform>()) {
        Tap(element->ScreenRect().center());
        return true;
    }
    return TapWorldPoint(world_.physics().TapPointOf(object));
}

void Input::PressKey(Key key) { pendingKeys_.push_back(key); }

void Input::MovePointer(Vec2 screenPoint) { pointer_ = screenPoint; }

void Input::BeginDrag(Vec2 p) { pendingPointer_.push_back({PointerEvent::Kind::BeginDrag, p}); }
void Input::DragTo(Vec2 p) { pendingPointer_.push_back({PointerEvent::Kind::Drag, p}); }
void Input::EndDrag(Vec2 p) { pendingPointer_.push_back({PointerEvent::Kind::EndDrag, p}); }
void Input::Wheel(Vec2 p, float steps) { pendingPointer_.push_back({PointerEvent::Kind::Wheel, p, steps}); }

bool Input::GetKeyDown(Key key) const { return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end(); }

bool Input::IsPointerOverUi() const { return world_.ui().IsPointerOverUi(pointer_); }

void Input::Process() {
    touches_.clear();
    // The swap drops last frame's keys into the pending list, which the clear then empties.
    keysDown_.swap(pendingKeys_);
    pendingKeys_.clear();
    mouseDown_ = false;
    // Taken out before the loop, so a handler that calls Tap queues for the next frame and cannot
    // disturb this iteration.
    auto taps = std::move(pendingTaps_);
    pendingTaps_.clear();
    int finger = 0;
    for (const Vec2& p : taps) {
        pointer_ = p;
        mouseDown_ = true;
        // Finger ids restart at 0 each frame: three taps give 0, 1, 2.
        touches_.push_back(Touch{finger++, p, TouchPhase::Began});
        // The interface and the scene both see the tap, as on the phone: scene code that must not react
        // under an interface element asks IsPointerOverUi itself.
        world_.ui().Click(p);
        world_.physics().Tap(p);
    }
    auto pointer = std::move(pendingPointer_);
    pendingPointer_.clear();
    UiSystem& ui = world_.ui();
    for (const PointerEvent& e : pointer) {
        switch (e.kind) {
            case PointerEvent::Kind::BeginDrag: ui.BeginDrag(e.point); break;
            case PointerEvent::Kind::Drag: ui.Drag(e.point); break;
            case PointerEvent::Kind::EndDrag:
                // EndDrag takes no point, so the release position has to be applied as a last move
                // first.
                ui.Drag(e.point);
                ui.EndDrag();
                break;
            case PointerEvent::Kind::Wheel: ui.Scroll(e.point, e.steps); break;
        }
        pointer_ = e.point;
    }
}

Key Input::KeyFromName(const std::string& name) {
    if (name == "K" || name == "k") return Key::K;
    if (name == "Escape") return Key::Escape;
    if (name == "Space") return Key::Space;
    if (name == "Return") return Key::Return;
    return Key::Unknown;
}

}  // namespace engine
