#pragma once

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Attribution/ISingularService.h"

namespace Project::Pelm::Scripts::Attribution {

class SingularService : public engine::Component, public ISingularService {
public:
    void Initialize() override {}
    void SendAdImpression(const Analytics::AdImpressionData&) override {}
    static void Describe(engine::TypeBuilder<SingularService>&) {}
};

}  // namespace Project::Pelm::Scripts::Attribution
