/*
 * Declares a reporter component tied to the FailLevel event by its constructor and reached through
 * a static Instance that Awake sets.
 */
#pragma once
// The extra-slot offer in its near-defeat form.

#include "game/Project/Vosk/Scripts/ScriptAnalytics/ButtonReporter.h"

namespace Project::Vosk::Scripts {

class FailLevel final : public ButtonReporter {
public:
    static inline engine::Ref<FailLevel> Instance;

    FailLevel() : ButtonReporter(EventButtons::FailLevel) {}
    void SendClose();
    void SendReward();
    void SendMoney();

    void Awake() override;
    static void Describe(engine::TypeBuilder<FailLevel>& t);
};

}  // namespace Project::Vosk::Scripts
