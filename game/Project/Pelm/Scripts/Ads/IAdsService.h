#pragma once

#include <functional>

#include "engine/core/Event.h"

namespace Project::Pelm::Scripts::Ads {

// The only door through which the game shows adverts.
class IAdsService {
public:
    virtual ~IAdsService() = default;
    virtual engine::Event<>& InterstitialEnded() = 0;
    virtual engine::Event<bool>& RewardedAvailabilityChanged() = 0;
    virtual void Initialize() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitialWithoutCooldown() = 0;
    virtual void ForceShowInterstitial() = 0;
    // The callback (may be empty) runs exactly once.
    virtual bool TryShowInterstitial(std::function<void()> callback) = 0;
    virtual void ShowRewarded(std::function<void(bool)> callback) = 0;
    virtual void OnRewardedAvailabilityChanged(bool rewardedAvailable) = 0;
    virtual bool IsRewardedAvailable() = 0;
    virtual void EnableInterstitial() = 0;
    virtual void DisableInterstitialShowing() = 0;
    virtual void SetInterstitialDelay(int seconds) = 0;
};

}  // namespace Project::Pelm::Scripts::Ads
