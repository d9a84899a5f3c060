/*
 * Declares a reporter component tied to the FreeCoins event by its constructor and reached through
 * a static Instance that Awake sets.
 */
#pragma once
// The free-coins window.

#include "game/Project/Vosk/Scripts/ScriptAnalytics/ButtonReporter.h"

namespace Project::Vosk::Scripts {

class FreeCoinsWindow final : public ButtonReporter {
public:
    static inline engine::Ref<FreeCoinsWindow> Instance;

    FreeCoinsWindow() : ButtonReporter(EventButtons::FreeCoins) {}
    void SendOpen();
    void SendClose();
    void SendBuy();

    void Awake() override;
    static void Describe(engine::TypeBuilder<FreeCoinsWindow>& t);
};

}  // namespace Project::Vosk::Scripts
