#pragma once
// The advertisement factory over the ironSource SDK: starts it with the application key from the
// settings and hands out one wrapper per format.

#include <memory>
#include <string>

#include "engine/sdk/IronSource.h"
#include "game/Project/Pelm/Scripts/Ads/AdvertisementFactory.h"
#include "game/Project/Pelm/Scripts/Ads/ISBanner.h"
#include "game/Project/Pelm/Scripts/Ads/ISInterstitial.h"
#include "game/Project/Pelm/Scripts/Ads/ISRewarded.h"

namespace Project::Pelm::Scripts::Ads {

class IronSourceFactory : public AdvertisementFactory {
public:
    // A secret: read from the settings, never logged.
    static constexpr const char* KeySetting = "ironSource.appKey";

    void Initialize() override;
    std::shared_ptr<IAdInterstitial> GetInterstitial() override;
    std::shared_ptr<IAdBanner> GetBanner() override;
    std::shared_ptr<IAdRewarded> GetRewarded() override;
    // The application was paused (true) or resumed (false).
    void OnApplicationPause(bool paused);

    void Awake() override;
    void OnDestroy() override;
    static void Describe(engine::TypeBuilder<IronSourceFactory>&) {}

private:
    void OnSdkInitialized();

    std::string _key;
    std::shared_ptr<ISBanner> _lazyBanner;
    std::shared_ptr<ISInterstitial> _lazyInterstitial;
    std::shared_ptr<ISRewarded> _lazyRewarded;
    engine::sdk::IronSource* _sdk = nullptr;  // the world's stand-in, which outlives this component
    std::uint64_t _initializedSubscription = 0;
};

}  // namespace Project::Pelm::Scripts::Ads
