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
            // Not checked against the build list: a scene may be loaded under another one (tools, tests);
            // a load of a missing index is refused with a message when it is asked for.
            if (s.sceneIndex < 0) {
                why = "sceneIndex must not be negative";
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
