#include "game/Project/Vosk/Scripts/GameScripts/ColorEnum.h"

#include <string>
#include <vector>

#include "engine/scene/FieldCodec.h"

namespace Project::Vosk::Scripts {
namespace {

// Scenes name colours by their enumerator names.
const bool kRegistered = [] {
    std::vector<std::string> names;
    for (auto n : kColorNames) names.emplace_back(n);
    engine::RegisterEnumNames<ColorEnum>(std::move(names));
    return true;
}();

}  // namespace
}  // namespace Project::Vosk::Scripts
