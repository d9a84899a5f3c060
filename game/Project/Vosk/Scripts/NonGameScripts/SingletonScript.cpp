#include "game/Project/Vosk/Scripts/NonGameScripts/SingletonScript.h"

#include "engine/di/Container.h"

namespace Project::Vosk::Scripts {

// "Project::Vosk::Scripts::CoinsService" -> "CoinsService", as the game names its types.
std::string ShortTypeName(const std::type_info& type) {
    std::string name = engine::DemangledName(type);
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

}  // namespace Project::Vosk::Scripts
