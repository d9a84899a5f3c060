#pragma once

#include <functional>

#include "engine/core/Event.h"

namespace Project::Pelm::Scripts::Ads {

// One advert format of the mediation layer: interstitials.
class IAdInterstitial {
public:
    virtual ~IAdInterstitial() = default;
    virtual engine::Event<>& InterstitialOpened() = 0;
    virtual engine::Event<>& InterstitialShowFailed() = 0;
    virtual engine::Event<>& InterstitialClosed() = 0;
    virtual engine::Event<>& OnInterstitialReady() = 0;
    virtual void Initialize() = 0;
    virtual void Destroy() = 0;
    // True when an advert starts showing; the callback then runs once when it closes or fails to show.
    // False after the callback has run at once.
    virtual bool TryShowInterstitial(std::function<void()> callback) = 0;
    virtual bool IsReady() = 0;
};

}  // namespace Project::Pelm::Scripts::Ads
