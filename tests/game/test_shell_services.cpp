// Sound, vibration, effects, the tap-particle pool and the singleton rules.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Render.h"
#include "engine/scene/Template.h"
#include "game/Project/Pelm/Scripts/Optimization/ObjectPool.h"
#include "game/Project/Vosk/Scripts/Data/StorageKeys.h"
#include "game/Project/Vosk/Scripts/NonGameScripts/SingletonScript.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/Singleton.h"
#include "game/Project/Vosk/Scripts/SubGameServices/EffectsService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/VibrationService.h"

using namespace Project::Vosk::Scripts;
using Project::Pelm::Scripts::Optimization::ObjectPool;

namespace {

// Each test gets a new game with level 1 already open, but no step is taken here; a test that
// needs the start steps runs them itself.
struct InLevel : ::testing::Test {
    GameHarness game;
    void SetUp() override { game.OpenLevel(1); }
};

TEST_F(InLevel, SoundsPlayOnlyWhenSwitchedOnAndMusicMutesWithoutStopping) {
    auto& sound = *SoundService::Instance;
    auto& audio = game.world().audio();
    // Drops the sounds recorded while the level opened, so the counts below cover only this test's
    // calls.
    audio.Clear();
    // The scene's settings window has applied the player's preferences (on, on a first run).
    ASSERT_TRUE(sound.IsSoundsOn());
    sound.SetIsSoundsOn(false);
    sound.PlayOneShot(sound.TapSound());
    EXPECT_EQ(audio.Count("tap"), 0u) << "nothing while sounds are off";
    sound.SetIsSoundsOn(true);
    sound.PlayOneShot(sound.TapSound());
    sound.PlayOneShot(nullptr);
    // Of the three calls only the middle one counts: the first came while sounds were off, and the
    // null clip is passed over without a record.
    EXPECT_EQ(audio.Count("tap"), 1u);
    auto* music = game.Find("BackgroundMusic")->GetComponent<engine::AudioSource>();
    ASSERT_TRUE(music->isPlaying());
    sound.MuteBackground(true);
    EXPECT_TRUE(music->mute);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(InLevel, VibrationDurationsAndTheStoredSwitch) {
    auto& haptics = game.world().haptics();
    // Opening a level does not run the start steps, hence 0 here. The first Step brings the count
    // to 1 and the second must leave it there.
    EXPECT_EQ(haptics.initializeCount(), 0) << "not before the level has started";
    game.world().Step();
    EXPECT_EQ(haptics.initializeCount(), 1) << "the level service's start step initialises the haptics";
    game.world().Step();
    EXPECT_EQ(haptics.initializeCount(), 1) << "once per level";
    auto& vibration = *VibrationService::Instance;
    haptics.Clear();
    vibration.VibrationButton();
    vibration.VibrationClickOnCar();
    vibration.VibrationStickmanSit();
    EXPECT_EQ(haptics.vibrations(), (std::vector<int>{30, 60, 30}));
    // The switch is stored before level 2 opens, so that the new level starts with it. Instance is
    // read again because the reference taken in level 1 may not outlive that level.
    game.store().SetInt(StorageKeys::IsVibrationActive, 0);
    game.OpenLevel(2);
    haptics.Clear();
    VibrationService::Instance->VibrationButton();
    EXPECT_TRUE(haptics.vibrations().empty());
}

TEST_F(InLevel, TheFirstEffectsServiceIsKeptAndALaterCopyDestroysItself) {
    auto first = EffectsService::Instance;
    ASSERT_TRUE(first);
    game.OpenLevel(0);  // the loading scene holds another copy
    // The surplus copy needs a step to be gone. The check after it compares identity, so a new
    // service with equal settings would not pass.
    game.world().Step();
    EXPECT_TRUE(EffectsService::Instance.Is(first.get()));
    EXPECT_TRUE(game.log.Contains("Знайдено додатковий екземпляр EffectsManager! Знищення..."));
    EffectsService::PlayEffect(nullptr, {}, engine::kIdentityRotation);
    // The expected text is Ukrainian for "Attempt to play a nonexistent effect!": a null effect is
    // logged and the call returns.
    EXPECT_TRUE(game.log.Contains("Спроба відтворити неіснуючий ефект!"));
}

TEST_F(InLevel, ElevenOverlappingTapParticlesGrowThePoolByOne) {
    auto* pool = game.FindComponent<ObjectPool>();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->PooledCount(), 10u);
    std::vector<engine::GameObject*> out;
    // Ten calls empty the pool, and the eleventh has to create an object, which must be handed out
    // active like the others.
    for (int i = 0; i < 11; ++i) out.push_back(&pool->GetFromPool());
    EXPECT_EQ(pool->PooledCount(), 0u);
    EXPECT_TRUE(out.back()->activeSelf());
    game.world().RunFor(1.0);  // the effects stop, but these were handed out by hand: nobody returns them
    for (auto* go : out) pool->ReturnToPool(*go);
    // The extra object stays in the pool once returned, so the size is now 11 until it is cut down
    // explicitly.
    EXPECT_EQ(pool->PooledCount(), 11u);
    pool->ResizePool(4);
    EXPECT_EQ(pool->PooledCount(), 4u);
    pool->ClearPool();
    EXPECT_EQ(pool->PooledCount(), 0u);
}

// A type used only here gives the template an instance of its own, apart from the game's
// singletons.
class Wallet : public SingletonScript<Wallet> {};

TEST_F(InLevel, SingletonRules) {
    EXPECT_EQ(SingletonScript<Wallet>::Instance(), nullptr);
    // The Ukrainian message says that no Wallet instance was found and that the scene should
    // contain one. One lookup logs it once and gives null.
    EXPECT_EQ(game.log.Count("Інстанція Wallet не була знайдена. Переконайтеся, що об'єкт з цим компонентом є в сцені."), 1u);
    auto& a = game.world().CreateObject("A").AddComponent<Wallet>();
    game.world().CreateObject("B").AddComponent<Wallet>();
    // With two components alive the lookup gives the first one created, and neither is removed.
    EXPECT_EQ(SingletonScript<Wallet>::Instance(), &a);

    // Singleton works differently from the template above: a later copy loses its component in the
    // next step, while its object stays alive.
    auto& keeper = game.world().CreateObject("Keeper").AddComponent<Singleton>();
    auto& copyObject = game.world().CreateObject("Copy");
    copyObject.AddComponent<Singleton>();
    game.world().Step();
    EXPECT_EQ(copyObject.GetComponent<Singleton>(), nullptr) << "a later copy removes only its component";
    EXPECT_TRUE(copyObject.IsAlive());
    // Loading another level separates the two kinds: the keeper survives the change, but both
    // wallets go with their scene.
    game.OpenLevel(2);
    EXPECT_TRUE(Singleton::Instance.Is(&keeper)) << "the first one lives on across scenes";
    EXPECT_EQ(SingletonScript<Wallet>::Instance(), nullptr) << "an unloaded scene's instance counts as missing";
}

}  // namespace
