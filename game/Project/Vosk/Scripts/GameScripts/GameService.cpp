/*
 * Decides how a level ends from two entry points. CheckGameWin counts its calls up to the lot's
 * vehicle total, then stores the progress and schedules the win sound and panel. CheckIfGameOver
 * waits, tests the slots against the head passenger, and opens the extra-slot offer or goes
 * straight to defeat. The player's answer comes back through the FreeSlot signals bound in Awake:
 * a close leads to GameOverAfterDelay, a watched ad runs the sort effect and returns to play. The
 * private flags carry the state between these steps.
 */
#include "game/Project/Vosk/Scripts/GameScripts/GameService.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/tween/Tween.h"
#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/AllRemoteConfigs.h"
#include "game/Project/Vosk/Scripts/GameScripts/ParkingService.h"
#include "game/Project/Vosk/Scripts/GameScripts/Stickman.h"
#include "game/Project/Vosk/Scripts/GameScripts/StickmanService.h"
#include "game/Project/Vosk/Scripts/GameScripts/Vehicle.h"
#include "game/Project/Vosk/Scripts/GameScripts/VehicleService.h"
#include "game/Project/Vosk/Scripts/PopUps/DefeatPanel.h"
#include "game/Project/Vosk/Scripts/PopUps/FreeSlot.h"
#include "game/Project/Vosk/Scripts/PopUps/PowerUps/PowerUpEffects.h"
#include "game/Project/Vosk/Scripts/PopUps/WinPanel.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/LevelEvents.h"
#include "game/Project/Vosk/Scripts/SubGameServices/LevelService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/UIService.h"

namespace Project::Vosk::Scripts {

const char* ToString(LevelOutcome outcome) {
    switch (outcome) {
        case LevelOutcome::Playing: return "Playing";
        case LevelOutcome::NearDefeat: return "NearDefeat";
        case LevelOutcome::DefeatPending: return "DefeatPending";
        case LevelOutcome::Won: return "Won";
        case LevelOutcome::Lost: return "Lost";
    }
    return "?";
}

void GameService::Describe(engine::TypeBuilder<GameService>& t) {
    t.Field("_effects", &GameService::_effects).Construct(&GameService::Construct);
}

void GameService::Construct(engine::Ref<Pelm::Scripts::Analytics::Services::IAnalyticsService> analyticsService) {
    _analyticsService = std::move(analyticsService);
}

void GameService::Awake() {
    Instance = engine::RefTo(this);
    _closeSubscription = engine::Subscription(FreeSlot::OnClosePressed, [this] { OnClosePressed(); });
    _watchAdSubscription = engine::Subscription(FreeSlot::OnWatchAdPressed, [this] { OnWatchAdPressed(); });
}

void GameService::OnDestroy() {
    // The handlers capture a raw this, so they must be detached before the component goes.
    _closeSubscription.Reset();
    _watchAdSubscription.Reset();
}

void GameService::Start() { world().time().targetFrameRate = TargetFrameRate; }

LevelOutcome GameService::Outcome() const {
    // The order decides when more than one flag is set: Lost outranks Won, and Won outranks a
    // pending defeat.
    if (_gameOver) return LevelOutcome::Lost;
    if (_alreadyCalled) return LevelOutcome::Won;
    if (_defeatPending) return LevelOutcome::DefeatPending;
    if (_nearEndGame) return LevelOutcome::NearDefeat;
    return LevelOutcome::Playing;
}

// --- Win -----------------------------------------------------------------------------------------

void GameService::CheckGameWin() {
    if (_alreadyCalled) return;
    // Each call stands for one finished vehicle. With 12 vehicles the first eleven calls return
    // below and the twelfth goes on; the flag then turns further calls away.
    ++_winCount;
    auto lot = VehicleService::Instance.get();
    if (!lot || _winCount != lot->TotalVehicles()) return;
    _alreadyCalled = true;

    // Read before LevelProgressed, so the reports below name the level just won whatever that call
    // does to the stored progress.
    const int level = LevelService::GetCurrentLevelNumber();
    // Stored before anything is reported: a run killed in between keeps the win.
    LevelService::LevelProgressed();
    if (auto events = LevelEvents::Instance.get()) events->SendCompleted(level);
    if (auto analytics = _analyticsService.get()) {
        if (level == 2) analytics->LogSingleEvent("Level_2_completed");
        if (level == 4) analytics->LogSingleEvent("Level_4_completed");
    }
    if (auto hud = UIService::Instance.get()) {
        hud->SetCoinsAfterLevel(AllRemoteConfigs::Currency(&CurrencyConfig::WinRewardAmount));
        hud->SetStarsAfterLevel(3);
    }
    engine::DelayedCall(lifeline(), WinDelay, [] { SoundService::PlayShared(&SoundService::Win); });
    // Counted from now, not from the sound. The panel is looked up when the call fires, so one
    // that is gone by then is skipped.
    engine::DelayedCall(lifeline(), WinPanelDelay, [] {
        if (auto panel = WinPanel::Instance.get()) panel->OpenWindow();
    });
    engine::Log::Info("<color=Green>Успіх: гра виграна</color>");
}

// --- Near defeat and defeat ----------------------------------------------------------------------

engine::Routine GameService::CheckIfGameOver() {
    // The component may be destroyed during a wait, so members are touched only after this
    // reference has been tested again.
    auto self = engine::RefTo(this);
    co_await engine::WaitForSeconds{GameOverCheckDelay};
    if (!self) co_return;
    // Near defeat needs both conditions. With every slot taken but a red vehicle parked for a red
    // head passenger, play goes on.
    if (!CheckIfSlotFull() || IfSameColorVehicleParked()) co_return;
    auto parking = ParkingService::Instance.get();
    ParkingSlots* slot = parking ? parking->CheckForFreeAdSlot() : nullptr;
    // Must be set before the offer opens or OnClosePressed is called, since both answer handlers
    // return at once while it is false.
    _nearEndGame = true;
    auto offer = FreeSlot::Instance.get();
    if (slot && offer) {
        offer->OpenWindow(slot, true);
        // Cleared for each offer: an earlier answer leaves it true, and the wait below would end
        // at once.
        _playerMadeChoice = false;
        auto chosen = [self] { return !self || self->_playerMadeChoice; };
        co_await engine::WaitUntil(chosen);
        co_return;
    }
    if (slot) engine::Log::Warning("no extra-slot offer in the scene: the level is lost");
    // With no locked slot left, or no offer to show, the level takes the same path as a refusal.
    OnClosePressed();
}

void GameService::OnClosePressed() {
    // The same window also opens from a tap on a locked slot; without this test a close signal
    // raised then would start the defeat.
    if (!_nearEndGame) return;
    _playerMadeChoice = true;
    _nearEndGame = false;
    // Covers the 0.4 seconds until _gameOver is set; ParkingSlots::OnTap refuses taps during that
    // time.
    _defeatPending = true;
    StartRoutine(GameOverAfterDelay());
}

void GameService::OnWatchAdPressed() {
    if (!_nearEndGame) return;
    if (auto effects = _effects.get()) effects->SortPlayersPowerUp();
    _playerMadeChoice = true;
    _nearEndGame = false;
}

engine::Routine GameService::GameOverAfterDelay() {
    auto self = engine::RefTo(this);
    co_await engine::WaitForSeconds{ExtraTimeAfterClose};
    if (!self) co_return;
    _gameOver = true;
    _defeatPending = false;
    SoundService::PlayShared(&SoundService::Fail);
    if (auto panel = DefeatPanel::Instance.get()) panel->OpenWindow();
    engine::Log::Info("<color=red>Попередження: гра закінчена</color>");
}

bool GameService::CheckIfSlotFull() const {
    auto parking = ParkingService::Instance.get();
    if (!parking) return false;
    const int parked = static_cast<int>(parking->ParkedVehicles().size());
    const int active = static_cast<int>(parking->Slots().size());
    if (parked == active - SlotWarningThreshold)
        engine::Log::Info("<color=yellow>Попередження: залишився лише один слот</color>");
    // Counts vehicles that stand parked, so a slot only reserved by a driving vehicle does not
    // make the lot full. With 5 active slots the notice above comes at 4 parked, and this is true
    // at 5.
    return parked == active;
}

bool GameService::IfSameColorVehicleParked() const {
    auto parking = ParkingService::Instance.get();
    // True means "no reason to end the level", so it is also the answer when there is no lot or
    // nothing is parked.
    if (!parking || parking->ParkedVehicles().empty()) return true;
    auto queue = StickmanService::Instance.get();
    const Stickman* head = queue && !queue->ActivePlayerList().empty() ? queue->ActivePlayerList().front().get() : nullptr;
    // With nobody at the head there is nothing to wait for a vehicle for.
    if (!head) return true;
    return std::any_of(parking->ParkedVehicles().begin(), parking->ParkedVehicles().end(),
                       [&](const engine::Ref<Vehicle>& v) { return v && v->VehicleColor() == head->Color(); });
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::GameService, GameService);
