/*
 * Keeps the player's level counter in the preferences and turns requests for a level into scene
 * loads, one change at a time. LoadLevel and LoadScene drop a request while a change is pending;
 * otherwise they report the level as opened and go through ChangeScene, which records the change
 * and then fades or loads at once. Window moves lead to scene 0, whose screen calls LoadScene to
 * pick the real level from the counter.
 */
#include "game/Project/Vosk/Scripts/SubGameServices/LevelService.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/Registry.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Graphic.h"
#include "game/Project/Vosk/Scripts/Data/StorageKeys.h"
#include "game/Project/Vosk/Scripts/NonGameScripts/SceneTransitionController.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/LevelEvents.h"
#include "game/Project/Vosk/Scripts/SubGameServices/UIService.h"

namespace Project::Vosk::Scripts {
namespace {

// A change is under way from its fade-out until the world has loaded the next scene.
struct PendingChange {
    // Both values must match the current world for a change to count as pending, so a record left
    // by one world does not block another.
    std::uint64_t world = 0;  // the world's id
    std::uint64_t generation = 0;
};
PendingChange gPending;

// Holds at INT_MAX: adding 1 there is signed overflow, which is undefined.
int SaturatingIncrement(int n) { return n == INT_MAX ? INT_MAX : n + 1; }

void SendOpen(int levelNum) {
    if (auto events = LevelEvents::Instance.get()) events->SendOpen(levelNum);
}

// Also handed to the transition controller as a callback, so the world is looked up when the load
// runs, not when it was requested.
void LoadBuildIndex(int index) {
    if (auto* world = engine::World::Current()) world->LoadScene(index);
}

}  // namespace

// Nothing resets gPending: once the world's scene generation moves on, the record stops matching
// and requests are taken again.
bool LevelService::IsChangingScene() {
    const engine::World* world = engine::World::Current();
    return world && gPending.world == world->id() && gPending.generation == world->sceneGeneration();
}

void LevelService::Start() {
    world().haptics().Initialize();
}

int LevelService::GetCurrentLevelNumber() {
    int n = engine::Prefs::GetInt(StorageKeys::LevelProgress, 1);
    return n < 1 ? 1 : n;
}

void LevelService::LevelProgressed() {
    engine::Prefs::SetInt(StorageKeys::LevelProgress, SaturatingIncrement(GetCurrentLevelNumber()));
    engine::Prefs::SetInt(StorageKeys::GiftClaimed, 0);
}

void LevelService::NextLevel() { LoadLoading(); }
void LevelService::RetryLevel() { LoadLoading(); }
void LevelService::ReloadLevel() { LoadLoading(); }

void LevelService::LoadLoading() {
    if (auto controller = SceneTransitionController::Instance.get()) controller->IsFirstPlay = false;
    LoadLevel(LoadingSceneID);
}

// Without a fade image or a controller the scene loads at once.
void LevelService::ChangeScene(engine::Image* backImage, int levelID) {
    engine::World* world = engine::World::Current();
    // Recorded before the fade starts, so a second request made during the fade is already
    // refused.
    gPending = PendingChange{world->id(), world->sceneGeneration()};
    auto controller = SceneTransitionController::Instance.get();
    if (controller && backImage) controller->SceneTransitionDisappearing(*backImage, LoadBuildIndex, levelID);
    else LoadBuildIndex(levelID);
}

void LevelService::LoadLevel(int levelID) {
    if (IsChangingScene()) {
        engine::Log::Warning("a scene change is already under way: level " + std::to_string(levelID) + " dropped");
        return;
    }
    // Scene 0 is no level, so it sends no open event; LoadScene sends one when the level behind it
    // is known.
    if (levelID != LoadingSceneID) SendOpen(levelID);
    auto hud = UIService::Instance.get();
    ChangeScene(hud ? hud->BlackFadeImage() : nullptr, levelID);
}

int LevelService::GetNextLevelNumber() {
    int n = GetCurrentLevelNumber();
    // A counter of 15 returns 15; from 16 on the level is drawn with Range(2, 16), afresh on every
    // call.
    if (n >= StartIndexForRandomise) n = engine::Random::Range(StartIndexForRandomLevel, EndIndexForRandomLevel + 1);
    engine::Log::Info("Next level: " + std::to_string(n));
    CurrentActualLevelNum = n;
    return n;
}

void LevelService::LoadScene(engine::Image& backImage) {
    if (IsChangingScene()) {
        engine::Log::Warning("a scene change is already under way: the loading screen's request is dropped");
        return;
    }
    // Asked once and kept: a second call could draw another level, and the event would then name a
    // different one from the scene loaded.
    int n = GetNextLevelNumber();
    SendOpen(n);
    ChangeScene(&backImage, n);
}

void LevelService::LoadNextLevel() {
    int next = SaturatingIncrement(GetCurrentLevelNumber());
    if (next > StartIndexForRandomise) LoadLevel(engine::Random::Range(StartIndexForRandomLevel, EndIndexForRandomLevel + 1));
    else LoadLevel(next);
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::LevelService, LevelService);
