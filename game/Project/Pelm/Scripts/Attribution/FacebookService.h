#pragma once

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/JournalingAdapter.h"
#include "game/Project/Pelm/Scripts/Attribution/IFacebookService.h"

class FacebookService : public engine::Component,
                        public Project::Pelm::Scripts::Analytics::Services::JournalingAdapter<IFacebookService> {
public:
    FacebookService() : JournalingAdapter("Facebook") {}
    void Initialize() override {}
    static void Describe(engine::TypeBuilder<FacebookService>&) {}
};
