/*
 * Reports the open, close and buy buttons under the "FreeCoins" event, through an Instance that
 * Awake sets.
 */
#include "game/Project/Vosk/Scripts/ScriptAnalytics/FreeCoinsWindow.h"

#include "engine/scene/Registry.h"

namespace Project::Vosk::Scripts {

void FreeCoinsWindow::Describe(engine::TypeBuilder<FreeCoinsWindow>& t) {
    t.Base<ButtonReporter>()
        .Method("SendOpen", &FreeCoinsWindow::SendOpen)
        .Method("SendClose", &FreeCoinsWindow::SendClose)
        .Method("SendBuy", &FreeCoinsWindow::SendBuy);
}

void FreeCoinsWindow::Awake() { Instance = engine::RefTo(this); }

// The open button is sent with the shared text "Click", while "Buy" is written out in this class.
void FreeCoinsWindow::SendOpen() { SendClick(); }

void FreeCoinsWindow::SendClose() { SendCloseButton(); }

void FreeCoinsWindow::SendBuy() { SendButton("Buy"); }

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::FreeCoinsWindow, FreeCoinsWindow);
