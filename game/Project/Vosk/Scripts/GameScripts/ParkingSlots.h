#pragma once
// One parking slot: its entry and stop points and whether a vehicle holds it. A slot is active when the
// parking service lists it, locked otherwise; a tap on a locked slot opens the extra-slot offer.

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace Project::Vosk::Scripts {

class ParkingSlots : public engine::Component {
public:
    // Reserved by a driving vehicle or holding a parked one.
    bool IsOccupied = false;

    // The slot object's first child: where vehicles enter and back out to.
    engine::Transform* EnterPoint() const;
    // The second child: where a parked vehicle stands, with its rotation.
    engine::Transform* StopPoint() const;
    bool IsActive() const;

    // Unlocks the slot (lowest priority: appended to the active slots). An active slot stays as it is.
    void ActivateSlot();

    void Start() override;
    void OnTap() override;

    static void Describe(engine::TypeBuilder<ParkingSlots>& t);

private:
    engine::Ref<engine::GameObject> _normal;
    engine::Ref<engine::GameObject> _locked;
    engine::Ref<engine::Transform> _enterPoint;
    engine::Ref<engine::Transform> _stopPoint;
};

}  // namespace Project::Vosk::Scripts
