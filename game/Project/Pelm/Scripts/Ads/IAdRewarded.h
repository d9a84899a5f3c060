#pragma once

#include <functional>

#include "engine/core/Event.h"

namespace Project::Pelm::Scripts::Ads {

// One advert format of the mediation layer: rewarded adverts.
class IAdRewarded {
public:
    virtual ~IAdRewarded() = default;
    virtual engine::Event<>& RewardedShown() = 0;
    virtual engine::Event<>& RewardedShowFailed() = 0;
    virtual engine::Event<>& RewardedCompleted() = 0;
    virtual engine::Event<>& RewardedClosed() = 0;
    virtual engine::Event<bool>& RewardAvailabilityChanged() = 0;
    virtual void Initialize() = 0;
    virtual void Destroy() = 0;
    // false at once when no advert is ready; true once per granted reward.
    virtual void ShowRewarded(std::function<void(bool)> callback) = 0;
    virtual bool IsAvailable() = 0;
};

}  // namespace Project::Pelm::Scripts::Ads
