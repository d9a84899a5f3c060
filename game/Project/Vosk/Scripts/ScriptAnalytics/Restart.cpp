/*
 * Reports the opening, the closing and the "Yes" answer of one window, the first two through the
 * base's SendClick and SendCloseButton, the last as a labelled button.
 */
#include "game/Project/Vosk/Scripts/ScriptAnalytics/Restart.h"

#include "engine/scene/Registry.h"

namespace Project::Vosk::Scripts {

void Restart::Describe(engine::TypeBuilder<Restart>& t) {
    t.Base<ButtonReporter>()
        .Method("SendOpen", &Restart::SendOpen)
        .Method("SendClose", &Restart::SendClose)
        .Method("SendYes", &Restart::SendYes);
}

// A later component that wakes replaces the earlier one here.
void Restart::Awake() { Instance = engine::RefTo(this); }

void Restart::SendOpen() { SendClick(); }

void Restart::SendClose() { SendCloseButton(); }

void Restart::SendYes() { SendButton("Yes"); }

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::Restart, Restart);
