#pragma once

#include "game/Project/Pelm/Scripts/Ads/BannerProperties.h"

namespace Project::Pelm::Scripts::Ads {

// One advert format of the mediation layer: the banner.
class IAdBanner {
public:
    virtual ~IAdBanner() = default;
    virtual void Initialize(BannerProperties properties) = 0;
    virtual void Destroy() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void SetBannerSize(BannerProperties properties) = 0;
};

}  // namespace Project::Pelm::Scripts::Ads
