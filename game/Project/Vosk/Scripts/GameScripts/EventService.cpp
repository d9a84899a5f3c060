/*
 * Registers the signal's holder as a component under its unqualified name.
 */
#include "game/Project/Vosk/Scripts/GameScripts/EventService.h"

#include "engine/scene/Registry.h"

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::EventService, EventService);
