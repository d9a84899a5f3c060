/*
 * Reports which of the two rewards was chosen, called by WinPanel as soon as a press is accepted.
 */
#include "game/Project/Vosk/Scripts/ScriptAnalytics/FinishLevel.h"

#include "engine/scene/Registry.h"

namespace Project::Vosk::Scripts {

void FinishLevel::Describe(engine::TypeBuilder<FinishLevel>& t) {
    t.Base<ButtonReporter>()
        .Method("SendClaim", &FinishLevel::SendClaim)
        .Method("SendX2", &FinishLevel::SendX2);
}

void FinishLevel::Awake() { Instance = engine::RefTo(this); }

void FinishLevel::SendClaim() { SendButton("Claim"); }

// Goes through SendSingle, so "X2" is sent without the window's event name, unlike "Claim".
void FinishLevel::SendX2() { SendSingle("X2"); }

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::FinishLevel, FinishLevel);
