#pragma once
// Loads a scene by build index from a scene call (a button's onClick), after fading an image in to full
// alpha over fadeSeconds of game time, the way the game's own scene changes look:
//   {"type": "SceneLoad", "id": "toMap", "sceneIndex": 17, "fade": "@fadeImage", "fadeSeconds": 0.1}
//   {"type": "Button", "onClick": [{"target": "@toMap", "method": "Load"}]}
// An index the build list lacks is refused, with a message, when the load is asked for.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Image;
template <class T>
class TypeBuilder;

class SceneLoad final : public Component {
public:
    int sceneIndex = 0;
    Ref<Image> fade;  // empty: the scene loads at the end of the frame, without a fade
    float fadeSeconds = 0.1f;

    // One load per scene: a call while one is under way does nothing.
    void Load();
    bool isLoading() const { return loading_; }

    static void Describe(TypeBuilder<SceneLoad>& t);

private:
    bool loading_ = false;
};

}  // namespace engine
