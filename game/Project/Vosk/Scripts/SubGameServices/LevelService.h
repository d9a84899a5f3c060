#pragma once
// The level counter and the moves between scenes. Every level change from a window passes through the
// loading scene.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Project/Vosk/Scripts/SubGameServices/ShouldShowInter.h"

namespace engine {
class Image;
}

namespace Project::Vosk::Scripts {

class LevelService : public engine::Component {
public:
    // The scene index of the level being played; 0 until the loading screen chooses one.
    static inline int CurrentActualLevelNum = 0;
    // The after-level interstitial rule; there is one from program start.
    static inline std::shared_ptr<Scripts::ShouldShowInter> ShouldShowInter = std::make_shared<Scripts::ShouldShowInter>();

    static constexpr int LoadingSceneID = 0;
    static constexpr int StartIndexForRandomLevel = 2;
    static constexpr int EndIndexForRandomLevel = 15;
    static constexpr int StartIndexForRandomise = 16;

    // The stored counter; a value below 1 (a damaged save) reads as 1.
    static int GetCurrentLevelNumber();
    static void LevelProgressed();
    static void NextLevel();
    static void RetryLevel();
    // The same level again, through the loading screen (the restart window).
    static void ReloadLevel();
    static void LoadLoading();
    static void LoadLevel(int levelID);
    static int GetNextLevelNumber();
    static void LoadScene(engine::Image& backImage);
    static void LoadNextLevel();

    // Whether a scene change is under way (faded out, not yet loaded).
    static bool IsChangingScene();

    // Raised when the player has chosen to leave the level (a skip, a restart), before the change itself,
    // which may wait for a punch or an interstitial: what the scene had still planned for itself (the
    // rate-us window's opening) is dropped on it.
    static inline engine::Event<> LeavingLevel;

    void Start() override;
    static void Describe(engine::TypeBuilder<LevelService>&) {}

private:
    static void ChangeScene(engine::Image* backImage, int levelID);
};

}  // namespace Project::Vosk::Scripts
