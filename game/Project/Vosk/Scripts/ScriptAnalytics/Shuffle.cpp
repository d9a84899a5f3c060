/*
 * Publishes the component as Instance when it wakes, and describes it with PowerUpReporter as base
 * and no methods added.
 */
#include "game/Project/Vosk/Scripts/ScriptAnalytics/Shuffle.h"

#include "engine/scene/Registry.h"

namespace Project::Vosk::Scripts {

void Shuffle::Describe(engine::TypeBuilder<Shuffle>& t) { t.Base<PowerUpReporter>(); }

void Shuffle::Awake() { Instance = engine::RefTo(this); }

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::Shuffle, Shuffle);
