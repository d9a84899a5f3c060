/*
 * Builds an identifier from the active scene's file name and a fresh GUID, so each call replaces
 * Id with a different one.
 */
#include "game/Project/Pelm/Scripts/Utils/UniqueId.h"

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/core/Guid.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace Project::Pelm::Scripts::Utils {

void UniqueId::Describe(engine::TypeBuilder<UniqueId>& t) { t.Field("Id", &UniqueId::Id); }

void UniqueId::GenerateId() {
    auto path = world().assets().ScenePath(world().activeSceneIndex());
    // A path ending in Harbour.scene gives "Harbour_" plus the GUID; without a path the Id starts
    // with "_".
    const std::string scene = path ? std::filesystem::path(*path).stem().string() : std::string();
    Id = scene + "_" + engine::NewGuid();
}

}  // namespace Project::Pelm::Scripts::Utils

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Utils::UniqueId, UniqueId);
