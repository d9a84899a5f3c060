/*
 * Registers KeepAcrossScenes as a component under its unqualified name.
 */
#include "game/Project/Pelm/Scripts/Utils/KeepAcrossScenes.h"

#include "engine/scene/Registry.h"

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Utils::KeepAcrossScenes, KeepAcrossScenes);
