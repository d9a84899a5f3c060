#pragma once
// Watched adverts: every report is "Ad" and then the kind.

#include "game/Project/Pelm/Scripts/Analytics/AnalyticsReporter.h"

class AdAnalytics : public Project::Pelm::Scripts::Analytics::AnalyticsReporter {
public:
    static inline engine::Ref<AdAnalytics> Instance;

    void SendAdWatched();
    void SendInterWatched();
    void SendRewardedWatched();

    void Awake() override;
    static void Describe(engine::TypeBuilder<AdAnalytics>& t);
};
