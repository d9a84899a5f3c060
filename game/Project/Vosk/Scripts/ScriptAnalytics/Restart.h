/*
 * A reporter that hands EventButtons::Restart to its base; callers find it through the static
 * Instance once Awake has run.
 */
#pragma once
// The restart window.

#include "game/Project/Vosk/Scripts/ScriptAnalytics/ButtonReporter.h"

namespace Project::Vosk::Scripts {

class Restart final : public ButtonReporter {
public:
    static inline engine::Ref<Restart> Instance;

    Restart() : ButtonReporter(EventButtons::Restart) {}
    void SendOpen();
    void SendClose();
    void SendYes();

    void Awake() override;
    static void Describe(engine::TypeBuilder<Restart>& t);
};

}  // namespace Project::Vosk::Scripts
