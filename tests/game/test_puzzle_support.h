#pragma once
// A level scene of the real game, with sounds on, a repeatable colouring and mixing, and helpers to tap
// vehicles, colour the queue and wait on the deterministic clock.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/ui/Graphic.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"
#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/AllRemoteConfigs.h"
#include "game/Project/Vosk/Scripts/GameScripts/EventService.h"
#include "game/Project/Vosk/Scripts/GameScripts/GameService.h"
#include "game/Project/Vosk/Scripts/GameScripts/Garage.h"
#include "game/Project/Vosk/Scripts/GameScripts/ParkingService.h"
#include "game/Project/Vosk/Scripts/GameScripts/ParkingSlots.h"
#include "game/Project/Vosk/Scripts/GameScripts/Stickman.h"
#include "game/Project/Vosk/Scripts/GameScripts/StickmanService.h"
#include "game/Project/Vosk/Scripts/GameScripts/Vehicle.h"
#include "game/Project/Vosk/Scripts/GameScripts/VehicleService.h"
#include "game/Project/Vosk/Scripts/PopUps/DefeatPanel.h"
#include "game/Project/Vosk/Scripts/PopUps/FreeSlot.h"
#include "game/Project/Vosk/Scripts/PopUps/PowerUps/PowerUpEffects.h"
#include "game/Project/Vosk/Scripts/PopUps/StartHelp.h"
#include "game/Project/Vosk/Scripts/PopUps/WinPanel.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/LevelEvents.h"
#include "game/Project/Vosk/Scripts/SubGameServices/LevelService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"

namespace puzzle_test {

using namespace Project::Vosk::Scripts;
using engine::Vec3;

constexpr double kFrame = 1.0 / 150.0;

// Records what the level reports, standing in for the analytics fan-out.
struct RecordingAnalytics : Project::Pelm::Scripts::Analytics::Services::IAnalyticsService, engine::LifelineOwner {
    std::vector<std::string> events;
    std::function<void(const std::string&)> onEvent;  // runs as each event arrives, when set
    void Record(std::string e) {
        events.push_back(std::move(e));
        if (onEvent) onEvent(events.back());
    }
    void LogSingleEvent(const std::string& eventName) override { Record(eventName); }
    void LogParametrisedEvent(const std::string& eventName, const std::string& parameterName,
                              const std::string& parameterValue) override {
        Record(eventName + ":" + parameterName + "=" + parameterValue);
    }
    void LogMultipleParametrisedEvent(const std::string& eventName, const Project::Pelm::Scripts::Analytics::EventProps&) override {
        Record(eventName);
    }
};

class PuzzleLevel : public ::testing::Test {
protected:
    void TearDown() override {
        game.reset();
        engine::Rng::ClearSeed();
    }

    // Boots the game and opens a level scene; the seed makes its colouring and mixing repeatable.
    // With `remoteTuning` the per-level tuning lists apply, as once the remote values are active.
    void Open(int level, std::uint64_t seed = 1, bool remoteTuning = false) {
        game.reset();  // one world at a time: scene-wide instances are per run
        engine::Rng::InstallSeed(seed);
        game = std::make_unique<GameHarness>();
        AllRemoteConfigs::IsRemoteApplied = remoteTuning;
        LevelService::CurrentActualLevelNum = remoteTuning ? level : 0;
        game->OpenLevel(level);
        SoundService::Instance->SetIsSoundsOn(true);
        world().audio().Clear();
        analytics = std::make_shared<RecordingAnalytics>();
        engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService> ref(analytics.get(), analytics->lifeline());
        GameService::Instance->Construct(ref);
        if (auto events = LevelEvents::Instance.get()) events->Construct(ref);
        world().Step();  // the start step
        CancelHelp();
    }

    engine::World& world() { return game->world(); }
    // The first levels' help window would open over the level a second in; tests of other things
    // dismiss it before it does.
    void CancelHelp() {
        for (StartHelp* help : world().FindObjectsOfType<StartHelp>(true)) help->CancelInvoke();
    }
    double Now() { return world().time().time; }
    double RealNow() { return world().time().unscaledTime; }

    Vehicle* V(int k) {
        engine::GameObject* go = nullptr;
        world().ForEachObject([&](engine::GameObject& o) {
            if (!go && o.name() == "Vehicle " + std::to_string(k)) go = &o;
        });
        EXPECT_NE(go, nullptr) << "no Vehicle " << k;
        return go ? go->GetComponent<Vehicle>() : nullptr;
    }
    ParkingSlots* Slot(int k) { return ParkingService::Instance->AllSlots()[static_cast<size_t>(k - 1)].get(); }

    // Taps through the camera; the tap is taken in the next frame's input step.
    void Tap(Vehicle* v) { ASSERT_TRUE(world().input().TapObject(v->gameObject())); }
    void Tap(ParkingSlots* s) { ASSERT_TRUE(world().input().TapObject(s->gameObject())); }
    void TapAndStep(Vehicle* v) {
        Tap(v);
        world().Step();
    }

    bool RunUntil(const std::function<bool()>& condition, double maxSeconds = 10.0) {
        return world().RunUntil(condition, maxSeconds);
    }
    // Game seconds from now until the condition holds (negative when it never does).
    double TimeUntil(const std::function<bool()>& condition, double maxSeconds = 10.0) {
        const double start = Now();
        return RunUntil(condition, maxSeconds) ? Now() - start : -1.0;
    }

    size_t Plays(const std::string& clip) { return world().audio().Count(clip); }
    std::vector<engine::AudioPlay> PlaysOf(const std::string& clip) {
        std::vector<engine::AudioPlay> out;
        for (auto& p : world().audio().plays())
            if (p.clip == clip) out.push_back(p);
        return out;
    }

    // Every vehicle of the lot, garage queues included, in lot order.
    std::vector<Vehicle*> AllVehicles() {
        std::vector<Vehicle*> out;
        for (int k = 1;; ++k) {
            engine::GameObject* go = nullptr;
            world().ForEachObject([&](engine::GameObject& o) {
                if (!go && o.name() == "Vehicle " + std::to_string(k)) go = &o;
            });
            if (!go) return out;
            out.push_back(go->GetComponent<Vehicle>());
        }
    }
    void PaintVehicles(ColorEnum c) {
        for (Vehicle* v : AllVehicles()) v->ChangeColor(c);
    }
    // Recolours the passengers in queue order; the last colour given goes on for the rest.
    void PaintQueue(const std::vector<ColorEnum>& colors) {
        auto& players = StickmanService::Instance->PlayersInScene();
        for (size_t i = 0; i < players.size(); ++i)
            if (auto* s = players[i].get()) s->ChangeColor(colors[std::min(i, colors.size() - 1)]);
    }
    Stickman* Head() {
        auto& q = StickmanService::Instance->ActivePlayerList();
        return q.empty() ? nullptr : q.front().get();
    }
    int OccupiedSlots() {
        int n = 0;
        for (auto& s : ParkingService::Instance->AllSlots())
            if (s->IsOccupied) ++n;
        return n;
    }
    bool ParkedNow(Vehicle* v) { return v->State() == VehicleState::Parked; }
    // Parks `count` vehicles that nobody in the queue wants: every vehicle blue, every passenger red.
    void FillSlotsUselessly(int count) {
        PaintVehicles(ColorEnum::Blue);
        PaintQueue({ColorEnum::Red});
        for (int parked = 0; parked < count; ++parked) {
            Vehicle* pick = nullptr;
            for (auto& v : VehicleService::Instance->Vehicles())
                if (v && v->CanTakeTap() && !v->BlockerAhead()) {
                    pick = v.get();
                    break;
                }
            ASSERT_NE(pick, nullptr);
            TapAndStep(pick);
            ASSERT_TRUE(RunUntil([&] { return !Vehicle::IsMovingStraight; }));
        }
        ASSERT_TRUE(RunUntil([&] { return static_cast<int>(ParkingService::Instance->ParkedVehicles().size()) == count; }));
    }

    // Plays the level by a simple rule: find the first passenger whose colour no parked or incoming
    // vehicle has a seat for, and tap a vehicle of that colour (or what blocks it). Returns the outcome
    // once the level has ended or the time is up; near defeat is refused.
    LevelOutcome PlayGreedily(double maxSeconds = 120.0) {
        const double end = Now() + maxSeconds;
        while (Now() < end) {
            LevelOutcome o = GameService::Instance->Outcome();
            if (o == LevelOutcome::Won || o == LevelOutcome::Lost) return o;
            if (o == LevelOutcome::NearDefeat) {
                if (auto offer = FreeSlot::Instance.get(); offer && offer->IsOpen()) offer->Close();
            } else if (ParkingService::Instance->CheckForFreeSlot()) {
                if (Vehicle* v = PickByNeed()) Tap(v);
            }
            world().RunFor(0.2);
        }
        return GameService::Instance->Outcome();
    }

    // Plays by PickByNeed until the level is won; a loss fails the test.
    void WinByNeed(double maxSeconds = 60.0) {
        auto* gs = GameService::Instance.get();
        const double end = Now() + maxSeconds;
        while (!gs->IsWon() && Now() < end) {
            if (Vehicle* v = ParkingService::Instance->CheckForFreeSlot() ? PickByNeed() : nullptr) Tap(v);
            world().RunFor(0.1);
            ASSERT_NE(gs->Outcome(), LevelOutcome::Lost);
        }
        ASSERT_TRUE(gs->IsWon());
    }

    Vehicle* PickByNeed() {
        std::map<ColorEnum, int> covered;
        for (auto& v : ParkingService::Instance->ParkedVehicles())
            if (v) covered[v->VehicleColor()] += v->FreeSeats();
        for (Vehicle* v : AllVehicles())
            if (v->State() == VehicleState::DrivingStraight || v->State() == VehicleState::OnRoute)
                covered[v->VehicleColor()] += v->SeatCount();
        for (ColorEnum c : StickmanService::Instance->QueueColors()) {
            if (covered[c] > 0) {
                --covered[c];
                continue;
            }
            // The first unmet need: a vehicle of that colour, or the first vehicle in its way.
            for (auto& ref : VehicleService::Instance->Vehicles()) {
                Vehicle* v = ref.get();
                if (!v || v->VehicleColor() != c) continue;
                if (v->State() == VehicleState::InGarage && v->GetGarage() && !v->GetGarage()->Obstacles().empty())
                    v = v->GetGarage()->Obstacles().front().get();  // let the garage release it
                if (!v || v->State() != VehicleState::Standing) continue;
                for (int hops = 0; v && hops < 32; ++hops) {
                    Vehicle* blocker = v->BlockerAhead();
                    if (!blocker) return v->CanTakeTap() ? v : nullptr;
                    v = blocker;
                }
            }
            return nullptr;
        }
        return nullptr;
    }

    std::unique_ptr<GameHarness> game;
    std::shared_ptr<RecordingAnalytics> analytics;
};

inline bool Near(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }

}  // namespace puzzle_test
