/*
 * Shows rewarded adverts and grants the reward once both the closed and the rewarded notice have
 * come, in either order. Two flags remember which came first, and the second notice leads to
 * GrantReward, which clears them and passes true to the stored callback. Initialize must have
 * subscribed the handlers before an advert is shown.
 */
#include "game/Project/Pelm/Scripts/Ads/ISRewarded.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace Project::Pelm::Scripts::Ads {

void ISRewarded::Initialize() {
    using namespace engine::sdk;
    auto life = lifeline();
    _subscriptions.Add(_sdk.RewardedOpened, life, [this](const IronSourceAdInfo&) {
        engine::Log::Info("Rewarded opened");
        if (_rewardedShown.HasListeners()) _rewardedShown.Invoke();
    });
    _subscriptions.Add(_sdk.RewardedClosed, life, [this](const IronSourceAdInfo&) {
        _adClosed = true;
        engine::Log::Info("Rewarded closed");
        // The reward came before the close, so it is granted now, and listeners hear of the
        // completion before they hear of the close.
        if (_rewardPending) GrantReward();
        if (_rewardedClosed.HasListeners()) _rewardedClosed.Invoke();
    });
    _subscriptions.Add(_sdk.RewardedAvailable, life, [this](const IronSourceAdInfo&) {
        if (_rewardAvailabilityChanged.HasListeners()) _rewardAvailabilityChanged.Invoke(true);
    });
    _subscriptions.Add(_sdk.RewardedUnavailable, life, [this]() {
        if (_rewardAvailabilityChanged.HasListeners()) _rewardAvailabilityChanged.Invoke(false);
    });
    _subscriptions.Add(_sdk.RewardedShowFailed, life, [this](const IronSourceError& error, const IronSourceAdInfo&) {
        engine::Log::Warning("Rewarded is failed to show because of " + error.ToString());
        if (_rewardedShowFailed.HasListeners()) _rewardedShowFailed.Invoke();
    });
    _subscriptions.Add(_sdk.Rewarded, life, [this](const IronSourcePlacement&, const IronSourceAdInfo&) {
        engine::Log::Info("Rewarded is completed");
        // If the close came first, the reward is granted here; otherwise it is only marked, and
        // the closed handler grants it.
        if (_adClosed) GrantReward();
        else _rewardPending = true;
    });
    _subscriptions.Add(_sdk.RewardedClicked, life, [](const IronSourcePlacement&, const IronSourceAdInfo&) {
        engine::Log::Info("reward clicked");
    });
}

void ISRewarded::Destroy() {
    _subscriptions.Clear();
}

bool ISRewarded::IsAvailable() { return IsReadyRewarded(); }

bool ISRewarded::IsReadyRewarded() { return _sdk.IsRewardedVideoAvailable(); }

void ISRewarded::ShowRewarded(std::function<void(bool)> callback) {
    if (IsReadyRewarded()) {
        // Both flags are reset for the new advert. A close left from an earlier advert without a
        // reward would otherwise let the next reward be granted while its advert is still open.
        _adClosed = false;
        _rewardPending = false;
        _callback = std::move(callback);
        _sdk.ShowRewardedVideo();
    } else if (callback) {
        callback(false);
    }
}

void ISRewarded::GrantReward() {
    // With both flags cleared, a repeated reward notice for the same advert only marks a pending
    // reward and does not grant it again.
    _adClosed = false;
    _rewardPending = false;
    if (_rewardedCompleted.HasListeners()) _rewardedCompleted.Invoke();
    // The member is emptied before the call, so the callback runs once and may itself ask for
    // another advert.
    if (auto callback = std::exchange(_callback, nullptr)) engine::Guard("rewarded callback", [&] { callback(true); });
}

}  // namespace Project::Pelm::Scripts::Ads
