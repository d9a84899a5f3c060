/*
 * Reports the menu's buttons under the single event name "MenuButtons", with the pressed button as
 * the "ButtonName" value. The base class does the sending.
 */
#include "game/Project/Pelm/Scripts/Analytics/MenuAnalytics.h"

#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Analytics/EventButtons.h"
#include "game/Project/Pelm/Scripts/Analytics/EventParametersButtons.h"

namespace Project::Pelm::Scripts::Analytics {

void MenuAnalytics::Describe(engine::TypeBuilder<MenuAnalytics>& t) {
    t.Base<AnalyticsReporter>()
        .Method("SendSettingsButton", &MenuAnalytics::SendSettingsButton)
        .Method("SendShop", &MenuAnalytics::SendShop)
        .Method("SendPlay", &MenuAnalytics::SendPlay);
}

void MenuAnalytics::SendSettingsButton() {
    // "Settings" comes from the event enum, as the parameter enum has no such name.
    SendButton(ToString(EventButtons::MenuButtons), ToString(EventButtons::Settings));
}

// "Shop" and "Play" are literals because neither enum has an enumerator for them.
void MenuAnalytics::SendShop() { SendButton(ToString(EventButtons::MenuButtons), "Shop"); }

void MenuAnalytics::SendPlay() { SendButton(ToString(EventButtons::MenuButtons), "Play"); }

}  // namespace Project::Pelm::Scripts::Analytics

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Analytics::MenuAnalytics, MenuAnalytics);
