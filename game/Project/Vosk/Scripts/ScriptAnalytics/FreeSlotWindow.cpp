/*
 * Reports the open, close and reward buttons under the "FreeSlot" event, through an Instance that
 * Awake sets.
 */
#include "game/Project/Vosk/Scripts/ScriptAnalytics/FreeSlotWindow.h"

#include "engine/scene/Registry.h"

namespace Project::Vosk::Scripts {

void FreeSlotWindow::Describe(engine::TypeBuilder<FreeSlotWindow>& t) {
    t.Base<ButtonReporter>()
        .Method("SendOpen", &FreeSlotWindow::SendOpen)
        .Method("SendClose", &FreeSlotWindow::SendClose)
        .Method("SendReward", &FreeSlotWindow::SendReward);
}

void FreeSlotWindow::Awake() { Instance = engine::RefTo(this); }

void FreeSlotWindow::SendOpen() { SendClick(); }

void FreeSlotWindow::SendClose() { SendCloseButton(); }

// Sends the same button text as FailLevel does; the event name tells the two apart.
void FreeSlotWindow::SendReward() { SendButton("Reward"); }

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::FreeSlotWindow, FreeSlotWindow);
