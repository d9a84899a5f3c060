/*
 * Declares a reporter with one argument-free method for each menu button; the service it sends
 * through is held by the base.
 */
#pragma once
// The menu buttons.

#include <string>

#include "game/Project/Pelm/Scripts/Analytics/AnalyticsReporter.h"

namespace Project::Pelm::Scripts::Analytics {

class MenuAnalytics final : public AnalyticsReporter {
public:
    void SendSettingsButton();
    void SendShop();
    void SendPlay();

    static void Describe(engine::TypeBuilder<MenuAnalytics>& t);
};

}  // namespace Project::Pelm::Scripts::Analytics
