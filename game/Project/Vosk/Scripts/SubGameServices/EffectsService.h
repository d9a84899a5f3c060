#pragma once
// Visual effects; one service for the whole run (the first one kept across scenes).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Template;
}

namespace Project::Vosk::Scripts {

class EffectsService : public engine::Component {
public:
    static inline engine::Ref<EffectsService> Instance;

    const engine::Template* HitEffect() const { return _hitEffect; }

    // A copy of the effect at the point; the copy removes itself when it ends.
    static void PlayEffect(const engine::Template* effect, const engine::Vec3& pos, const engine::Quat& rot);

    void Awake() override;
    static void Describe(engine::TypeBuilder<EffectsService>& t);

private:
    const engine::Template* _hitEffect = nullptr;
};

}  // namespace Project::Vosk::Scripts
