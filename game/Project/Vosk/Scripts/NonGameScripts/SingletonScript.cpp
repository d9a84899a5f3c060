#include "game/Project/Vosk/Scripts/NonGameScripts/SingletonScript.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Project::Vosk::Scripts {

// "Project::Vosk::Scripts::CoinsService" -> "CoinsService", as the game names its types.
std::string ShortTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
    return name;
}

}  // namespace Project::Vosk::Scripts
