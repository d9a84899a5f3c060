/*
 * Reads the shared config on every call and narrows the answer step by step, from the global
 * switch down to the per-level list.
 */
#include "game/Project/Vosk/Scripts/SubGameServices/ShouldShowInter.h"

#include <algorithm>

#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/AllRemoteConfigs.h"

namespace Project::Vosk::Scripts {

bool ShouldShowInter::ShouldShowAfterComplete(int levelNumber) const {
    auto holder = AllRemoteConfigs::Instance.get();
    if (!holder) return false;
    auto config = holder->InterConfigValues;
    if (!config->AreThereIntersAfterLevels) return false;
    if (!config->ArePartialInters) return true;
    const auto& levels = config->LevelsToShowInter;
    // With levels {3, 6}, level 6 gives true and 7 gives false; an empty list gives false.
    return std::find(levels.begin(), levels.end(), levelNumber) != levels.end();
}

}  // namespace Project::Vosk::Scripts
