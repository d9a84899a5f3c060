/*
 * Declares a stateless reporter: its methods choose the texts, and the sending is left to
 * AnalyticsReporter.
 */
#pragma once
// The settings window's buttons and audio toggles.

#include <string>

#include "game/Project/Pelm/Scripts/Analytics/AnalyticsReporter.h"

namespace Project::Pelm::Scripts::Analytics {

class SettingsAnalytics final : public AnalyticsReporter {
public:
    // buttonName is handed on unchanged, so its spelling matters.
    void SendTurnOff(const std::string& buttonName);
    void SendTurnOn(const std::string& buttonName);
    void SendOK();
    void SendExit();

    static void Describe(engine::TypeBuilder<SettingsAnalytics>& t);
};

}  // namespace Project::Pelm::Scripts::Analytics
