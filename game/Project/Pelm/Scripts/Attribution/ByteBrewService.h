#pragma once

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/JournalingAdapter.h"
#include "game/Project/Pelm/Scripts/Attribution/IByteBrewService.h"

namespace Project::Pelm::Scripts::Attribution {

class ByteBrewService : public engine::Component, public Analytics::Services::JournalingAdapter<IByteBrewService> {
public:
    ByteBrewService() : JournalingAdapter("ByteBrew") {}
    void Initialize() override {}
    void SendAdImpression(const Analytics::AdImpressionData&) override {}
    static void Describe(engine::TypeBuilder<ByteBrewService>&) {}
};

}  // namespace Project::Pelm::Scripts::Attribution
