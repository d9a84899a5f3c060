/*
 * Lets the first component to wake claim Instance and keep its game object across scene loads.
 */
#include "game/Project/Vosk/Scripts/ScriptAnalytics/Singleton.h"

#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace Project::Vosk::Scripts {

void Singleton::Awake() {
    if (Instance) {
        world().Destroy(*this);
        // Without this return the later copy would go on to take over Instance.
        return;
    }
    Instance = engine::RefTo(this);
    world().DontDestroyOnLoad(gameObject());
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::Singleton, Singleton);
