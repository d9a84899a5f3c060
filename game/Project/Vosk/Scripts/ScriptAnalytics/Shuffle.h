#pragma once
// The power-up panel while it offers Shuffle.

#include "game/Project/Vosk/Scripts/ScriptAnalytics/ButtonReporter.h"

namespace Project::Vosk::Scripts {

class Shuffle final : public PowerUpReporter {
public:
    static inline engine::Ref<Shuffle> Instance;

    Shuffle() : PowerUpReporter(EventButtons::Shuffle) {}

    void Awake() override;
    static void Describe(engine::TypeBuilder<Shuffle>& t);
};

}  // namespace Project::Vosk::Scripts
