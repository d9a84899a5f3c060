/*
 * Extends the analytics event interface with a start-up step, under a type of its own.
 */
#pragma once

#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"

namespace Project::Pelm::Scripts::Analytics::Services {

class IAmplitudeService : public IAnalyticsService {
public:
    virtual void Initialize() = 0;
};

}  // namespace Project::Pelm::Scripts::Analytics::Services
