/*
 * Keeps one effects component across scenes and spawns copies of effect templates. PlayEffect is
 * static and works on the current world, so it does not need Instance; that world must exist when
 * it is called.
 */
#include "game/Project/Vosk/Scripts/SubGameServices/EffectsService.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Template.h"

namespace Project::Vosk::Scripts {

void EffectsService::Describe(engine::TypeBuilder<EffectsService>& t) { t.Field("_hitEffect", &EffectsService::_hitEffect); }

void EffectsService::Awake() {
    if (!Instance) {
        Instance = engine::RefTo(this);
        world().DontDestroyOnLoad(gameObject());
    } else {
        engine::Log::Warning("Знайдено додатковий екземпляр EffectsManager! Знищення...");
        // Removes the whole game object, including its other components, not just this one.
        world().Destroy(gameObject());
    }
}

void EffectsService::PlayEffect(const engine::Template* effect, const engine::Vec3& pos, const engine::Quat& rot) {
    // A missing effect costs only a warning, so callers may pass an unset template.
    if (!effect) {
        engine::Log::Warning("Спроба відтворити неіснуючий ефект!");
        return;
    }
    engine::World::Current()->Instantiate(*effect, pos, rot);
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::EffectsService, EffectsService);
