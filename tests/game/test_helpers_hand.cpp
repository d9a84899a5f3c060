// The tutorial hand: its visit order and texts on level 1 through real taps (ignored taps do not count;
// bumps and taps with no free slot do), a hand without points, and its flip-book, with the frames and
// durations that play nothing.
#include <cmath>
#include <limits>

#include "engine/assets/Assets.h"
#include "game/Project/Vosk/Scripts/Helpers/HelperService.h"
#include "test_helpers_support.h"
#include "test_puzzle_support.h"

namespace {

using namespace puzzle_test;
using helpers_test::ComponentOf;
using helpers_test::json;

constexpr const char* kFirstText = "Tap a vehicle whose way out is clear";
constexpr const char* kCarText = "Its way is free now: tap it";
constexpr const char* kBusText = "Passengers board vehicles of their colour";
constexpr const char* kVanText = "Full vehicles drive away. Empty the lot to win!";

engine::GameObject* Named(engine::World& world, const std::string& name) {
    engine::GameObject* found = nullptr;
    world.ForEachObject([&](engine::GameObject& o) {
        if (!found && o.name() == name) found = &o;
    });
    EXPECT_NE(found, nullptr) << "no object named " << name;
    return found;
}

std::string InfoText(engine::World& world) {
    return Named(world, "TutorialInfo")->GetComponentInChildren<engine::Text>(true)->text;
}

float Flat(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class TutorialHand : public PuzzleLevel {
protected:
    engine::GameObject* Hand() { return Named(world(), "TutorialHand"); }
    Vec3 Point(int k) { return Named(world(), "TutorialPoint " + std::to_string(k))->transform().position(); }
    // The vehicle a point stands over.
    Vehicle* Under(const Vec3& point) {
        Vehicle* best = nullptr;
        for (Vehicle* v : AllVehicles())
            if (!best || Flat(v->transform().position(), point) < Flat(best->transform().position(), point)) best = v;
        EXPECT_LT(Flat(best->transform().position(), point), 0.01f);
        return best;
    }
    int Count() { return HelperService::Instance->Count(); }
    void WaitForTheLock() { ASSERT_TRUE(RunUntil([] { return !Vehicle::IsMovingStraight; })); }
};

TEST_F(TutorialHand, VisitsItsPointsWithItsTextsAndHidesAfterTheLast) {
    Open(1);
    ASSERT_TRUE(HelperService::Instance);
    EXPECT_EQ(InfoText(world()), kFirstText);
    world().RunFor(HelperService::MoveSeconds);
    EXPECT_LT(glm::distance(Hand()->transform().position(), Point(1)), 1e-4f);

    struct Step {
        int point;              // the vehicle to tap stands under this point
        const char* text;       // shown after the tap
        int nextPoint;          // where the hand goes, 0: hidden
    };
    const Step steps[] = {{1, kCarText, 2}, {2, kBusText, 3}, {3, kVanText, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        Vehicle* v = Under(Point(s.point));
        // Each pointed vehicle can go when its turn comes: the second one was freed by the first.
        EXPECT_EQ(v->BlockerAhead(), nullptr);
        TapAndStep(v);
        EXPECT_EQ(Count(), s.point);
        EXPECT_EQ(InfoText(world()), s.text);
        // Ignored while that vehicle drives out: the hand does not move on.
        ASSERT_TRUE(Vehicle::IsMovingStraight);
        TapAndStep(V(3));
        EXPECT_EQ(Count(), s.point);
        world().RunFor(HelperService::MoveSeconds);
        if (s.nextPoint) {
            EXPECT_LT(glm::distance(Hand()->transform().position(), Point(s.nextPoint)), 1e-4f);
        }
        EXPECT_EQ(Hand()->activeSelf(), s.nextPoint != 0);
        WaitForTheLock();
    }
    // A fourth tap counts and changes nothing that shows.
    Vehicle* more = nullptr;
    for (Vehicle* v : AllVehicles())
        if (v->CanTakeTap() && !v->BlockerAhead()) more = v;
    ASSERT_NE(more, nullptr);
    TapAndStep(more);
    EXPECT_EQ(Count(), 4);
    EXPECT_FALSE(Hand()->activeSelf());
    EXPECT_EQ(InfoText(world()), kVanText);
}

TEST_F(TutorialHand, BumpsAndTapsWithNoFreeSlotCount) {
    Open(1);
    // The second point's vehicle is stuck behind the first's at the start: the tap bumps, and counts.
    Vehicle* stuck = Under(Point(2));
    ASSERT_NE(stuck->BlockerAhead(), nullptr);
    TapAndStep(stuck);
    EXPECT_EQ(stuck->State(), VehicleState::Lurching);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(InfoText(world()), kCarText);
    WaitForTheLock();
    ASSERT_TRUE(RunUntil([&] { return stuck->State() == VehicleState::Standing; }));

    FillSlotsUselessly(4);
    EXPECT_EQ(Count(), 5);
    Vehicle* more = nullptr;
    for (Vehicle* v : AllVehicles())
        if (v->CanTakeTap() && !v->BlockerAhead()) more = v;
    ASSERT_NE(more, nullptr);
    TapAndStep(more);
    EXPECT_TRUE(engine::Log::Contains("Всі слоти заповнені"));
    EXPECT_EQ(more->State(), VehicleState::Standing);
    EXPECT_EQ(Count(), 6);
}

TEST(TutorialHandScene, LevelsWithoutAHandLeaveTheInstanceEmpty) {
    GameHarness game;
    game.OpenLevel(1);
    ASSERT_TRUE(HelperService::Instance);
    game.OpenLevel(3);
    EXPECT_FALSE(HelperService::Instance);
    game.world().Step();
}

// Level 1 with its hand changed, in a plain world.
std::unique_ptr<engine::World> LoadHand(helpers_test::ScratchAssets& assets, const std::function<void(json&)>& change) {
    assets.UseScene("scenes/level01.json", [&](json& scene) { change(ComponentOf(scene, "tutorial", "HelperService")); });
    return assets.Load();
}

TEST(TutorialHandScene, AHandWithoutPointsStaysWhereItIsAndTheFirstTapHidesIt) {
    helpers_test::ScratchAssets assets;
    auto world = LoadHand(assets, [](json& hand) { hand["_points"] = json::array(); });
    engine::GameObject* hand = Named(*world, "TutorialHand");
    const Vec3 placed = hand->transform().position();
    world->RunFor(1.0);
    EXPECT_EQ(hand->transform().position(), placed);
    HelperService::Instance->MoveHand();
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_EQ(InfoText(*world), kCarText);
    world->RunFor(1.0);
    EXPECT_EQ(hand->transform().position(), placed);
}

TEST(TutorialHandScene, TheFlipBookPlaysItsFramesInTurnOrNothingAtAll) {
    struct Row {
        const char* what;
        json frames;
        double duration;
        std::vector<std::string> shown;  // the pictures in the order they show; empty: none ever
        int framesEach;                  // frames of 1/150 s each picture holds
    };
    const json four = {"tutorial_hand_0", "tutorial_hand_1", "tutorial_hand_2", "tutorial_hand_3"};
    const std::vector<Row> rows = {
        {"four frames in 0.8 s", four, 0.8,
         {"tutorial_hand_0", "tutorial_hand_1", "tutorial_hand_2", "tutorial_hand_3", "tutorial_hand_0"}, 30},
        {"one frame", {"tutorial_hand_2"}, 0.5, {"tutorial_hand_2"}, 0},
        {"no frames", json::array(), 0.8, {}, 0},
        {"a cycle of no length", four, 0.0, {}, 0},
        {"a negative cycle", four, -1.0, {}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        helpers_test::ScratchAssets assets;
        assets.UseScene("scenes/level01.json", [&](json& scene) {
            json& hand = ComponentOf(scene, "tutorial", "HelperService");
            hand["_frames"] = r.frames;
            hand["_animationDuration"] = r.duration;
            // A picture no frame has, to see whether the flip-book ever changes it.
            ComponentOf(scene, "handImage", "Image")["sprite"] = "circle";
        });
        auto world = assets.Load();  // its first update only fills the timer
        auto* image = Named(*world, "HandImage")->GetComponent<engine::Image>();
        EXPECT_EQ(image->sprite->name, "circle");
        std::vector<std::string> shown;
        std::vector<int> held;
        for (int i = 0; i < 150 * 2; ++i) {
            world->Step();
            const std::string name = image->sprite->name;
            ASSERT_GE(HelperService::Instance->CurrentFrame(), 0);
            ASSERT_LT(HelperService::Instance->CurrentFrame(), std::max<int>(1, static_cast<int>(r.frames.size())));
            if (shown.empty() || shown.back() != name) {
                shown.push_back(name);
                held.push_back(0);
            }
            ++held.back();
        }
        if (r.shown.empty()) {
            EXPECT_EQ(shown, std::vector<std::string>{"circle"});
            continue;
        }
        ASSERT_GE(shown.size(), r.shown.size());
        EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + static_cast<long>(r.shown.size())), r.shown);
        // Whole pictures in between (the first and last runs are cut by the test's window).
        for (size_t k = 1; r.framesEach && k + 1 < held.size(); ++k) EXPECT_NEAR(held[k], r.framesEach, 1) << k;
    }
}

}  // namespace
