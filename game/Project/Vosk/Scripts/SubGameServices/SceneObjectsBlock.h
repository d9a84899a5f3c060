#pragma once
// The scene's input blocker: a full-screen interface element under the open windows and above the level
// screen's controls. Every open window holds one request; the blocker shows while any request is held.

#include "engine/core/Component.h"

namespace Project::Vosk::Scripts {

class SceneObjectsBlock : public engine::Component {
public:
    // The last one created wins.
    static inline engine::Ref<SceneObjectsBlock> Instance;

    // true: show the blocker and hold one more request; false: give one back, hiding the blocker when the
    // last one goes. A release with nothing held changes nothing.
    void ToggleBlock(bool shouldActivate);

    int ActiveWindowsAmount() const { return _activeWindowsAmount; }
    bool IsBlocking() const;

    void Awake() override;
    static void Describe(engine::TypeBuilder<SceneObjectsBlock>& t);

private:
    engine::Ref<engine::GameObject> _block;
    int _activeWindowsAmount = 0;
};

}  // namespace Project::Vosk::Scripts
