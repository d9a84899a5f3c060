#pragma once
// The game's frame-rate overlay: measures and shows as the framework's does, but only its first copy is
// kept for the run; a later copy (a scene that holds it, loaded again) removes itself at the end of the
// frame, its measuring with it.

#include "game/Project/Pelm/Scripts/Analytics/Services/FPSAnalyser.h"

namespace Project::Vosk::Scripts {

class FPSAnalyser : public Pelm::Scripts::Analytics::Services::FPSAnalyser {
public:
    // The overlay kept for the run.
    static inline engine::Ref<FPSAnalyser> Instance;

    static void Describe(engine::TypeBuilder<FPSAnalyser>& t);

protected:
    void ApplyCopyRule() override;
};

}  // namespace Project::Vosk::Scripts
