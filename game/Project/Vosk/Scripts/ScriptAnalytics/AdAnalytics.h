#pragma once
// Watched adverts: every report is "Ad" and then the kind.

#include <string>

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"

class AdAnalytics : public engine::Component {
public:
    static inline engine::Ref<AdAnalytics> Instance;

    void Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService);
    void SendAdWatched();
    void SendInterWatched();
    void SendRewardedWatched();

    void Awake() override;
    static void Describe(engine::TypeBuilder<AdAnalytics>& t);

private:
    engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> _analyticsService;
};
