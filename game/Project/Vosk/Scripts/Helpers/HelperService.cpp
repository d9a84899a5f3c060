/*
 * Runs two independent parts: Update loops the hand's image through its frames on a countdown,
 * while MoveHand, called from outside, advances a tap count that picks the hand's next point and
 * the text. Start must run first, since it builds the flip-book from the loaded fields and sends
 * the hand to point 0.
 */
#include "game/Project/Vosk/Scripts/Helpers/HelperService.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Registry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace Project::Vosk::Scripts {

void HelperService::Describe(engine::TypeBuilder<HelperService>& t) {
    t.Field("_points", &HelperService::_points)
        .Field("_vehicleColliders", &HelperService::_vehicleColliders)
        .Field("_handIcon", &HelperService::_handIcon)
        .Field("_handIconImage", &HelperService::_handIconImage)
        .Field("_frames", &HelperService::_frames)
        .Field("_animationDuration", &HelperService::_animationDuration)
        .Field("_info", &HelperService::_info)
        .Field("_carTXT", &HelperService::_carTXT)
        .Field("_busTXT", &HelperService::_busTXT)
        .Field("_vanTXT", &HelperService::_vanTXT)
        .Validate([](HelperService& h, std::string& why) {
            // Only the hand and its points are mandatory; the image and the text may stay unset,
            // as their users test for null.
            if (!h._handIcon) {
                why = "_handIcon must be set";
                return false;
            }
            for (size_t i = 0; i < h._points.size(); ++i)
                if (!h._points[i]) {
                    why = "_points: item " + std::to_string(i) + " is not set";
                    return false;
                }
            return true;
        });
}

void HelperService::Awake() { Instance = engine::RefTo(this); }

void HelperService::Start() {
    if (!_points.empty()) MoveTo(_points.front());
    _flipBook = engine::FlipBook(static_cast<int>(_frames.size()), _animationDuration);
}

void HelperService::MoveTo(const engine::Ref<engine::Transform>& point) {
    auto* hand = _handIcon.get();
    auto* target = point.get();
    if (hand && target) engine::tween::Move(hand->transform(), target->position(), MoveSeconds);
}

void HelperService::Update() {
    if (!_flipBook.playable()) return;
    _frameTimer -= world().time().deltaTime;
    // The timer starts at 0, so the first update with time passed lands here and opens the first
    // cycle.
    if (_frameTimer < 0.0f) {
        // A new cycle; its first frame shows from the next update on.
        _frameTimer = _flipBook.duration();
        _currentFrame = 0;
        return;
    }
    _currentFrame = _flipBook.FrameAt(_frameTimer);
    if (auto* image = _handIconImage.get()) image->sprite = _frames[static_cast<size_t>(_currentFrame)];
}

void HelperService::MoveHand() {
    // Counted before use because Start has already taken point 0: the first tap goes to point 1.
    ++_count;
    const auto count = static_cast<size_t>(_count);
    // The colliders matter only by their number. With 3 points and 3 colliders, taps 1 and 2 move
    // the hand to points 1 and 2, and tap 3 hides it.
    if (count < _points.size() && count < _vehicleColliders.size()) MoveTo(_points[count]);
    else if (auto* hand = _handIcon.get()) hand->SetActive(false);
    auto* info = _info.get();
    if (!info) return;
    // Runs even when the hand has just been hidden, so a third tap still sets its text; from the
    // fourth on the last text stays.
    switch (_count) {
        case 1: info->text = _carTXT; break;
        case 2: info->text = _busTXT; break;
        case 3: info->text = _vanTXT; break;
        default: break;
    }
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::HelperService, HelperService);
