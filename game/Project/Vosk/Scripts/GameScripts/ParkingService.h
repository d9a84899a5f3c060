#pragma once
// The level's parking slots in priority order, the vehicles standing parked in order of arrival, and the
// exit point of leaving vehicles.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace Project::Vosk::Scripts {

class ParkingSlots;
class Vehicle;

class ParkingService : public engine::Component {
public:
    static inline engine::Ref<ParkingService> Instance;

    // Active slots in priority order; a slot unlocked during the level is at the end.
    const std::vector<engine::Ref<ParkingSlots>>& Slots() const { return _slots; }
    // Every slot, locked ones included, in the order locked slots are offered.
    const std::vector<engine::Ref<ParkingSlots>>& AllSlots() const { return _allSlots; }
    // Vehicles standing in a slot, in order of arrival.
    const std::vector<engine::Ref<Vehicle>>& ParkedVehicles() const { return _parkedVehicles; }
    engine::Transform* ExitPoint() const { return _exitPoint.get(); }

    // The first active slot that is not occupied; null when every active slot is.
    ParkingSlots* CheckForFreeSlot() const;
    // The next locked slot; null when every slot is active.
    ParkingSlots* CheckForFreeAdSlot() const;
    bool IsActive(const ParkingSlots& slot) const;

    // Used by the vehicles and the slots.
    void AddParkedVehicle(Vehicle& vehicle);
    void RemoveParkedVehicle(const Vehicle& vehicle);
    void AppendActiveSlot(ParkingSlots& slot);

    void Awake() override;
    static void Describe(engine::TypeBuilder<ParkingService>& t);

private:
    std::vector<engine::Ref<ParkingSlots>> _slots;
    std::vector<engine::Ref<ParkingSlots>> _allSlots;
    std::vector<engine::Ref<Vehicle>> _parkedVehicles;
    engine::Ref<engine::Transform> _exitPoint;
};

}  // namespace Project::Vosk::Scripts
