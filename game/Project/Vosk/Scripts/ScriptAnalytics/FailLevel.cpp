/*
 * Reports the close, reward and money buttons under the "FailLevel" event. Awake sets the shared
 * Instance, so callers can reach the component only after it has run.
 */
#include "game/Project/Vosk/Scripts/ScriptAnalytics/FailLevel.h"

#include "engine/scene/Registry.h"

namespace Project::Vosk::Scripts {

void FailLevel::Describe(engine::TypeBuilder<FailLevel>& t) {
    t.Base<ButtonReporter>()
        .Method("SendClose", &FailLevel::SendClose)
        .Method("SendReward", &FailLevel::SendReward)
        .Method("SendMoney", &FailLevel::SendMoney);
}

void FailLevel::Awake() { Instance = engine::RefTo(this); }

void FailLevel::SendClose() { SendCloseButton(); }

// Sends the event "FailLevel" with the button "Reward".
void FailLevel::SendReward() { SendButton("Reward"); }

void FailLevel::SendMoney() { SendButton("Money"); }

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::FailLevel, FailLevel);
