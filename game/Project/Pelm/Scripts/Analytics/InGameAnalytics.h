/*
 * Declares a reporter whose methods take no arguments, since each stands for one fixed button;
 * sending is left to the base.
 */
#pragma once
// The level's top panel buttons.

#include <string>

#include "game/Project/Pelm/Scripts/Analytics/AnalyticsReporter.h"

namespace Project::Pelm::Scripts::Analytics {

class InGameAnalytics final : public AnalyticsReporter {
public:
    void SendPause();
    void SendRestart();

    static void Describe(engine::TypeBuilder<InGameAnalytics>& t);
};

}  // namespace Project::Pelm::Scripts::Analytics
