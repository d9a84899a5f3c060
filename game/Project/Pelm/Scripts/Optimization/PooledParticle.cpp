/*
 * Passes the stop event of a particle effect on as OnParticleStopped, together with the object
 * concerned.
 */
#include "game/Project/Pelm/Scripts/Optimization/PooledParticle.h"

#include "engine/core/GameObject.h"
#include "engine/render/Render.h"
#include "engine/scene/Registry.h"

namespace Project::Pelm::Scripts::Optimization {

void PooledParticle::Awake() {
    // Without an effect on the same object nothing is subscribed, and OnParticleStopped is not
    // raised from here.
    if (auto* effect = GetComponent<engine::ParticleEffect>()) {
        _effectStopped = engine::Subscription(effect->stopped, [this](engine::GameObject& object) {
            if (OnParticleStopped.HasListeners()) OnParticleStopped.Invoke(object);
        });
    }
}

}  // namespace Project::Pelm::Scripts::Optimization

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Optimization::PooledParticle, PooledParticle);
