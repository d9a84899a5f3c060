/*
 * Extends the analytics event interface with a start-up step and a report for shown adverts, both
 * implemented by FirebaseService.
 */
#pragma once

#include "game/Project/Pelm/Scripts/Analytics/AdImpressionData.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"

namespace Project::Pelm::Scripts::Analytics::Services {

class IFirebaseService : public IAnalyticsService {
public:
    virtual void Initialize() = 0;
    virtual void SendAdImpression(const AdImpressionData& impressionData) = 0;
};

}  // namespace Project::Pelm::Scripts::Analytics::Services
