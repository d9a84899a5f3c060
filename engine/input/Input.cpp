/*
 * Queues taps and keys as they are injected and turns them into one frame's state in Process,
 * which also passes each tap to the interface and then to physics. Queries read only that
 * processed state, except for the pointer, which MovePointer changes at once.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Input::Tap(Vec2 screenPoint) { pendingTaps_.push_back(screenPoint); }

bool Input::TapWorldPoint(const Vec3& worldPoint) {
    Camera* camera = Camera::Main(world_);
    if (!camera) return false;
    Vec3 s = camera->WorldToScreenPoint(worldPoint);
    // A point at or behind the camera plane has no meaningful screen position, so nothing is
    // queued.
    if (s.z <= 0.0f) return false;
    Tap(Vec2(s.x, s.y));
    return true;
}

bool Input::TapObject(const GameObject& object) { return TapWorldPoint(world_.physics().TapPointOf(object)); }

void Input::PressKey(Key key) { pendingKeys_.push_back(key); }

void Input::MovePointer(Vec2 screenPoint) { pointer_ = screenPoint; }

bool Input::GetKeyDown(Key key) const { return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end(); }

bool Input::IsPointerOverUi() const { return world_.ui().IsPointerOverUi(pointer_); }

void Input::Process() {
    touches_.clear();
    // Keys count as down for one frame: the swap drops last frame's keys, and the clear leaves the
    // queue empty.
    keysDown_.swap(pendingKeys_);
    pendingKeys_.clear();
    mouseDown_ = false;
    // Handlers run inside the loop and may call Tap; taking the queue out first keeps the
    // iteration valid and leaves such taps for the next frame.
    auto taps = std::move(pendingTaps_);
    pendingTaps_.clear();
    int finger = 0;
    for (const Vec2& p : taps) {
        pointer_ = p;
        mouseDown_ = true;
        touches_.push_back(Touch{finger++, p, TouchPhase::Began});
        // The interface and the scene both see the tap, as on the phone: scene code that must not react
        // under an interface element asks IsPointerOverUi itself.
        world_.ui().Click(p);
        world_.physics().Tap(p);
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
