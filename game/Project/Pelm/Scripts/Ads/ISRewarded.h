/*
 * Holds the state of a rewarded show between the SDK's notices and the callback given to
 * ShowRewarded. Listeners reach the events by reference, so those references last only as long as
 * this object.
 */
#pragma once
// Rewarded adverts over the ironSource SDK. A shown advert grants its reward once, at the later of the
// SDK's reward notice and its close notice.

#include <functional>

#include "engine/core/Ref.h"
#include "engine/sdk/IronSource.h"
#include "game/Project/Pelm/Scripts/Ads/SdkSubscriptions.h"
#include "game/Project/Pelm/Scripts/Ads/IAdRewarded.h"

namespace Project::Pelm::Scripts::Ads {

class ISRewarded : public IAdRewarded, public engine::LifelineOwner {
public:
    // The SDK is kept by plain reference and has to outlive every use of _sdk; the subscriptions
    // hold only its lifeline, weakly.
    explicit ISRewarded(engine::sdk::IronSource& sdk) : _sdk(sdk), _subscriptions(sdk) {}

    engine::Event<>& RewardedShown() override { return _rewardedShown; }
    engine::Event<>& RewardedShowFailed() override { return _rewardedShowFailed; }
    engine::Event<>& RewardedCompleted() override { return _rewardedCompleted; }
    engine::Event<>& RewardedClosed() override { return _rewardedClosed; }
    engine::Event<bool>& RewardAvailabilityChanged() override { return _rewardAvailabilityChanged; }
    void Initialize() override;
    void Destroy() override;
    void ShowRewarded(std::function<void(bool)> callback) override;
    bool IsAvailable() override;

private:
    bool IsReadyRewarded();
    void GrantReward();

    engine::sdk::IronSource& _sdk;
    bool _adClosed = false;
    // One slot, so the callback of one show at a time can be held.
    std::function<void(bool)> _callback;
    bool _rewardPending = false;
    engine::Event<> _rewardedShown, _rewardedShowFailed, _rewardedCompleted, _rewardedClosed;
    engine::Event<bool> _rewardAvailabilityChanged;
    // Declared last and so destroyed first: the SDK handlers are dropped while the events and the
    // callback above still exist.
    SdkSubscriptions _subscriptions;
};

}  // namespace Project::Pelm::Scripts::Ads
