#pragma once

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAmplitudeService.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/JournalingAdapter.h"

namespace Project::Pelm::Scripts::Analytics::Services {

class AmplitudeService : public engine::Component, public JournalingAdapter<IAmplitudeService> {
public:
    AmplitudeService() : JournalingAdapter("Amplitude") {}
    void Initialize() override {}
    static void Describe(engine::TypeBuilder<AmplitudeService>&) {}
};

}  // namespace Project::Pelm::Scripts::Analytics::Services
