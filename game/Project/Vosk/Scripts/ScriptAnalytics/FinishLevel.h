/*
 * Declares a reporter component tied to the FinishLevel event by its constructor and reached
 * through a static Instance that Awake sets.
 */
#pragma once
// The win panel.

#include "game/Project/Vosk/Scripts/ScriptAnalytics/ButtonReporter.h"

namespace Project::Vosk::Scripts {

class FinishLevel final : public ButtonReporter {
public:
    static inline engine::Ref<FinishLevel> Instance;

    FinishLevel() : ButtonReporter(EventButtons::FinishLevel) {}
    void SendClaim();
    void SendX2();

    void Awake() override;
    static void Describe(engine::TypeBuilder<FinishLevel>& t);
};

}  // namespace Project::Vosk::Scripts
