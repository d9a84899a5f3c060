/*
 * Declares a stateless reporter with a single sender, whose caller supplies the screen.
 */
#pragma once
// A rewarded-advert gate's completed views.

#include <string>

#include "game/Project/Pelm/Scripts/Analytics/AnalyticsReporter.h"

namespace Project::Pelm::Scripts::Analytics {

class VideoAdAnalytics final : public AnalyticsReporter {
public:
    void SendEventVideoAdClicked(const std::string& screen);

    static void Describe(engine::TypeBuilder<VideoAdAnalytics>& t);
};

}  // namespace Project::Pelm::Scripts::Analytics
