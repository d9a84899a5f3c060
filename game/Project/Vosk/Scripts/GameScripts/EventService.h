#pragma once
// Holder of the signal that a parked vehicle may take passengers. Raised by a vehicle that has just
// parked and by the Sort effect, only while no boarding chain runs; the passenger queue listens.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Project::Vosk::Scripts {

class EventService : public engine::Component {
public:
    static inline engine::Event<> OnNewVehicleArrived;

    static void Describe(engine::TypeBuilder<EventService>&) {}
};

}  // namespace Project::Vosk::Scripts
