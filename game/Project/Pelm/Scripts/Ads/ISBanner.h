#pragma once
// The banner over the ironSource SDK, loaded by a retry loop until one has loaded: five requests a
// second apart, then a pause, for as long as it takes (or until the banner is destroyed).

#include <memory>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/sdk/IronSource.h"
#include "game/Project/Pelm/Scripts/Ads/IAdBanner.h"
#include "game/Project/Pelm/Scripts/Ads/SdkSubscriptions.h"

namespace Project::Pelm::Scripts::Ads {

class ISBanner : public IAdBanner, public engine::LifelineOwner, public std::enable_shared_from_this<ISBanner> {
public:
    // The load loop runs as a routine of `owner` (the factory), and ends with it.
    ISBanner(engine::sdk::IronSource& sdk, engine::Component& owner);

    void Initialize(BannerProperties properties) override;
    void Destroy() override;
    void ShowBanner() override;
    void HideBanner() override;
    void SetBannerSize(BannerProperties properties) override;

    using SdkLayout = std::pair<engine::sdk::IronSourceBannerSize, engine::sdk::IronSourceBannerPosition>;
    // The SDK's size and position of a layout; a value outside the enums takes the standard size or top.
    SdkLayout GetBannerProperties(BannerProperties properties) const;

private:
    static engine::Routine ManageBannerInitialization(std::shared_ptr<ISBanner> self, engine::sdk::IronSourceBannerSize size,
                                                      engine::sdk::IronSourceBannerPosition pos);
    void CreateBanner(engine::sdk::IronSourceBannerSize size, engine::sdk::IronSourceBannerPosition position);

    engine::sdk::IronSource& _sdk;
    engine::Ref<engine::Component> _owner;
    bool _isInitialized = false;
    bool _isDestroyed = false;
    static constexpr int _retryAttempts = 5;
    static constexpr float _retryDelay = 15.0f;
    SdkSubscriptions _subscriptions;
};

}  // namespace Project::Pelm::Scripts::Ads
