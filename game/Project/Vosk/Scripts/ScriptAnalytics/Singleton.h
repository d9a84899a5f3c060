#pragma once
// Keeps the first object that carries it across scenes; a later copy removes only its own component.

#include "engine/core/Component.h"

namespace Project::Vosk::Scripts {

class Singleton : public engine::Component {
public:
    static inline engine::Ref<Singleton> Instance;

    void Awake() override;
    static void Describe(engine::TypeBuilder<Singleton>&) {}
};

}  // namespace Project::Vosk::Scripts
