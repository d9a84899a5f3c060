#pragma once
// Designer tuning values kept as a data asset.

#include "engine/scene/DataAsset.h"
#include "engine/scene/Registry.h"

namespace Project::Vosk::Scripts {

class GameConstantsHolder : public engine::DataAsset {
public:
    // Coins the free-coins window pays after a rewarded advert.
    int AfterWatchRewardedAmount = 0;

    static void Describe(engine::TypeBuilder<GameConstantsHolder>& t) {
        t.Field("AfterWatchRewardedAmount", &GameConstantsHolder::AfterWatchRewardedAmount);
    }
};

}  // namespace Project::Vosk::Scripts
