/*
 * Declares a reporter component tied to the FreeSlot event by its constructor and reached through
 * a static Instance that Awake sets.
 */
#pragma once
// The extra-slot offer in its default form.

#include "game/Project/Vosk/Scripts/ScriptAnalytics/ButtonReporter.h"

namespace Project::Vosk::Scripts {

class FreeSlotWindow final : public ButtonReporter {
public:
    static inline engine::Ref<FreeSlotWindow> Instance;

    FreeSlotWindow() : ButtonReporter(EventButtons::FreeSlot) {}
    void SendOpen();
    void SendClose();
    void SendReward();

    void Awake() override;
    static void Describe(engine::TypeBuilder<FreeSlotWindow>& t);
};

}  // namespace Project::Vosk::Scripts
