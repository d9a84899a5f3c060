/*
 * Counts the requests to block input and shows or hides one object to match. The count belongs to
 * the component and starts again at zero when it wakes.
 */
#include "game/Project/Vosk/Scripts/SubGameServices/SceneObjectsBlock.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Registry.h"

namespace Project::Vosk::Scripts {

void SceneObjectsBlock::Describe(engine::TypeBuilder<SceneObjectsBlock>& t) { t.Field("_block", &SceneObjectsBlock::_block); }

void SceneObjectsBlock::Awake() {
    Instance = engine::RefTo(this);
    _activeWindowsAmount = 0;
    // Leaves the blocker hidden with nothing held, whatever the scene file says.
    ToggleBlock(true);
    // A release at zero returns early, so the request before it is needed: the count goes to 1,
    // then back to 0, and that step hides the blocker.
    ToggleBlock(false);
}

bool SceneObjectsBlock::IsBlocking() const {
    auto* block = _block.get();
    return block && block->activeSelf();
}

void SceneObjectsBlock::ToggleBlock(bool shouldActivate) {
    if (shouldActivate) {
        if (auto* block = _block.get()) block->SetActive(true);
        ++_activeWindowsAmount;
        return;
    }
    // Keeps the count from going negative; at -1, the next open and close would go to 0 and back
    // to -1, and the blocker would stay visible.
    if (_activeWindowsAmount <= 0) return;
    // With two windows open, the first close leaves 1 and the blocker stays; the second reaches 0
    // and hides it.
    if (--_activeWindowsAmount == 0)
        if (auto* block = _block.get()) block->SetActive(false);
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::SceneObjectsBlock, SceneObjectsBlock);
