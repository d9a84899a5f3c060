/*
 * Registers attribution components with the engine and holds no other code.
 */
#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Attribution/ByteBrewService.h"
#include "game/Project/Pelm/Scripts/Attribution/FacebookService.h"
#include "game/Project/Pelm/Scripts/Attribution/SingularService.h"

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Attribution::ByteBrewService, ByteBrewService);
ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Attribution::SingularService, SingularService);
// This class is in the global namespace, so its plain name serves without a separate short one.
ENGINE_REGISTER_COMPONENT(FacebookService);
