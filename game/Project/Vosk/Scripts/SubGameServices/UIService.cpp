/*
 * Fills the level screen at three moments: Awake publishes the instance and starts the fade
 * through the transition controller, Start writes the level number, and the two setters write the
 * results when called. Each reference is checked before use, so a scene may leave a text or image
 * unassigned.
 */
#include "game/Project/Vosk/Scripts/SubGameServices/UIService.h"

#include <string>

#include "engine/scene/Registry.h"
#include "engine/ui/Graphic.h"
#include "game/Project/Vosk/Scripts/NonGameScripts/SceneTransitionController.h"
#include "game/Project/Vosk/Scripts/SubGameServices/LevelService.h"

namespace Project::Vosk::Scripts {

void UIService::Describe(engine::TypeBuilder<UIService>& t) {
    t.Field("_levelText", &UIService::_levelText)
        .Field("_coinsAfterLevel", &UIService::_coinsAfterLevel)
        .Field("_starsAfterLevel", &UIService::_starsAfterLevel)
        .Field("_yellowStar", &UIService::_yellowStar)
        .Field("_grayStar", &UIService::_grayStar)
        .Field("_blackFadeImage", &UIService::_blackFadeImage);
}

void UIService::Awake() {
    Instance = engine::RefTo(this);
    auto controller = SceneTransitionController::Instance.get();
    // The controller takes the image by reference, hence both checks; without either one, the
    // scene simply starts with no fade.
    if (controller && _blackFadeImage) controller->SceneTransitionAppearing(*_blackFadeImage);
}

void UIService::Start() {
    if (auto text = _levelText.get()) text->text = "Level " + std::to_string(LevelService::GetCurrentLevelNumber());
}

void UIService::SetCoinsAfterLevel(int coinsAmount) {
    if (auto text = _coinsAfterLevel.get()) text->text = std::to_string(coinsAmount);
}

void UIService::SetStarsAfterLevel(int starsAmount) {
    // With three images and 2 stars, indexes 0 and 1 turn yellow and 2 turns gray. Zero or less
    // grays them all, and extra stars are ignored.
    for (size_t i = 0; i < _starsAfterLevel.size(); ++i)
        if (auto star = _starsAfterLevel[i].get()) star->sprite = static_cast<int>(i) < starsAmount ? _yellowStar : _grayStar;
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::UIService, UIService);
