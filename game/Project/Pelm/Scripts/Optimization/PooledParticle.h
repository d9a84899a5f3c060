#pragma once
// Tells whoever handed out a pooled particle that its effect has stopped.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Project::Pelm::Scripts::Optimization {

class PooledParticle : public engine::Component {
public:
    engine::Event<engine::GameObject&> OnParticleStopped;

    void Awake() override;
    static void Describe(engine::TypeBuilder<PooledParticle>&) {}

private:
    engine::Subscription _effectStopped;
};

}  // namespace Project::Pelm::Scripts::Optimization
