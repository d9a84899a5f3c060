#pragma once
// Interstitials over the ironSource SDK. An interstitial is loaded again after every close, show
// failure and load failure.

#include <cstdint>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/sdk/IronSource.h"
#include "game/Project/Pelm/Scripts/Ads/SdkSubscriptions.h"
#include "game/Project/Pelm/Scripts/Ads/IAdInterstitial.h"

namespace Project::Pelm::Scripts::Ads {

class ISInterstitial : public IAdInterstitial, public engine::LifelineOwner {
public:
    explicit ISInterstitial(engine::sdk::IronSource& sdk) : _sdk(sdk), _subscriptions(sdk) {}

    engine::Event<>& InterstitialOpened() override { return _interstitialOpened; }
    engine::Event<>& InterstitialShowFailed() override { return _interstitialShowFailed; }
    engine::Event<>& InterstitialClosed() override { return _interstitialClosed; }
    engine::Event<>& OnInterstitialReady() override { return _onInterstitialReady; }
    void Initialize() override;
    void Destroy() override;
    // A request while an advert is on screen is answered at once (false), and the first caller's
    // callback still runs when that advert ends.
    bool TryShowInterstitial(std::function<void()> callback) override;
    bool IsReady() override;

private:
    void LoadInterstitial();
    void RunCallback();

    engine::sdk::IronSource& _sdk;
    std::function<void()> _callback;
    bool _isShowing = false;
    engine::Event<> _interstitialOpened, _interstitialShowFailed, _interstitialClosed, _onInterstitialReady;
    SdkSubscriptions _subscriptions;
};

}  // namespace Project::Pelm::Scripts::Ads
