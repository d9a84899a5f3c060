/*
 * Turns level openings, completions and retries into button reports, putting the level number in
 * front of the action word: opening level 5 reports "5Open" and completing it "5Complete".
 */
#include "game/Project/Vosk/Scripts/ScriptAnalytics/LevelEvents.h"

#include "engine/scene/Registry.h"

namespace Project::Vosk::Scripts {

void LevelEvents::Describe(engine::TypeBuilder<LevelEvents>& t) {
    t.Base<ButtonReporter>().Method("SendRetry", &LevelEvents::SendRetry);
}

// There is no check for an earlier holder, so the last one to wake takes Instance.
void LevelEvents::Awake() { Instance = engine::RefTo(this); }

void LevelEvents::SendOpen(int levelNum) { SendButton(std::to_string(levelNum) + "Open"); }

void LevelEvents::SendCompleted(int levelNum) { SendButton(std::to_string(levelNum) + "Complete"); }

void LevelEvents::SendRetry() { SendButton("Retry"); }

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::LevelEvents, LevelEvents);
