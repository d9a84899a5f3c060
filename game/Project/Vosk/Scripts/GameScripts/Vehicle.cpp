/*
 * Runs a vehicle as a state machine, from garage or lot to its departure. A tap leads either to a
 * lurch at the vehicle ahead and a bounce back, or to a reserved slot, a straight drive to the
 * lot's border, a route chosen by the side reached, and parking. Seats are then handed out one by
 * one, and the last one schedules the departure. Tween completions carry most steps forward and
 * check the state or a weak handle first, since a contact or destruction may have come in between.
 * IsMovingStraight and Counter are static: one vehicle's drive locks taps for all.
 */
#include "game/Project/Vosk/Scripts/GameScripts/Vehicle.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/scene/Registry.h"
#include "game/Project/Vosk/Scripts/Data/MaterialHolder.h"
#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/AllRemoteConfigs.h"
#include "game/Project/Vosk/Scripts/GameScripts/EventService.h"
#include "game/Project/Vosk/Scripts/GameScripts/GameService.h"
#include "game/Project/Vosk/Scripts/GameScripts/Garage.h"
#include "game/Project/Vosk/Scripts/GameScripts/ParkingService.h"
#include "game/Project/Vosk/Scripts/GameScripts/ParkingSlots.h"
#include "game/Project/Vosk/Scripts/GameScripts/Stickman.h"
#include "game/Project/Vosk/Scripts/GameScripts/StickmanService.h"
#include "game/Project/Vosk/Scripts/GameScripts/VehicleService.h"
#include "game/Project/Vosk/Scripts/Helpers/HelperService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/EffectsService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/VibrationService.h"

namespace Project::Vosk::Scripts {
namespace {

using engine::Vec3;

// Most of these factors go through VehicleDuration. kFullDelayFactor instead scales the
// passengers' base speed and must match the boarding walk factor in Stickman.cpp, or the vehicle
// would leave before or after its last passenger sits down. kDepartSpeed is divided by the
// vehicles' base speed.
constexpr float kLurchFactor = 0.07f;
constexpr float kStraightFactor = 0.03f;
constexpr float kBounceFactor = 0.1f;
constexpr float kSlotPathFactor = 0.1f;
constexpr float kEntryTurnFactor = 0.05f;
constexpr float kSideTurnFactor = 0.03f;
constexpr float kSidePathFactor = 0.07f;
constexpr float kDepartTurnFactor = 0.07f;
constexpr float kFullDelayFactor = 0.2f;
constexpr float kDepartSpeed = 90.0f;

}  // namespace

const char* ToString(VehicleState state) {
    switch (state) {
        case VehicleState::InGarage: return "InGarage";
        case VehicleState::Releasing: return "Releasing";
        case VehicleState::Standing: return "Standing";
        case VehicleState::Lurching: return "Lurching";
        case VehicleState::DrivingStraight: return "DrivingStraight";
        case VehicleState::Bouncing: return "Bouncing";
        case VehicleState::OnRoute: return "OnRoute";
        case VehicleState::Parked: return "Parked";
        case VehicleState::Departing: return "Departing";
        case VehicleState::Gone: return "Gone";
    }
    // Reached just for a value outside the enumerators.
    return "?";
}

const char* ToString(LotSide side) {
    switch (side) {
        case LotSide::Top: return "Top";
        case LotSide::Right: return "Right";
        case LotSide::Bottom: return "Bottom";
        case LotSide::Left: return "Left";
    }
    return "?";
}

void Vehicle::Describe(engine::TypeBuilder<Vehicle>& t) {
    t.Field("_vehicleColor", &Vehicle::_vehicleColor)
        .Field("_seats", &Vehicle::_seats)
        .Field("_vehicleMeshBody", &Vehicle::_vehicleMeshBody)
        .Field("_vehicleMeshRoof", &Vehicle::_vehicleMeshRoof)
        .Field("_removableParts", &Vehicle::_removableParts)
        .Validate([](Vehicle& v, std::string& why) {
            // FullTest compares the passenger count with the seat count, so a vehicle without
            // seats could take nobody and would not depart.
            if (v._seats.empty()) {
                why = "_seats: a vehicle needs at least one seat";
                return false;
            }
            for (size_t i = 0; i < v._seats.size(); ++i) {
                engine::Transform* seat = v._seats[i].get();
                if (!seat) {
                    why = "_seats: item " + std::to_string(i) + " is not set";
                    return false;
                }
                // A seat is taken while it has a child, so a designer's child would steal the seat.
                if (seat->childCount() > 0) {
                    why = "_seats: item " + std::to_string(i) + " (\"" + seat->gameObject().name() +
                          "\") has children; seat points must be empty";
                    return false;
                }
            }
            // A seat listed twice can be given out once: with four entries and one repeated, three
            // passengers fit, the count stops at three and the vehicle would not become full.
            for (size_t i = 0; i < v._seats.size(); ++i)
                for (size_t j = i + 1; j < v._seats.size(); ++j)
                    if (v._seats[i] == v._seats[j]) {
                        why = "_seats: items " + std::to_string(i) + " and " + std::to_string(j) + " are the same seat";
                        return false;
                    }
            return true;
        });
}

// --- Read API ------------------------------------------------------------------------------------

engine::Transform* Vehicle::FirstFreeSeat() const {
    // List order is boarding order. Looking does not reserve: the seat stays free until a
    // passenger is parented to it.
    for (const auto& seat : _seats)
        if (seat && seat->childCount() == 0) return seat.get();
    return nullptr;
}

bool Vehicle::HasFreeSeat() const { return FirstFreeSeat() != nullptr; }

// True from standing through bouncing. Vehicles in or leaving a garage do not count yet, and those
// past the border no longer do.
bool Vehicle::IsInLot() const {
    switch (_state) {
        case VehicleState::Standing:
        case VehicleState::Lurching:
        case VehicleState::DrivingStraight:
        case VehicleState::Bouncing: return true;
        default: return false;
    }
}

ParkingSlots* Vehicle::Slot() const { return _slot.get(); }
Garage* Vehicle::GetGarage() const { return _garage.get(); }
void Vehicle::SetGarage(Garage* garage) { _garage = engine::RefTo(garage); }

bool Vehicle::CanTakeTap() const {
    // Shared by all vehicles, so while one lurches, drives straight or bounces back, taps on the
    // others are refused too.
    if (IsMovingStraight) return false;
    if (auto game = GameService::Instance.get(); game && game->GameOver()) return false;
    if (world().input().IsPointerOverUi()) return false;
    if (auto garage = _garage.get(); garage && !garage->CanMoveNext()) return false;
    // Only a vehicle standing in the lot: a second tap on a vehicle already under way (whatever cleared
    // the tap lock) must never reserve a second slot.
    return _state == VehicleState::Standing && gameObject().activeInHierarchy();
}

// Looks at the one hit the raycast reports. A vehicle already driving forward or past the border
// does not block, since it is on its way out. `hitDistance` is written only when a blocker is
// returned.
Vehicle* Vehicle::BlockerAhead(float* hitDistance) const {
    engine::Ray ray{transform().position(), transform().forward()};
    engine::RaycastHit hit;
    if (!world().physics().Raycast(ray, hit)) return nullptr;
    Vehicle* other = hit.collider->gameObject().GetComponent<Vehicle>();
    if (!other || other == this || !other->_canCollideWithOtherVehicle || other->_isMovingForward) return nullptr;
    if (hitDistance) *hitDistance = hit.distance;
    return other;
}

// Solves o + r*t = a + s*u for each side in turn, with t the distance along the ray in units of r
// and u the position along the side. Corners must run top-left, top-right, bottom-right,
// bottom-left, to match kSides. Example: from (0,0,0) heading (0,0,1), with a top side from
// (-2,0,5) to (2,0,5), c is (0,4,0), t is 80/16 = 5 and u is 8/16 = 0.5, so the hit is (0,0,5) on
// Top.
std::optional<BorderHit> Vehicle::FindBorderPoint(const Vec3& o, const Vec3& r, const Vec3 corners[4]) {
    static constexpr LotSide kSides[4] = {LotSide::Top, LotSide::Right, LotSide::Bottom, LotSide::Left};
    for (int i = 0; i < 4; ++i) {
        const Vec3& a = corners[i];
        const Vec3& b = corners[(i + 1) % 4];
        const Vec3 s = b - a;
        const Vec3 c = glm::cross(r, s);
        const float c2 = glm::dot(c, c);
        // The bound is the smallest positive float, so just an exact zero is skipped, which would
        // otherwise be divided by below.
        if (c2 < std::numeric_limits<float>::denorm_min()) continue;  // parallel
        const Vec3 w = a - o;
        const float t = glm::dot(glm::cross(w, s), c) / c2;
        const float u = glm::dot(glm::cross(w, r), c) / c2;
        // A negative t lies behind the vehicle. Both ends of a side are included, so a ray through
        // a shared corner goes to the side tested first: Top before Right, for example.
        if (t >= 0.0f && u >= 0.0f && u <= 1.0f) return BorderHit{o + r * t, kSides[i]};
    }
    return std::nullopt;
}

std::optional<BorderHit> Vehicle::BorderAhead() const {
    auto lot = VehicleService::Instance.get();
    Vec3 corners[4];
    if (!lot || !lot->CornerPositions(corners)) return std::nullopt;
    return FindBorderPoint(transform().position(), transform().forward(), corners);
}

// --- Life cycle ----------------------------------------------------------------------------------

void Vehicle::Start() {
    _stickmenBaseSpeed = AllRemoteConfigs::Speed(&SpeedConfig::StickmansSpeedBase);
    _vehicleBaseSpeed = AllRemoteConfigs::Speed(&SpeedConfig::BusesSpeedBase);
    // The place a bounce returns to.
    _originalPosition = transform().position();
    IsMovingStraight = false;
    // Like the tap lock: a vehicle that starts mid-collision must not inherit a played hit.
    Counter = 0;
    const Vec3 euler = transform().eulerAngles();
    // Keeps the heading alone, so the forward vector used for the raycast and the border test
    // stays level.
    transform().SetEulerAngles(Vec3(0.0f, euler.y, 0.0f));
    // A release begun before Start ran keeps its state; EndRelease finishes it.
    if (_state == VehicleState::InGarage) _state = VehicleState::Standing;
}

// While releasing, taps are refused and contacts ignored.
void Vehicle::BeginRelease() { _state = VehicleState::Releasing; }

void Vehicle::EndRelease() {
    // Makes the place outside the garage the new bounce target; without it a bump would send the
    // vehicle back to where Start recorded it.
    SetInitialPosition();
    if (_state == VehicleState::Releasing || _state == VehicleState::InGarage) _state = VehicleState::Standing;
}

void Vehicle::ChangeColor(ColorEnum colorEnum) {
    // Kept even when the materials are missing, so the logical colour does not depend on the
    // visuals.
    _vehicleColor = colorEnum;
    auto lot = VehicleService::Instance.get();
    if (!lot) return;
    MaterialHolder* bodies = lot->VehicleBodiesMaterialHolder();
    MaterialHolder* roofs = lot->VehicleRoofsMaterialHolder();
    const engine::Material* body = bodies ? bodies->FindMaterialByName(colorEnum) : nullptr;
    const engine::Material* roof = roofs ? roofs->FindMaterialByName(colorEnum) : nullptr;
    // Both or neither: a vehicle with one part recoloured would show two colours.
    if (!body || !roof) return;
    if (auto r = _vehicleMeshBody.get()) r->material = body;
    if (auto r = _vehicleMeshRoof.get()) r->material = roof;
}

void Vehicle::SetInitialPosition() { _originalPosition = transform().position(); }

engine::AudioSource* Vehicle::EngineSound() const { return GetComponent<engine::AudioSource>(); }

// A vehicle may carry several boxes; the first that is not a trigger is the one Park switches off.
engine::BoxCollider* Vehicle::TapCollider() const {
    for (auto* box : gameObject().GetComponents<engine::BoxCollider>())
        if (!box->isTrigger) return box;
    return nullptr;
}

void Vehicle::SetEngineSound(bool on) {
    if (auto* source = EngineSound()) source->SetEnabled(on);
}

// --- Tap -----------------------------------------------------------------------------------------

void Vehicle::OnTap() {
    if (!CanTakeTap()) return;
    // Every tap that is taken counts for the tutorial, bumps and taps with no free slot included.
    if (auto* hand = HelperService::Instance.get()) hand->MoveHand();
    // Tested before any slot is looked up, so a blocked vehicle reserves nothing.
    if (float distance = 0.0f; BlockerAhead(&distance)) {
        Lurch(distance);
        return;
    }

    auto parking = ParkingService::Instance.get();
    ParkingSlots* slot = parking ? parking->CheckForFreeSlot() : nullptr;
    if (!slot) {
        engine::Log::Info("<color=yellow>Всі слоти заповнені</color>");
        return;
    }
    // Just remembered here; StraightDrive marks it occupied.
    _slot = engine::RefTo(slot);
    if (auto garage = _garage.get()) {
        if (auto lot = VehicleService::Instance.get()) transform().SetParent(&lot->transform());
        garage->RemoveObstacle(*this);
    }
    StraightDrive();
}

void Vehicle::Lurch(float hitDistance) {
    IsMovingStraight = true;
    _isMovingForward = true;
    _state = VehicleState::Lurching;
    VibrationService::Shared(&VibrationService::VibrationClickOnCar);
    // Aims one unit past the hit, so the vehicle runs into the blocker instead of stopping short:
    // a hit 3 units ahead gives a 4-unit lurch. The contact normally cuts the move off and starts
    // the bounce.
    const Vec3 target = transform().position() + transform().forward() * (hitDistance + 1.0f);
    auto self = engine::RefTo(this);
    _movingZDir = engine::tween::Move(transform(), target, VehicleDuration(kLurchFactor))
                      .SetEase(engine::Ease::InQuad)
                      .OnComplete([self] {
                          // The blocker may have left meanwhile: a lurch that met nothing still bounces
                          // back, so the tap lock is always released.
                          if (self && self->_state == VehicleState::Lurching) self->StartBounce();
                      });
}

void Vehicle::StraightDrive() {
    VibrationService::Shared(&VibrationService::VibrationClickOnCar);
    SoundService::PlayShared(&SoundService::TapSound);
    // Reserved before the drive starts, so that a tap taken while this vehicle is under way finds
    // another slot.
    if (auto slot = _slot.get()) slot->IsOccupied = true;
    IsMovingStraight = true;
    _isMovingForward = true;
    _state = VehicleState::DrivingStraight;
    if (auto sound = SoundService::Instance.get(); sound && sound->IsSoundsOn()) SetEngineSound(true);

    std::optional<BorderHit> border = BorderAhead();
    if (!border) {
        engine::Log::Warning("No intersection detected!");
        // Undoes what was set above, so the vehicle can be tapped again and the slot goes to
        // someone else.
        ReleaseSlot();
        _isMovingForward = false;
        IsMovingStraight = false;
        SetEngineSound(false);
        _state = VehicleState::Standing;
        return;
    }
    auto self = engine::RefTo(this);
    // Copied because `border` is a local that is gone when the tween completes.
    const LotSide side = border->side;
    _movingZDir = engine::tween::Move(transform(), border->point, VehicleDuration(kStraightFactor))
                      .SetEase(engine::Ease::Linear)
                      .OnComplete([self, side] {
                          if (self) self->ArriveAtBorder(side);
                      });
}

// Used when a drive is cut short; does nothing without a slot. The handle is dropped too, so a
// later release cannot free a slot that another vehicle has taken since.
void Vehicle::ReleaseSlot() {
    if (auto slot = _slot.get()) slot->IsOccupied = false;
    _slot.Reset();
}

void Vehicle::ArriveAtBorder(LotSide side) {
    // A contact may already have turned the drive into a bounce.
    if (_state != VehicleState::DrivingStraight) return;
    engine::Log::Info(ToString(side));
    // From here on the vehicle neither blocks others nor bounces off them.
    _canCollideWithOtherVehicle = false;
    // Opens the tap lock at the border rather than on parking, so the next vehicle can set off
    // while this one drives its route.
    IsMovingStraight = false;
    _isMovingForward = false;
    if (auto lot = VehicleService::Instance.get()) lot->RemoveVehicle(*this);
    _movingZDir.Kill();
    _state = VehicleState::OnRoute;
    switch (side) {
        case LotSide::Bottom:
            engine::Log::Info("<color=#00ff00>Bottom collider</color>");
            BottomRoute();
            break;
        case LotSide::Left:
        case LotSide::Right:
            engine::Log::Info("<color=#00ff00>Border collider</color>");
            SideRoute();
            break;
        case LotSide::Top:
            engine::Log::Info("<color=#00ff00>Up collider</color>");
            TopRoute();
            break;
    }
}

// Drives along the bottom edge to the nearer corner, then continues as from a side. The time is
// that corner's share of the edge: with corners at x = -5 and 5 and the vehicle at -2, it goes
// left for 3/10 of the full duration, turning during the first quarter of that.
void Vehicle::BottomRoute() {
    auto lot = VehicleService::Instance.get();
    if (!lot || lot->Corners().size() < 4) return;
    const Vec3 left = lot->Corners()[3]->position();
    const Vec3 right = lot->Corners()[2]->position();
    const float x = transform().position().x;
    const float dl = std::abs(left.x - x);
    const float dr = std::abs(right.x - x);
    const bool toLeft = dl < dr;  // a tie goes right
    const Vec3 corner = toLeft ? left : right;
    const float chosen = toLeft ? dl : dr;
    const float total = dl + dr;
    // The check on total avoids dividing by zero when both corners share the vehicle's x.
    const float d = VehicleDuration(kStraightFactor) * (total > 0.0f ? chosen / total : 0.0f);
    engine::tween::RotateQuaternion(transform(), engine::LookRotation(Vec3(corner.x - x, 0.0f, 0.0f)), d * 0.25f);
    auto self = engine::RefTo(this);
    engine::tween::Move(transform(), corner, d).OnComplete([self] {
        if (self) self->SideRoute();
    });
}

// Drives straight along z until level with the road, keeping x and y, then turns to the road point
// and enters the slot path. BottomRoute joins here too.
void Vehicle::SideRoute() {
    auto lot = VehicleService::Instance.get();
    engine::Transform* road = lot ? lot->Road() : nullptr;
    if (!road) return;
    const Vec3 roadPoint = road->position();
    const Vec3 p = transform().position();
    engine::tween::Rotate(transform(), Vec3(0.0f), VehicleDuration(kSideTurnFactor));
    auto self = engine::RefTo(this);
    engine::tween::Path(transform(), {Vec3(p.x, p.y, roadPoint.z)}, VehicleDuration(kSidePathFactor),
                        engine::PathType::Linear, engine::PathMode::Full3D, 10)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, roadPoint] {
            if (!self) return;
            engine::tween::LookAt(self->transform(), roadPoint, self->VehicleDuration(kSideTurnFactor));
            self->PathIntoSlot();
            self->HideRemovableParts();
        });
}

// At the top edge there is no side to drive along, so the slot path starts at once.
void Vehicle::TopRoute() {
    if (auto slot = _slot.get())
        engine::tween::LookAt(transform(), slot->transform().position(), VehicleDuration(kSideTurnFactor));
    PathIntoSlot();
    HideRemovableParts();
}

void Vehicle::HideRemovableParts() {
    for (auto& part : _removableParts)
        if (auto* go = part.get()) go->SetActive(false);
}

// Curves through the slot's entry point to its stop point. Heights come from the vehicle, not from
// the points: it keeps its y at the entry and ends 0.5 higher.
void Vehicle::PathIntoSlot() {
    ParkingSlots* slot = _slot.get();
    engine::Transform* enter = slot ? slot->EnterPoint() : nullptr;
    engine::Transform* stop = slot ? slot->StopPoint() : nullptr;
    if (!enter || !stop) {
        engine::Log::Error("vehicle \"" + gameObject().name() + "\" has no slot to drive into");
        return;
    }
    const Vec3 e = enter->position();
    const Vec3 p = stop->position();
    const float y = transform().position().y;
    transform().SetLocalScale(Vec3(1.0f));
    auto self = engine::RefTo(this);
    engine::Ref<engine::Transform> stopRef = engine::RefTo(stop);
    engine::tween::Path(transform(), {Vec3(e.x, y, e.z), Vec3(p.x, y + 0.5f, p.z)}, VehicleDuration(kSlotPathFactor),
                        engine::PathType::CatmullRom, engine::PathMode::Full3D, 10)
        .OnWaypointChange([self, stopRef](int waypoint) {
            // The turn to the slot's own rotation begins at the entry, so the vehicle comes to
            // rest already aligned.
            if (waypoint == 1 && self && stopRef)
                engine::tween::Rotate(self->transform(), stopRef->eulerAngles(), self->VehicleDuration(kEntryTurnFactor));
        })
        .OnComplete([self] {
            if (self) self->Park();
        });
}

void Vehicle::Park() {
    IsMovingStraight = false;
    _state = VehicleState::Parked;
    // The state and the parked list are updated before the event below, so its listeners find this
    // vehicle ready to board.
    if (auto parking = ParkingService::Instance.get()) parking->AddParkedVehicle(*this);
    if (auto slot = _slot.get()) transform().SetParent(&slot->transform());
    // A parked vehicle takes no more taps.
    if (auto* box = TapCollider()) box->SetEnabled(false);
    auto queue = StickmanService::Instance.get();
    // While the queue has a match, its boarding chain repeats the test on its own, so no new start
    // is needed.
    if (!queue || !queue->IsColorMatched()) EventService::OnNewVehicleArrived.Invoke();
    // Whatever the sound setting says now: the drive is over.
    SetEngineSound(false);
}

// --- Contacts ------------------------------------------------------------------------------------

void Vehicle::OnTriggerEnter(engine::Collider& other) {
    Vehicle* otherVehicle = other.gameObject().GetComponent<Vehicle>();
    if (!otherVehicle || otherVehicle == this) return;
    // Vehicles past the border pass through others without a bounce.
    if (!_canCollideWithOtherVehicle || !otherVehicle->_canCollideWithOtherVehicle) return;
    // One collision touches several collider pairs; the first notice starts the bounce, and a vehicle
    // on its way out of a garage is not in the lot yet.
    if (_state == VehicleState::Bouncing || _state == VehicleState::Releasing || _state == VehicleState::InGarage)
        return;

    // A lurching or standing vehicle has no slot here; one driving straight gives its reservation
    // back.
    ReleaseSlot();
    _movingZDir.Kill();
    // Sound and effect belong to the moving vehicle and play once per collision: Counter is shared
    // and stays 1 until a bounce ends.
    if (IsMovingStraight && Counter == 0 && _isMovingForward) {
        Counter = 1;
        SoundService::PlayShared(&SoundService::HitSound);
        if (auto effects = EffectsService::Instance.get()) {
            const Vec3 at = other.ClosestPoint(transform().position() + Vec3(0.0f, 0.25f, 0.0f));
            EffectsService::PlayEffect(effects->HitEffect(), at, engine::kIdentityRotation);
        }
    }
    // The drive is over whichever vehicle played the hit.
    SetEngineSound(false);
    StartBounce();
}

// Reached from a contact or from a lurch that met nothing. The current drive is killed first, or
// two tweens would move the vehicle at once.
void Vehicle::StartBounce() {
    _state = VehicleState::Bouncing;
    _movingZDir.Kill();
    auto self = engine::RefTo(this);
    engine::tween::Move(transform(), _originalPosition, VehicleDuration(kBounceFactor))
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self] {
            // Both are static, so they are cleared before the check on self: a vehicle destroyed
            // in mid-bounce must not leave every tap locked.
            Counter = 0;
            IsMovingStraight = false;
            if (!self) return;
            self->_isMovingForward = false;
            if (self->_state == VehicleState::Bouncing) self->_state = VehicleState::Standing;
        });
}

// --- Seats and departure -------------------------------------------------------------------------

engine::Transform* Vehicle::GetFreeSeat(Stickman& stickman) {
    // More than a lookup: each success counts a passenger and may schedule the departure, so call
    // it once per passenger and parent the passenger to the seat at once.
    engine::Transform* seat = FirstFreeSeat();
    if (!seat) return nullptr;
    ++_playersInSeat;
    FullTest(stickman);
    return seat;
}

void Vehicle::FullTest(Stickman& stickman) {
    auto queue = StickmanService::Instance.get();
    // With four seats, the first three passengers leave the walking list immediately. The fourth
    // stays on it until its walk is over, which keeps the queue's AreStickmansGoing set for that
    // time.
    if (_playersInSeat == SeatCount()) {
        _isFull = true;
        auto self = engine::RefTo(this);
        auto passenger = engine::RefTo(&stickman);
        // The length of the last passenger's walk, in real time.
        engine::DelayedCall(lifeline(), static_cast<float>(_stickmenBaseSpeed) * kFullDelayFactor, [self, passenger] {
            // Done even if the vehicle is gone, or the walking list would keep the passenger.
            if (auto q = StickmanService::Instance.get(); q && passenger) q->RemoveWalkingPlayer(*passenger);
            if (!self) return;
            self->Depart();
            // Checked after Depart, which has taken this vehicle off the parked list by then.
            if (auto game = GameService::Instance.get()) game->CheckGameWin();
        });
    } else if (queue) {
        queue->RemoveWalkingPlayer(stickman);
    }
}

// Backs out to the slot's entry point, then drives to the exit and deactivates itself. Missing
// points are tolerated: without an entry or exit, that leg stays where the vehicle is.
void Vehicle::Depart() {
    auto parking = ParkingService::Instance.get();
    engine::Transform* exit = parking ? parking->ExitPoint() : nullptr;
    ParkingSlots* slot = _slot.get();
    engine::Transform* enter = slot ? slot->EnterPoint() : nullptr;
    _state = VehicleState::Departing;
    if (exit) engine::tween::Rotate(transform(), exit->eulerAngles(), VehicleDuration(kDepartTurnFactor));
    if (parking) parking->RemoveParkedVehicle(*this);
    // Freed as the departure starts, so the slot can be reserved while the vehicle is still
    // backing out.
    if (slot) slot->IsOccupied = false;
    // A speed, not a duration: a base setting of 10 gives 9 units per second, and a larger one is
    // slower. A setting of zero or less counts as 1 to keep the division valid.
    const float speed = kDepartSpeed / static_cast<float>(_vehicleBaseSpeed > 0 ? _vehicleBaseSpeed : 1);
    const Vec3 p = transform().position();
    const Vec3 backOut = enter ? Vec3(enter->position().x, p.y, enter->position().z) : p;
    SoundService::PlayShared(&SoundService::Full);
    SoundService::PlayShared(&SoundService::Moving);
    auto self = engine::RefTo(this);
    // The exit may be destroyed during the first leg, so the callback holds a weak handle and
    // reads the position only then.
    engine::Ref<engine::Transform> exitRef = engine::RefTo(exit);
    engine::tween::Move(transform(), backOut, speed).SetSpeedBased().OnComplete([self, exitRef, speed] {
        if (!self) return;
        self->_canCollideWithOtherVehicle = false;
        // Detached from the slot it was parented to in Park, so it drives away independently of
        // it.
        self->transform().SetParent(nullptr);
        const Vec3 target = exitRef ? exitRef->position() : self->transform().position();
        engine::tween::Move(self->transform(), target, speed)
            .SetSpeedBased()
            .SetEase(engine::Ease::InBack)
            .OnComplete([self] {
                if (!self) return;
                self->_state = VehicleState::Gone;
                // Deactivated rather than destroyed, so handles to it stay valid and report Gone.
                self->gameObject().SetActive(false);
            });
    });
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::Vehicle, Vehicle);
