#pragma once
// A window's reporter: each of its buttons sends the window's event with "ButtonName" = the button.

#include <string>

#include "game/Project/Pelm/Scripts/Analytics/AnalyticsReporter.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventButtons.h"

namespace Project::Vosk::Scripts {

class ButtonReporter : public Project::Pelm::Scripts::Analytics::AnalyticsReporter {
public:
    static void Describe(engine::TypeBuilder<ButtonReporter>& t);

protected:
    explicit ButtonReporter(EventButtons window) : _window(window) {}

    using AnalyticsReporter::SendButton;
    void SendButton(const std::string& button) const { SendButton(ToString(_window), button); }
    // The open and close buttons every window shares.
    void SendClick() const;
    void SendCloseButton() const;

private:
    EventButtons _window;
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
