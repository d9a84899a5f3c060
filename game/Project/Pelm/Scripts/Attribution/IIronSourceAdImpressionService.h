/*
 * Contract for the service that forwards advert impressions: Initialize starts the forwarding,
 * SendAdImpression passes on one impression and CleanUp ends the forwarding.
 */
#pragma once

#include "game/Project/Pelm/Scripts/Analytics/AdImpressionData.h"

namespace Project::Pelm::Scripts::Attribution {

class IIronSourceAdImpressionService {
public:
    virtual ~IIronSourceAdImpressionService() = default;
    virtual void Initialize() = 0;
    virtual void SendAdImpression(const Analytics::AdImpressionData& impressionData) = 0;
    virtual void CleanUp() = 0;
};

}  // namespace Project::Pelm::Scripts::Attribution
