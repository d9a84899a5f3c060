#pragma once
// A vehicle of the level: its colour and seats, the tap, the lurch against a blocker, the straight drive
// out of the lot, the route to its slot, parking, seat hand-out and the departure of a full vehicle.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/Project/Vosk/Scripts/GameScripts/ColorEnum.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Collider;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Project::Vosk::Scripts {

class Garage;
class ParkingSlots;
class Stickman;

// Where a vehicle is in its life. Only a vehicle standing in the lot takes taps.
enum class VehicleState {
    InGarage,         // hidden in a garage's queue
    Releasing,        // on its way from the garage door to the spot in front of it
    Standing,         // standing in the lot
    Lurching,         // tapped with a blocker ahead
    DrivingStraight,  // tapped with a free slot, on its way to the lot border
    Bouncing,         // moving back to where it stood after a contact
    OnRoute,          // past the lot border, on its way to the slot
    Parked,
    Departing,        // full, on its way to the exit
    Gone,             // hidden at the exit
};
const char* ToString(VehicleState state);

// The lot side a straight drive leaves by.
enum class LotSide { Top, Right, Bottom, Left };
const char* ToString(LotSide side);

struct BorderHit {
    engine::Vec3 point{0.0f};
    LotSide side = LotSide::Top;
};

class Vehicle : public engine::Component {
public:
    // The tap lock: taps on every vehicle are ignored while it is set.
    static inline bool IsMovingStraight = false;
    // 1 once the hit of the current collision has played; back to 0 when a bounce ends or a vehicle starts.
    static inline int Counter = 0;

    // --- Read API -------------------------------------------------------------------------------
    ColorEnum VehicleColor() const { return _vehicleColor; }
    int SeatCount() const { return static_cast<int>(_seats.size()); }
    int PlayersInSeat() const { return _playersInSeat; }
    int FreeSeats() const { return SeatCount() - _playersInSeat; }
    bool IsFull() const { return _isFull; }
    // A seat point without a passenger is left; a vehicle without one counts as full for boarding.
    bool HasFreeSeat() const;
    VehicleState State() const { return _state; }
    bool IsInLot() const;  // standing, lurching, driving straight or bouncing
    ParkingSlots* Slot() const;
    Garage* GetGarage() const;
    void SetGarage(Garage* garage);
    const std::vector<engine::Ref<engine::Transform>>& Seats() const { return _seats; }
    // Whether a tap now would be taken (the same gates as the tap itself).
    bool CanTakeTap() const;
    // The lot vehicle the forward ray meets first, which a tap would lurch into; null when the way is clear.
    // `hitDistance`, when given, takes the distance to the blocker (only when there is one).
    Vehicle* BlockerAhead(float* hitDistance = nullptr) const;
    // Where the straight drive would cross the lot border, or nothing when no side lies ahead.
    std::optional<BorderHit> BorderAhead() const;
    // The border crossing of a ray from `origin` along `direction` through the corners (0 top-left,
    // 1 top-right, 2 bottom-right, 3 bottom-left), sides tested Top, Right, Bottom, Left.
    static std::optional<BorderHit> FindBorderPoint(const engine::Vec3& origin, const engine::Vec3& direction,
                                                    const engine::Vec3 corners[4]);

    // --- Operations -----------------------------------------------------------------------------
    void ChangeColor(ColorEnum colorEnum);
    void SetInitialPosition();
    // The first seat without a passenger, counted as given; null (and nothing changes) when none is left.
    engine::Transform* GetFreeSeat(Stickman& stickman);
    // The garage shows a released vehicle and puts it in the lot when it stands at the door.
    void MarkInGarage() { _state = VehicleState::InGarage; }
    void BeginRelease();
    void EndRelease();

    void Start() override;
    void OnTap() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<Vehicle>& t);

private:
    void Lurch(float hitDistance);
    void StraightDrive();
    void ArriveAtBorder(LotSide side);
    void BottomRoute();
    void SideRoute();
    void TopRoute();
    void PathIntoSlot();
    void HideRemovableParts();
    void Park();
    void StartBounce();
    void FullTest(Stickman& stickman);
    void Depart();
    void ReleaseSlot();
    engine::Transform* FirstFreeSeat() const;
    void SetEngineSound(bool on);
    engine::AudioSource* EngineSound() const;
    engine::BoxCollider* TapCollider() const;
    float VehicleDuration(float factor) const { return factor * static_cast<float>(_vehicleBaseSpeed); }

    ColorEnum _vehicleColor = ColorEnum::Red;
    std::vector<engine::Ref<engine::Transform>> _seats;
    engine::Ref<engine::MeshRenderer> _vehicleMeshBody;
    engine::Ref<engine::MeshRenderer> _vehicleMeshRoof;
    std::vector<engine::Ref<engine::GameObject>> _removableParts;

    engine::Vec3 _originalPosition{0.0f};
    bool _canCollideWithOtherVehicle = true;
    bool _isMovingForward = false;
    engine::Tween _movingZDir;
    engine::Ref<ParkingSlots> _slot;
    bool _isFull = false;
    int _playersInSeat = 0;
    engine::Ref<Garage> _garage;
    int _stickmenBaseSpeed = 0;
    int _vehicleBaseSpeed = 0;
    VehicleState _state = VehicleState::Standing;
};

}  // namespace Project::Vosk::Scripts
