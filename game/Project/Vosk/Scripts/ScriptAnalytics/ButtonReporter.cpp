/*
 * Turns button presses into analytics events by passing the button's text to SendButton, which
 * adds the event name of the window given at construction. PowerUpReporter gives the protected
 * calls public names for its panel.
 */
#include "game/Project/Vosk/Scripts/ScriptAnalytics/ButtonReporter.h"

#include "engine/scene/Registry.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/EventParametersButtons.h"

namespace Project::Vosk::Scripts {

void ButtonReporter::Describe(engine::TypeBuilder<ButtonReporter>& t) {
    t.Base<Project::Pelm::Scripts::Analytics::AnalyticsReporter>();
}

// For a reporter built with EventButtons::Sort this sends the event "Sort" with the button
// "Click".
void ButtonReporter::SendClick() const { SendButton(ToString(EventParametersButtons::Click)); }
void ButtonReporter::SendCloseButton() const { SendButton(ToString(EventParametersButtons::Close)); }

void PowerUpReporter::Describe(engine::TypeBuilder<PowerUpReporter>& t) {
    t.Base<ButtonReporter>()
        .Method("SendOpen", &PowerUpReporter::SendOpen)
        .Method("SendClose", &PowerUpReporter::SendClose)
        .Method("SendReward", &PowerUpReporter::SendReward)
        .Method("SendMoney", &PowerUpReporter::SendMoney);
}

// Opening is reported as "Click", not as "Open".
void PowerUpReporter::SendOpen() { SendClick(); }
void PowerUpReporter::SendClose() { SendCloseButton(); }
void PowerUpReporter::SendReward() { SendButton("Reward"); }
void PowerUpReporter::SendMoney() { SendButton("Money"); }

}  // namespace Project::Vosk::Scripts
