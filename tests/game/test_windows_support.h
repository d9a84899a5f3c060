#pragma once
// A level scene of the real game with its windows, booted with the test settings (service keys, quick
// adverts), for the tests of the windows, the wallet, the power-ups and the game's loop: taps on interface
// elements through the interface's hit test, the analytics events as Firebase receives them, and the
// scene's input blocker.

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/Haptics.h"
#include "engine/sdk/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/Project/Pelm/Scripts/Ads/AdsService.h"
#include "game/Project/Vosk/Scripts/PopUps/DefeatPanel.h"
#include "game/Project/Vosk/Scripts/PopUps/FreeCoins.h"
#include "game/Project/Vosk/Scripts/PopUps/FreeSlot.h"
#include "game/Project/Vosk/Scripts/PopUps/PopUpsActions.h"
#include "game/Project/Vosk/Scripts/PopUps/WinPanel.h"
#include "game/Project/Vosk/Scripts/SubGameServices/ButtonDisabler.h"
#include "game/Project/Vosk/Scripts/SubGameServices/CoinsService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/CollectibleCoins/QueueCollectionAnimation.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SceneObjectsBlock.h"
#include "test_boot_support.h"
#include "test_puzzle_support.h"

namespace windows_test {

using namespace Project::Vosk::Scripts;
using Project::Pelm::Scripts::Ads::AdsService;
using Project::Pelm::Scripts::Ads::IAdsService;
using puzzle_test::kFrame;
using puzzle_test::Near;

// An advertising service whose rewarded answers the test gives by hand.
struct ScriptedAds : IAdsService, engine::LifelineOwner {
    using IAdsService::ShowRewarded;
    using IAdsService::TryShowInterstitial;
    engine::Event<> ended;
    engine::Event<bool> availability;
    bool available = true;
    std::vector<std::function<void(bool)>> requests;  // every ShowRewarded callback, in order
    int interstitials = 0;

    engine::Event<>& InterstitialEnded() override { return ended; }
    engine::Event<bool>& RewardedAvailabilityChanged() override { return availability; }
    void Initialize() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowInterstitialWithoutCooldown() override {}
    void ForceShowInterstitial() override {}
    bool TryShowInterstitial(std::function<void()> callback) override {
        ++interstitials;
        if (callback) callback();
        return false;
    }
    void ShowRewarded(std::function<void(bool)> callback) override { requests.push_back(std::move(callback)); }
    void OnRewardedAvailabilityChanged(bool value) override { availability.Invoke(value); }
    bool IsRewardedAvailable() override { return available; }
    void EnableInterstitial() override {}
    void DisableInterstitialShowing() override {}
    void SetInterstitialDelay(int) override {}

    // The advert ends (closed early or failed to show) without calling any request back.
    void EndWithoutReward() { RewardedEnded().Invoke(); }
    // Answers request `i` (the last one by default).
    void Answer(bool rewarded, int i = -1) {
        auto& cb = requests.at(static_cast<size_t>(i < 0 ? static_cast<int>(requests.size()) - 1 : i));
        if (cb) cb(rewarded);
    }
    engine::Ref<IAdsService> Ref() { return engine::Ref<IAdsService>(this, lifeline()); }
};

class WindowsLevel : public puzzle_test::PuzzleLevel {
protected:
    // Boots with the test settings merged with `settings` and opens the level scene directly, the stored
    // level counter and the `saved` values set first.
    void OpenLevel(int level, const std::string& settings = "{}", int storedLevel = 1, std::uint64_t seed = 1,
                   const std::map<std::string, int>& saved = {}) {
        game.reset();
        engine::Rng::InstallSeed(seed);
        game = std::make_unique<GameHarness>(boot_support::Options(settings));
        AllRemoteConfigs::IsRemoteApplied = false;
        LevelService::CurrentActualLevelNum = 0;
        world().store().SetInt("LVLPRGRS", storedLevel);
        for (const auto& [key, value] : saved) world().store().SetInt(key, value);
        game->OpenLevel(level);
        SoundService::Instance->SetIsSoundsOn(true);
        world().Step();  // the start step
        CancelHelp();
        world().audio().Clear();
        world().haptics().Clear();
        engine::Journal::Clear();
    }

    engine::GameObject* Object(const std::string& name) {
        engine::GameObject* found = nullptr;
        world().ForEachObject([&](engine::GameObject& o) {
            if (!found && o.name() == name) found = &o;
        });
        EXPECT_NE(found, nullptr) << "no object named " << name;
        return found;
    }
    engine::Button* ButtonOf(const std::string& name) {
        engine::GameObject* go = Object(name);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }
    // A tap on the centre of the named element, through the interface's hit test; one frame.
    void Click(const std::string& name) {
        engine::GameObject* go = Object(name);
        ASSERT_NE(go, nullptr);
        auto* rt = go->GetComponent<engine::RectTransform>();
        ASSERT_NE(rt, nullptr) << name << " is not an interface element";
        world().input().Tap(rt->ScreenRect().center());
        world().Step();
    }
    // The interface element a tap on the named element's centre would reach.
    std::string HitAt(const std::string& name) {
        auto* rt = Object(name)->GetComponent<engine::RectTransform>();
        engine::Graphic* g = world().ui().Raycast(rt->ScreenRect().center());
        return g ? g->gameObject().name() : std::string();
    }
    std::string TextOf(const std::string& name) {
        engine::GameObject* go = Object(name);
        auto* t = go ? go->GetComponentInChildren<engine::Text>(true) : nullptr;
        return t ? t->text : std::string("<none>");
    }
    const engine::Sprite* SpriteOf(const std::string& name) {
        auto* image = Object(name)->GetComponent<engine::Image>();
        return image ? image->sprite : nullptr;
    }
    float ScaleOf(const std::string& name) { return Object(name)->transform().localScale().x; }
    bool Shown(const std::string& name) {
        engine::GameObject* go = Object(name);
        return go && go->activeInHierarchy();
    }

    int Blocks() { return SceneObjectsBlock::Instance->ActiveWindowsAmount(); }
    bool Blocking() { return SceneObjectsBlock::Instance->IsBlocking(); }
    int Coins(int fallback = INT_MIN) { return world().store().GetInt("TotalCoins", fallback); }
    CoinsService* Wallet() { return SingletonScript<CoinsService>::Instance(); }
    std::string WalletText() { return TextOf("Wallet"); }
    AdsService* Ads() { return world().FindObjectOfType<AdsService>(); }
    void WaitForRewarded() {
        ASSERT_TRUE(boot_support::StepUntil(*game, [this] { return Ads()->IsRewardedAvailable(); }));
    }
    void WaitForInterstitial() {
        ASSERT_TRUE(boot_support::StepUntil(*game, [] { return boot_support::Notices("ironSource", "InterstitialReady") > 0; }));
    }
    // The game's events as Firebase receives them (the advert-revenue events left out).
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (auto& e : boot_support::Events("Firebase"))
            if (e.rfind("ad_impression", 0) != 0) out.push_back(e);
        return out;
    }
    static std::string Ev(const std::string& event, const std::string& value) {
        return event + " {\"ButtonName\":\"" + value + "\"}";
    }
    size_t Vibrations() { return world().haptics().vibrations().size(); }

    // Lets the boot's remote-tuning chain finish first, so that it does not replace a record set below.
    void SettleTuning() { RunUntil([] { return AllRemoteConfigs::IsRemoteApplied; }, 3.0); }
    // The currency record with some values changed, as a remote update would replace it.
    void SetCurrency(const std::function<void(CurrencyConfig&)>& change) {
        SettleTuning();
        CurrencyConfig c = *AllRemoteConfigs::Instance->CurrencyConfigValues;
        change(c);
        AllRemoteConfigs::Instance->CurrencyConfigValues = std::make_shared<const CurrencyConfig>(c);
    }
    void SetInter(const std::function<void(InterConfig&)>& change) {
        SettleTuning();
        InterConfig c = *AllRemoteConfigs::Instance->InterConfigValues;
        change(c);
        AllRemoteConfigs::Instance->InterConfigValues = std::make_shared<const InterConfig>(c);
    }

    // Plays the level by PickByNeed until it is won, then waits until the win window has fully opened.
    void WinAndWaitForTheWindow() {
        WinByNeed();
        ASSERT_TRUE(GameService::Instance->IsWon());
        ASSERT_TRUE(RunUntil([] { return WinPanel::Instance->Actions()->state() == PopUpsActions::State::Open; }, 3.0));
    }

    // Near defeat on level 1 (four slots, one locked): the offer opens in its near-defeat form.
    void ReachNearDefeat() {
        FillSlotsUselessly(4);
        ASSERT_TRUE(RunUntil([] { return FreeSlot::Instance->IsOpen(); }, 2.0));
        ASSERT_TRUE(FreeSlot::Instance->IsNearDefeat());
        ASSERT_TRUE(RunUntil([] { return FreeSlot::Instance->Actions()->state() == PopUpsActions::State::Open; }, 1.0));
    }
};

}  // namespace windows_test
