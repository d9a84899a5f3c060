/*
 * Reports a video advert together with the screen it belongs to, through the inherited
 * SendParameter.
 */
#include "game/Project/Pelm/Scripts/Analytics/VideoAdAnalytics.h"

#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Analytics/EventButtons.h"
#include "game/Project/Pelm/Scripts/Analytics/EventParametersButtons.h"

namespace Project::Pelm::Scripts::Analytics {

// Registers the base alone: the sender takes an argument and is called from C++.
void VideoAdAnalytics::Describe(engine::TypeBuilder<VideoAdAnalytics>& t) { t.Base<AnalyticsReporter>(); }

void VideoAdAnalytics::SendEventVideoAdClicked(const std::string& screen) {
    // For the screen "Shop" the ScreenName parameter gets the value "Shop".
    SendParameter(ToString(EventButtons::VideoAd), ToString(EventParametersButtons::ScreenName), screen);
}

}  // namespace Project::Pelm::Scripts::Analytics

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Analytics::VideoAdAnalytics, VideoAdAnalytics);
