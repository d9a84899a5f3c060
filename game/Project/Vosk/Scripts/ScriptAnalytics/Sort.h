#pragma once
// The power-up panel while it offers Sort.

#include "game/Project/Vosk/Scripts/ScriptAnalytics/ButtonReporter.h"

namespace Project::Vosk::Scripts {

class Sort final : public PowerUpReporter {
public:
    static inline engine::Ref<Sort> Instance;

    Sort() : PowerUpReporter(EventButtons::Sort) {}

    void Awake() override;
    static void Describe(engine::TypeBuilder<Sort>& t);
};

}  // namespace Project::Vosk::Scripts
