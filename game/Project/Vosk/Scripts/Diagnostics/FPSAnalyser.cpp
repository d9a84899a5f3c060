/*
 * Keeps one frame-rate overlay for the run: the first copy records itself in Instance and then
 * applies the base rule, while a later one destroys itself and returns before either step.
 */
#include "game/Project/Vosk/Scripts/Diagnostics/FPSAnalyser.h"

#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace Project::Vosk::Scripts {

void FPSAnalyser::Describe(engine::TypeBuilder<FPSAnalyser>& t) {
    t.Base<Pelm::Scripts::Analytics::Services::FPSAnalyser>();
}

void FPSAnalyser::ApplyCopyRule() {
    if (Instance) {
        world().Destroy(*this);
        return;
    }
    Instance = engine::RefTo(this);
    Pelm::Scripts::Analytics::Services::FPSAnalyser::ApplyCopyRule();
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::FPSAnalyser, FPSAnalyser);
