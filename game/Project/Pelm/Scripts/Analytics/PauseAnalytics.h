/*
 * Declares a reporter whose button methods send fixed texts, while its audio methods take the
 * button's name from the caller and pass it on.
 */
#pragma once
// The pause window's buttons and audio toggles.

#include <string>

#include "game/Project/Pelm/Scripts/Analytics/AnalyticsReporter.h"

namespace Project::Pelm::Scripts::Analytics {

class PauseAnalytics final : public AnalyticsReporter {
public:
    void SendSkip();
    void SendContinue();
    void SendBack();
    void SendTurnOff(const std::string& buttonName);
    void SendTurnOn(const std::string& buttonName);

    static void Describe(engine::TypeBuilder<PauseAnalytics>& t);
};

}  // namespace Project::Pelm::Scripts::Analytics
