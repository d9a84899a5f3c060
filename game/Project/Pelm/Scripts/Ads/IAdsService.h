#pragma once

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Project::Pelm::Scripts::Ads {

// The only door through which the game shows adverts. Main thread only.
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
    // The callback (may be empty) runs exactly once: before the call returns false, or when the advert
    // that the call started (true) closes or fails to show.
    virtual bool TryShowInterstitial(std::function<void()> callback) = 0;
    // The callback (may be empty) gets false at once when no advert is ready and true once when the
    // reward is granted; nothing when the advert fails to show or closes without a reward, nor before
    // the service is initialised.
    virtual void ShowRewarded(std::function<void(bool)> callback) = 0;
    virtual void OnRewardedAvailabilityChanged(bool rewardedAvailable) = 0;
    virtual bool IsRewardedAvailable() = 0;
    virtual void EnableInterstitial() = 0;
    virtual void DisableInterstitialShowing() = 0;
    virtual void SetInterstitialDelay(int seconds) = 0;

    // The same two requests for a caller that may go before its advert ends (a scene change): once
    // `owner` is gone the callback is dropped without running.
    //   _adsService->ShowRewarded(lifeline(), [this](bool rewarded) { ... });
    bool TryShowInterstitial(const std::shared_ptr<engine::Lifeline>& owner, std::function<void()> callback) {
        return TryShowInterstitial(OwnedBy(owner, std::move(callback)));
    }
    void ShowRewarded(const std::shared_ptr<engine::Lifeline>& owner, std::function<void(bool)> callback) {
        ShowRewarded(OwnedBy(owner, std::move(callback)));
    }

    // Raised when a rewarded advert that was shown has closed or failed to show, whether or not it
    // rewarded: after the reward's callback when the reward came first; a reward granted after the close
    // follows it. What a caller waiting for a callback that may never come listens to (RewardedAdRequest).
    engine::Event<>& RewardedEnded() { return _rewardedEnded; }

    template <class... A>
    static std::function<void(A...)> OwnedBy(const std::shared_ptr<engine::Lifeline>& owner, std::function<void(A...)> fn) {
        if (!fn) return {};
        std::weak_ptr<engine::Lifeline> weak = owner;
        return [weak, fn = std::move(fn)](A... args) {
            auto life = weak.lock();
            if (life && life->alive) fn(args...);
        };
    }

protected:
    engine::Event<> _rewardedEnded;
};

}  // namespace Project::Pelm::Scripts::Ads
