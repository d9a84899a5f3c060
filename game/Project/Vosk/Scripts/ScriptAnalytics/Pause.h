/*
 * A reporter that hands EventButtons::Pause to its base and sends one report per control; Instance
 * is set in Awake and is static, shared by the whole program.
 */
#pragma once
// The settings window.

#include "game/Project/Vosk/Scripts/ScriptAnalytics/ButtonReporter.h"

namespace Project::Vosk::Scripts {

class Pause final : public ButtonReporter {
public:
    static inline engine::Ref<Pause> Instance;

    Pause() : ButtonReporter(EventButtons::Pause) {}
    void SendClose();
    void SendOpen();
    void SendSounds();
    void SendBackSound();
    void SendVibration();
    void SendSkip();

    void Awake() override;
    static void Describe(engine::TypeBuilder<Pause>& t);
};

}  // namespace Project::Vosk::Scripts
