/*
 * Feeds queued child vehicles out through the door one by one. Awake fills the queue from the
 * children and ties both queued and door vehicles to this garage; Start releases the first one if
 * nothing stands outside. A release opens the door, waits, slides the head to the end point and
 * only then moves it from the queue to the obstacle list. After that, RemoveObstacle drives the
 * cycle: taking away the last obstacle triggers the next release.
 */
#include "game/Project/Vosk/Scripts/GameScripts/Garage.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "game/Project/Vosk/Scripts/GameScripts/RefLists.h"
#include "game/Project/Vosk/Scripts/GameScripts/Vehicle.h"

namespace Project::Vosk::Scripts {

const int Garage::Open = engine::Animator::StringToHash("Open");

void Garage::Describe(engine::TypeBuilder<Garage>& t) {
    t.Field("_endPoint", &Garage::_endPoint)
        .Field("_obstacle", &Garage::_obstacle)
        .Field("_animator", &Garage::_animator)
        .Field("_text", &Garage::_text)
        .Validate([](Garage& g, std::string& why) {
            // The release tween reads this transform's position directly, so a garage without one
            // must not pass validation.
            if (!g._endPoint) {
                why = "_endPoint: the spot in front of the door is not set";
                return false;
            }
            for (size_t i = 0; i < g._obstacle.size(); ++i) {
                Vehicle* v = g._obstacle[i].get();
                if (!v) {
                    why = "_obstacle: item " + std::to_string(i) + " is not set";
                    return false;
                }
                // Everything under the garage is queued; a door vehicle there would count twice.
                if (v->transform().IsChildOf(g.transform())) {
                    why = "_obstacle: item " + std::to_string(i) + " (\"" + v->gameObject().name() +
                          "\") stands under the garage; door vehicles belong outside it";
                    return false;
                }
            }
            return true;
        });
}

void Garage::Awake() {
    _vehicles.clear();
    // The queue order is the order in which the child search returns the vehicles, and the front
    // one leaves first.
    for (Vehicle* v : gameObject().GetComponentsInChildren<Vehicle>(true)) {
        _vehicles.push_back(engine::RefTo(v));
        v->SetGarage(this);
        v->MarkInGarage();
    }
    for (auto& v : _obstacle)
        if (v) v->SetGarage(this);
}

void Garage::Start() {
    // A blocked or empty garage only shows its number; an open one lets EnableNextVehicle write
    // the count itself.
    if (!_obstacle.empty() || _vehicles.empty()) ShowCount(_vehicles.size());
    else EnableNextVehicle();
}

void Garage::ShowCount(size_t count) {
    if (auto text = _text.get()) text->text = std::to_string(count);
}

void Garage::EnableNextVehicle() {
    if (!_canMoveNext || _vehicles.empty()) return;
    _canMoveNext = false;
    if (auto animator = _animator.get()) animator->SetTrigger(Open);
    // The released vehicle stays in the list until its slide ends, so it is subtracted here: with
    // 3 queued the sign reads 2 at once, though the size drops about 0.5 s later.
    ShowCount(_vehicles.size() - 1);
    auto self = engine::RefTo(this);
    engine::DelayedCall(lifeline(), 0.2f, [self] {
        if (!self || self->_vehicles.empty()) return;
        engine::Ref<Vehicle> head = self->_vehicles.front();
        Vehicle* vehicle = head.get();
        if (!vehicle) return;
        if (engine::Transform* body = vehicle->transform().GetChild(0))
            engine::tween::ShakeScale(*body, 0.3f, engine::Vec3(0.0f, 0.0f, 0.2f), 1, 1.0f, true);
        vehicle->BeginRelease();
        vehicle->gameObject().SetActive(true);
        engine::tween::Move(vehicle->transform(), self->_endPoint->position(), 0.3f).OnComplete([self, head] {
            // The garage or the vehicle may be gone when the slide ends, so both handles are
            // tested again.
            if (!self) return;
            if (auto* v = head.get()) {
                v->EndRelease();
                self->_obstacle.push_back(head);
            }
            auto it = std::find(self->_vehicles.begin(), self->_vehicles.end(), head);
            if (it != self->_vehicles.end()) self->_vehicles.erase(it);
            // Reopened last, once both lists agree, so that removing this vehicle from the
            // obstacles can start the next release.
            self->_canMoveNext = true;
        });
    });
}

void Garage::RemoveObstacle(Vehicle& vehicle) {
    // A vehicle that was not an obstacle changes nothing and must not trigger a release.
    if (!EraseFirst(_obstacle, &vehicle)) return;
    if (_obstacle.empty() && !_vehicles.empty()) EnableNextVehicle();
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::Garage, Garage);
