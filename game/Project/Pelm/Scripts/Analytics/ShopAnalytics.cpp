/*
 * Turns the shop's close press into a button event, sent through the inherited SendButton.
 */
#include "game/Project/Pelm/Scripts/Analytics/ShopAnalytics.h"

#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Analytics/EventButtons.h"
#include "game/Project/Pelm/Scripts/Analytics/EventParametersButtons.h"

namespace Project::Pelm::Scripts::Analytics {

void ShopAnalytics::Describe(engine::TypeBuilder<ShopAnalytics>& t) {
    // The quoted name is separate from the C++ one: renaming the method does not change what it is
    // registered as.
    t.Base<AnalyticsReporter>()
        .Method("SendClose", &ShopAnalytics::SendClose);
}

void ShopAnalytics::SendClose() {
    SendButton(ToString(EventButtons::SettingsButtons), ToString(EventParametersButtons::Close));
}

}  // namespace Project::Pelm::Scripts::Analytics

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Analytics::ShopAnalytics, ShopAnalytics);
