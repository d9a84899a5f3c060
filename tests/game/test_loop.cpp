// The game's whole loop: from the first start, ten levels in a row through the loading screen and the
// real windows, the player claiming the reward each time (and, near defeat, taking the slot for an advert,
// which the development environment grants at once, and taking the power-up each gain level gives),
// reading the first levels' help and closing the rate-us window. The stored level counter, the wallet
// and the gained power-ups end where the wins put them.
#include "game/Project/Vosk/Scripts/PopUps/PowerUps/UnlockPowerUp.h"
#include "game/Project/Vosk/Scripts/PopUps/RateUsPanel.h"
#include "game/Project/Vosk/Scripts/PopUps/StartHelp.h"
#include "test_windows_support.h"

namespace windows_test {
namespace {

class Loop : public WindowsLevel {
protected:
    // A vehicle for the player: the first unmet need, else any vehicle whose way out is clear.
    Vehicle* Choose() {
        if (!ParkingService::Instance->CheckForFreeSlot()) return nullptr;
        if (Vehicle* v = PickByNeed()) return v;
        for (auto& ref : VehicleService::Instance->Vehicles())
            if (Vehicle* v = ref.get(); v && v->CanTakeTap() && !v->BlockerAhead()) return v;
        return nullptr;
    }
    // The window that opened by itself, dismissed as a player would: its button's name, or empty.
    std::string WindowToDismiss() {
        auto open = [](const PopUpWindow* w) { return w && w->Actions() && w->Actions()->state() == PopUpsActions::State::Open; };
        if (open(world().FindObjectOfType<StartHelp>())) return "HelpOk";
        if (open(world().FindObjectOfType<RateUsPanel>())) return "RateClose";
        return "";
    }
    bool LevelReady(int level) {
        return world().activeSceneIndex() == level && GameService::Instance && WinPanel::Instance &&
               FreeSlot::Instance && VehicleService::Instance && !VehicleService::Instance->Vehicles().empty();
    }
};

TEST_F(Loop, TenLevelsInARowThroughTheWindows) {
    engine::Rng::InstallSeed(7);
    game = std::make_unique<GameHarness>(boot_support::Options(R"({"device": {"developmentEnvironment": true}})"));
    int wins = 0, rescues = 0, retries = 0, gifts = 0;
    while (wins < 10) {
        const int level = wins + 1;
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_TRUE(RunUntil([&] { return LevelReady(level); }, 10.0));
        world().RunFor(0.2);
        auto* gs = GameService::Instance.get();
        const double end = Now() + 180.0;
        while (Now() < end) {
            const LevelOutcome o = gs->Outcome();
            if (o == LevelOutcome::Won || o == LevelOutcome::Lost) break;
            if (auto* gift = world().FindObjectOfType<UnlockPowerUp>(); gift && gift->Actions()->state() == PopUpsActions::State::Open) {
                Click("UnlockGet");  // the power-up this level gives
                ++gifts;
            } else if (o == LevelOutcome::NearDefeat && FreeSlot::Instance->IsOpen() &&
                FreeSlot::Instance->Actions()->state() == PopUpsActions::State::Open) {
                Click("FreeSlotAdNearDefeat");
                ++rescues;
            } else if (const std::string button = WindowToDismiss(); !button.empty()) {
                Click(button);
            } else if (!Blocking()) {
                if (Vehicle* v = Choose()) Tap(v);
            }
            world().RunFor(0.2);
        }
        if (gs->Outcome() == LevelOutcome::Lost) {
            ASSERT_TRUE(RunUntil([] { return DefeatPanel::Instance->Actions()->state() == PopUpsActions::State::Open; }, 3.0));
            Click("DefeatRetry");
            ++retries;
            ASSERT_TRUE(RunUntil([&] { return world().activeSceneIndex() == 0; }, 5.0));
            ASSERT_LT(retries, 10) << "the player keeps losing";
            continue;
        }
        ASSERT_EQ(gs->Outcome(), LevelOutcome::Won) << "the level did not end in time";
        ASSERT_TRUE(RunUntil([] { return WinPanel::Instance->Actions()->state() == PopUpsActions::State::Open; }, 3.0));
        const int before = Coins(0);
        Click("WinClaim");
        ASSERT_TRUE(RunUntil([&] { return world().activeSceneIndex() == 0; }, 5.0));
        EXPECT_EQ(Coins(0), before + 20);
        ++wins;
        EXPECT_EQ(world().store().GetInt("LVLPRGRS", 0), wins + 1);
    }
    EXPECT_EQ(world().store().GetInt("LVLPRGRS", 0), 11);
    EXPECT_EQ(Coins(), 200);
    // Sort was given on level 3 and Shuffle on level 4, once each.
    EXPECT_EQ(gifts, 2);
    EXPECT_EQ(world().store().GetInt("IsSortPowerGained", 0), 1);
    EXPECT_EQ(world().store().GetInt("IsShufflePowerGained", 0), 1);
    RecordProperty("rescues", rescues);
    RecordProperty("retries", retries);
    // The eleventh level opens.
    EXPECT_TRUE(RunUntil([&] { return LevelReady(11); }, 10.0));
}

}  // namespace
}  // namespace windows_test
