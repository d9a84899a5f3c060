/*
 * A reporter that hands EventButtons::Level to its base and is reached through the static
 * Instance, which is set in Awake, so callers must wait until then.
 */
#pragma once
// A level was opened, completed or retried.

#include "game/Project/Vosk/Scripts/ScriptAnalytics/ButtonReporter.h"

namespace Project::Vosk::Scripts {

class LevelEvents final : public ButtonReporter {
public:
    static inline engine::Ref<LevelEvents> Instance;

    LevelEvents() : ButtonReporter(EventButtons::Level) {}
    void SendOpen(int levelNum);
    void SendCompleted(int levelNum);
    void SendRetry();

    void Awake() override;
    static void Describe(engine::TypeBuilder<LevelEvents>& t);
};

}  // namespace Project::Vosk::Scripts
