#pragma once

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IFirebaseService.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/JournalingAdapter.h"

namespace Project::Vosk::Scripts {
class AllRemoteConfigs;
}

namespace Project::Pelm::Scripts::Analytics::Services {

class RemoteConfig;

class FirebaseService : public engine::Component, public JournalingAdapter<IFirebaseService> {
public:
    FirebaseService() : JournalingAdapter("Firebase") {}
    void Initialize() override {}
    void SendAdImpression(const AdImpressionData&) override {}

    static void Describe(engine::TypeBuilder<FirebaseService>& t);

private:
    engine::Ref<RemoteConfig> _remoteConfig;
    engine::Ref<Project::Vosk::Scripts::AllRemoteConfigs> _allRemoteConfigs;
};

}  // namespace Project::Pelm::Scripts::Analytics::Services
