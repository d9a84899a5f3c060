#pragma once
// The advertising service: banner, interstitials and rewarded adverts through the per-format wrappers
// of the factory on its own object, with the interstitial policy (network test, a gate that closes
// after every interstitial and reopens after a real-time cooldown).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Project/Pelm/Scripts/Ads/AdvertisementFactory.h"
#include "game/Project/Pelm/Scripts/Ads/BannerProperties.h"
#include "game/Project/Pelm/Scripts/Ads/CountdownTimer.h"
#include "game/Project/Pelm/Scripts/Ads/IAdsService.h"
#include "game/Project/Pelm/Scripts/Ads/IConsentService.h"

namespace Project::Pelm::Scripts::Ads {

class AdsService : public engine::Component, public IAdsService {
public:
    using IAdsService::ShowRewarded;
    using IAdsService::TryShowInterstitial;

    engine::Event<>& InterstitialEnded() override { return _interstitialEnded; }
    engine::Event<bool>& RewardedAvailabilityChanged() override { return _rewardedAvailabilityChanged; }
    void Initialize() override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitialWithoutCooldown() override;
    void ForceShowInterstitial() override;
    bool TryShowInterstitial(std::function<void()> callback) override;
    void ShowRewarded(std::function<void(bool)> callback) override;
    void OnRewardedAvailabilityChanged(bool rewardedAvailable) override;
    bool IsRewardedAvailable() override;
    void EnableInterstitial() override;
    void DisableInterstitialShowing() override;
    void SetInterstitialDelay(int seconds) override;

    // The consent service tells when its privacy-options form has closed.
    void Construct(engine::Ref<IConsentService> consentService);
    void OnDestroy() override;
    static void Describe(engine::TypeBuilder<AdsService>& t);

    // For tests and diagnostics.
    bool IsInterstitialGateOpen() const { return _allowInterstitialShowing; }
    bool AreAdvertsWithdrawn() const { return _advertsWithdrawn; }

private:
    void OnInterstitialShowFailed();
    void OnRewardedEnded();
    void OnInterstitialClosed();
    void StartCooldown();
    // After the privacy-options form: when adverts may no longer be requested, none is shown this run.
    void OnPrivacyOptionsFormClosed();
    bool IsDevelopmentEnvironment() const;
    bool IsNetworkReachable() const;

    BannerProperties _bannerProperties{BannerSize::Banner, BannerPosition::TopCenter};
    engine::Ref<AdvertisementFactory> _advertisementFactory;
    bool _allowInterstitialShowing = false;
    CountdownTimer _countdown;
    std::shared_ptr<IAdBanner> _banner;
    std::shared_ptr<IAdInterstitial> _interstitial;
    std::shared_ptr<IAdRewarded> _rewarded;
    int _interstitialDelay = 0;
    engine::Event<> _interstitialEnded;
    engine::Event<bool> _rewardedAvailabilityChanged;

    engine::Ref<IConsentService> _consentService;
    engine::Subscription _privacyOptionsSubscription;
    bool _advertsWithdrawn = false;
    bool _initialized = false;
    // Interstitial show-failed and closed, rewarded availability, closed and show-failed.
    std::vector<engine::Subscription> _wrapperSubscriptions;
};

}  // namespace Project::Pelm::Scripts::Ads
