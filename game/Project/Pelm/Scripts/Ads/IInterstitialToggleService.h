/*
 * Declares the contract of a service that turns interstitials on or off, directly or through a
 * flag.
 */
#pragma once

namespace Project::Pelm::Scripts::Ads {

class IInterstitialToggleService {
public:
    virtual ~IInterstitialToggleService() = default;
    virtual void Initialize() = 0;
    virtual void CheckInterstitial(bool shouldShowInterstitial) = 0;
    virtual void EnableInterstitial() = 0;
    virtual void DisableInterstitial() = 0;
};

}  // namespace Project::Pelm::Scripts::Ads
