/*
 * Starts the ironSource SDK and builds the format wrappers on first request. Awake finds the SDK,
 * Initialize subscribes and starts it, and the SDK's completion notice comes back through
 * OnSdkInitialized to this factory's own listeners. Awake has to come first, because Initialize
 * and the getters use the SDK pointer without a check.
 */
#include "game/Project/Pelm/Scripts/Ads/IronSourceFactory.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace Project::Pelm::Scripts::Ads {

void IronSourceFactory::Awake() { _sdk = &engine::sdk::IronSource::Of(world()); }

void IronSourceFactory::Initialize() {
    _key = world().settings().GetString(KeySetting).value_or("");
    // Subscribed before Init, so a completion notice raised during Init itself is not missed.
    _initializedSubscription = _sdk->SdkInitializationCompleted.Subscribe(lifeline(), [this] { OnSdkInitialized(); });
    // A missing setting and an empty one end here alike; the getters still hand out wrappers.
    if (_key.empty()) {
        engine::Log::Warning(std::string("the mediation application key is not set (setting \"") + KeySetting +
                             "\"): the advert SDK does not start");
        return;
    }
    using engine::sdk::IronSourceAdUnit;
    _sdk->Init(_key, {IronSourceAdUnit::Interstitial, IronSourceAdUnit::Banner, IronSourceAdUnit::RewardedVideo});
}

std::shared_ptr<IAdInterstitial> IronSourceFactory::GetInterstitial() {
    // Made once and then shared: a second call returns the same object, so its listeners stay
    // attached.
    if (!_lazyInterstitial) _lazyInterstitial = std::make_shared<ISInterstitial>(*_sdk);
    return _lazyInterstitial;
}

std::shared_ptr<IAdBanner> IronSourceFactory::GetBanner() {
    if (!_lazyBanner) _lazyBanner = std::make_shared<ISBanner>(*_sdk, *this);
    return _lazyBanner;
}

std::shared_ptr<IAdRewarded> IronSourceFactory::GetRewarded() {
    if (!_lazyRewarded) _lazyRewarded = std::make_shared<ISRewarded>(*_sdk);
    return _lazyRewarded;
}

void IronSourceFactory::OnSdkInitialized() {
    _sdk->ValidateIntegration();
    if (InitializationCompleted.HasListeners()) InitializationCompleted.Invoke();
}

void IronSourceFactory::OnApplicationPause(bool paused) {
    if (_sdk) _sdk->OnApplicationPause(paused);
}

// The template goes when the run ends, before the adapters that receive impressions: the SDK's
// callback thread stops here, so no impression reaches an adapter that is going.
void IronSourceFactory::OnDestroy() {
    if (!_sdk) return;
    // Zero means Initialize has not subscribed, so there is no token to give back.
    if (_initializedSubscription) _sdk->SdkInitializationCompleted.Unsubscribe(_initializedSubscription);
    _sdk->StopCallbacks();
}

}  // namespace Project::Pelm::Scripts::Ads

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Ads::IronSourceFactory, IronSourceFactory);
