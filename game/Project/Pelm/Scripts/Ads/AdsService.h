#pragma once
// The advertising service. Until the mediation layer is wired in it shows nothing: interstitials call
// back at once, rewarded adverts never do.

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Ads/IAdsService.h"

namespace Project::Pelm::Scripts::Ads {

class AdsService : public engine::Component, public IAdsService {
public:
    engine::Event<>& InterstitialEnded() override { return _interstitialEnded; }
    engine::Event<bool>& RewardedAvailabilityChanged() override { return _rewardedAvailabilityChanged; }
    void Initialize() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowInterstitialWithoutCooldown() override {}
    void ForceShowInterstitial() override {}
    bool TryShowInterstitial(std::function<void()> callback) override {
        if (callback) callback();
        return false;
    }
    void ShowRewarded(std::function<void(bool)>) override {}
    void OnRewardedAvailabilityChanged(bool rewardedAvailable) override {
        if (_rewardedAvailabilityChanged.HasListeners()) _rewardedAvailabilityChanged.Invoke(rewardedAvailable);
    }
    bool IsRewardedAvailable() override { return false; }
    void EnableInterstitial() override {}
    void DisableInterstitialShowing() override {}
    void SetInterstitialDelay(int seconds) override;

    static void Describe(engine::TypeBuilder<AdsService>&) {}

private:
    engine::Event<> _interstitialEnded;
    engine::Event<bool> _rewardedAvailabilityChanged;
    int _interstitialDelay = 0;
};

}  // namespace Project::Pelm::Scripts::Ads
