#pragma once
// What every window's reporter shares: the analytics service it is given, and the event a button of the
// window sends ("<window>" with "ButtonName" = the button).

#include <string>

#include "engine/core/Component.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventButtons.h"

namespace Project::Vosk::Scripts {

class ButtonReporter : public engine::Component {
public:
    void Construct(engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService);

    static void Describe(engine::TypeBuilder<ButtonReporter>& t);

protected:
    explicit ButtonReporter(EventButtons window) : _window(window) {}

    void SendButton(const std::string& button) const;
    // Null until constructed, or once the service is gone.
    Project::Pelm::Scripts::Analytics::Services::IAnalyticsService* Analytics() const { return _analyticsService.get(); }

private:
    EventButtons _window;
    engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> _analyticsService;
};

// The power-up panel's reports while it offers one power-up.
class PowerUpReporter : public ButtonReporter {
public:
    void SendOpen();
    void SendClose();
    void SendReward();
    void SendMoney();

    static void Describe(engine::TypeBuilder<PowerUpReporter>& t);

protected:
    using ButtonReporter::ButtonReporter;
};

}  // namespace Project::Vosk::Scripts
