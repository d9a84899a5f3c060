#include "engine/ui/SceneLoad.h"

#include <string>

#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTweens.h"

namespace engine {

void SceneLoad::Describe(TypeBuilder<SceneLoad>& t) {
    t.Field("sceneIndex", &SceneLoad::sceneIndex)
        .Field("fade", &SceneLoad::fade)
        .Field("fadeSeconds", &SceneLoad::fadeSeconds)
        .Method("Load", &SceneLoad::Load)
        .Validate([](SceneLoad& s, std::string& why) {
            const int count = s.world().sceneCount();
            if (s.sceneIndex < 0 || s.sceneIndex >= count) {
                why = "sceneIndex " + std::to_string(s.sceneIndex) + " is not in the build list (0 to " +
                      std::to_string(count - 1) + ")";
                return false;
            }
            if (!(s.fadeSeconds >= 0.0f)) {
                why = "fadeSeconds must not be negative";
                return false;
            }
            return true;
        });
}

ENGINE_REGISTER_COMPONENT(SceneLoad);

void SceneLoad::Load() {
    if (loading_) return;
    loading_ = true;
    World* target = &world();
    const int index = sceneIndex;
    Image* image = fade.get();
    if (!image) {
        target->LoadScene(index);
        return;
    }
    image->color.a = 0.0f;
    // Owned by the fade image: a scene that goes first takes the load with it.
    tween::Fade(*image, 1.0f, fadeSeconds).OnComplete([target, index] { target->LoadScene(index); });
}

}  // namespace engine
