/*
 * Declares a reporter whose methods take no arguments, because the choice of method already
 * settles the whole event.
 */
#pragma once
// Buttons that send a bare event.

#include <string>

#include "game/Project/Pelm/Scripts/Analytics/AnalyticsReporter.h"

namespace Project::Pelm::Scripts::Analytics {

class SingleEvents final : public AnalyticsReporter {
public:
    void SendSettings();
    void SendPause();
    void SendNextButton();
    void SendTryAgain();

    static void Describe(engine::TypeBuilder<SingleEvents>& t);
};

}  // namespace Project::Pelm::Scripts::Analytics
