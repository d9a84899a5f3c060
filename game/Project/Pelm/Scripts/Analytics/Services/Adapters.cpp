/*
 * Describes the Firebase adapter's fields and registers analytics adapters as components under
 * short names, without their namespaces.
 */
#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/AmplitudeService.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/FirebaseService.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/RemoteConfig.h"
#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/AllRemoteConfigs.h"

namespace Project::Pelm::Scripts::Analytics::Services {

void FirebaseService::Describe(engine::TypeBuilder<FirebaseService>& t) {
    // The quoted field names are plain text that the compiler does not check against the members,
    // so a renamed member keeps its old name here.
    t.Field("_remoteConfig", &FirebaseService::_remoteConfig).Field("_allRemoteConfigs", &FirebaseService::_allRemoteConfigs);
}

}  // namespace Project::Pelm::Scripts::Analytics::Services

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Analytics::Services::FirebaseService, FirebaseService);
ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Analytics::Services::AmplitudeService, AmplitudeService);
