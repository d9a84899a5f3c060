/*
 * Reports the taps of one window: opening and closing use the base's SendClick and
 * SendCloseButton, the other controls call SendButton with a fixed label.
 */
#include "game/Project/Vosk/Scripts/ScriptAnalytics/Pause.h"

#include "engine/scene/Registry.h"

namespace Project::Vosk::Scripts {

void Pause::Describe(engine::TypeBuilder<Pause>& t) {
    // The quoted names are plain strings, so renaming a C++ method does not change them.
    t.Base<ButtonReporter>()
        .Method("SendClose", &Pause::SendClose)
        .Method("SendOpen", &Pause::SendOpen)
        .Method("SendSounds", &Pause::SendSounds)
        .Method("SendBackSound", &Pause::SendBackSound)
        .Method("SendVibration", &Pause::SendVibration)
        .Method("SendSkip", &Pause::SendSkip);
}

void Pause::Awake() { Instance = engine::RefTo(this); }

void Pause::SendClose() { SendCloseButton(); }

void Pause::SendOpen() { SendClick(); }

// The label is the same for both directions, so the report does not tell whether the sound went on
// or off.
void Pause::SendSounds() { SendButton("On/off sounds"); }

void Pause::SendBackSound() { SendButton("On/off background sound"); }

void Pause::SendVibration() { SendButton("On/off vibration"); }

void Pause::SendSkip() { SendButton("Skip level"); }

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::Pause, Pause);
