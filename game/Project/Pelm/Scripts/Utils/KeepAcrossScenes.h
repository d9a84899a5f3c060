#pragma once
// Keeps its object across scene changes; every object that carries it.

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace Project::Pelm::Scripts::Utils {

class KeepAcrossScenes : public engine::Component {
public:
    void Awake() override { world().DontDestroyOnLoad(gameObject()); }
    static void Describe(engine::TypeBuilder<KeepAcrossScenes>&) {}
};

}  // namespace Project::Pelm::Scripts::Utils
