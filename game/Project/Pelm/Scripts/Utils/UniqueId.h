#pragma once
// A stable identifier for a scene object, set in the scene; the rewarded gates build their saved keys
// from it, so it must not change between versions of a scene.

#include <string>

#include "engine/core/Component.h"

namespace Project::Pelm::Scripts::Utils {

class UniqueId : public engine::Component {
public:
    std::string Id;

    // The scene's name, "_" and a new GUID: for tools that give new objects their identifier. The game
    // itself never calls it; its identifiers come with the scenes.
    void GenerateId();

    static void Describe(engine::TypeBuilder<UniqueId>& t);
};

}  // namespace Project::Pelm::Scripts::Utils
