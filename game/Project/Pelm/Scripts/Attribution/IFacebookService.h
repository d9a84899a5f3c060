#pragma once

#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"

// The Facebook adapter lives in the root namespace.
class IFacebookService : public Project::Pelm::Scripts::Analytics::Services::IAnalyticsService {
public:
    virtual void Initialize() = 0;
};
