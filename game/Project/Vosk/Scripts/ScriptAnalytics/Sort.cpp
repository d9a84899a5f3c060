/*
 * Publishes the component as Instance when it wakes; its description adds nothing to that of
 * PowerUpReporter.
 */
#include "game/Project/Vosk/Scripts/ScriptAnalytics/Sort.h"

#include "engine/scene/Registry.h"

namespace Project::Vosk::Scripts {

void Sort::Describe(engine::TypeBuilder<Sort>& t) { t.Base<PowerUpReporter>(); }

void Sort::Awake() { Instance = engine::RefTo(this); }

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::Sort, Sort);
