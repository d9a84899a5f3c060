// The lot: colouring by difficulty (phases and invariants, with an injected generator), the difficulty
// lookup, and the garages' release.
#include "test_puzzle_support.h"

namespace puzzle_test {
namespace {

TEST(Colouring, PhaseSizesFollowTheDifficultyTable) {
    struct Case {
        int n, difficulty, two, three, four, changes;
    };
    for (const Case& c : {Case{10, 3, 1, 4, 5, 3}, Case{10, 1, 2, 8, 0, 2}, Case{7, 6, 1, 2, 4, 5},
                          Case{9, 2, 3, 3, 3, 3}, Case{10, 7, 1, 4, 5, 3}, Case{10, -1, 1, 4, 5, 3},
                          Case{0, 4, 0, 0, 0, 4}}) {
        auto s = VehicleService::ComputePhaseSizes(c.n, c.difficulty);
        EXPECT_EQ(s.two, c.two) << c.n << "/" << c.difficulty;
        EXPECT_EQ(s.three, c.three) << c.n << "/" << c.difficulty;
        EXPECT_EQ(s.four, c.four) << c.n << "/" << c.difficulty;
        EXPECT_EQ(s.changes, c.changes);
    }
}

// Phase k draws from a palette of k colours that changes one colour after each group; no three vehicles in
// a row share a colour, and a vehicle with six seats or more never shares one with its neighbours.
TEST(Colouring, EveryColouringKeepsItsPhasesAndNeighbourRules) {
    const std::vector<int> seats = {4, 6, 10, 4, 4, 6, 4, 10, 6, 4, 4, 4, 6, 10, 4, 6, 4, 4, 6, 4};
    std::set<std::vector<ColorEnum>> distinct;
    for (int difficulty = 1; difficulty <= 6; ++difficulty) {
        const auto sizes = VehicleService::ComputePhaseSizes(static_cast<int>(seats.size()), difficulty);
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            engine::Rng::InstallSeed(seed);
            const auto colors = VehicleService::GenerateColors(seats, difficulty);
            ASSERT_EQ(colors.size(), seats.size());
            distinct.insert(colors);
            for (size_t p = 1; p < colors.size(); ++p) {
                if (seats[p] > 5 || seats[p - 1] > 5) {
                    EXPECT_NE(colors[p], colors[p - 1]) << "seed " << seed << " at " << p;
                }
                if (p >= 2) {
                    EXPECT_FALSE(colors[p] == colors[p - 1] && colors[p] == colors[p - 2]) << "seed " << seed;
                }
            }
            // Within each group of a phase, at most as many colours as the phase's palette holds.
            size_t p = 0;
            int palette = 2;
            for (int phase : {sizes.two, sizes.three, sizes.four}) {
                const int per = phase / sizes.changes;
                for (int g = 0; g < sizes.changes; ++g) {
                    const int size = g < sizes.changes - 1 ? per : phase - per * (sizes.changes - 1);
                    std::set<ColorEnum> used(colors.begin() + static_cast<std::ptrdiff_t>(p),
                                             colors.begin() + static_cast<std::ptrdiff_t>(p + static_cast<size_t>(size)));
                    EXPECT_LE(static_cast<int>(used.size()), palette);
                    p += static_cast<size_t>(size);
                }
                ++palette;
            }
        }
    }
    engine::Rng::ClearSeed();
    EXPECT_GT(distinct.size(), 200u);
}

TEST(Colouring, MaxDifficultyOrdersAllEightColours) {
    engine::Rng::InstallSeed(7);
    auto order = VehicleService::RandomColorOrder();
    engine::Rng::ClearSeed();
    std::set<ColorEnum> all(order.begin(), order.end());
    EXPECT_EQ(order.size(), 8u);
    EXPECT_EQ(all.size(), 8u);
}

class Lot : public PuzzleLevel {};

TEST_F(Lot, TheSameSeedColoursAndMixesALevelTheSameWay) {
    auto snapshot = [&] {
        std::vector<ColorEnum> out;
        for (Vehicle* v : AllVehicles()) out.push_back(v->VehicleColor());
        for (ColorEnum c : StickmanService::Instance->QueueColors()) out.push_back(c);
        return out;
    };
    Open(12, 5);
    const auto first = snapshot();
    Open(12, 5);
    EXPECT_EQ(snapshot(), first);
    Open(12, 6);
    EXPECT_NE(snapshot(), first);
    // Bodies and roofs take the colour's materials.
    Vehicle* v = V(1);
    auto* body = v->transform().Find("Model")->Find("Body")->gameObject().GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(body->material->name, std::string(ColorName(v->VehicleColor())) + "_Body");
}

TEST_F(Lot, TheDifficultyComesFromTheTuningListOnlyOnceRemoteValuesApply) {
    Open(2);  // designer difficulty 5
    EXPECT_EQ(VehicleService::Instance->Difficulty(), 5);
    EXPECT_FALSE(engine::Log::Contains("difficulty is"));

    game.reset();
    engine::Rng::InstallSeed(1);
    game = std::make_unique<GameHarness>();
    AllRemoteConfigs::IsRemoteApplied = true;
    for (auto [sceneLevel, listLevel, expected] : {std::tuple{2, 3, 3}, {2, 11, 2}, {2, 15, 1}, {2, 16, 5}, {2, 0, 5}}) {
        LevelService::CurrentActualLevelNum = listLevel;
        engine::Log::Clear();
        game->OpenLevel(sceneLevel);
        EXPECT_EQ(VehicleService::Instance->Difficulty(), expected) << listLevel;
        EXPECT_TRUE(engine::Log::Contains("Level " + std::to_string(listLevel) + " difficulty is " + std::to_string(expected)));
    }
    AllRemoteConfigs::IsRemoteApplied = false;
}

// Level 3's garage has nobody at its door: it releases its first vehicle at once (the door opens, the
// count drops, 0.2 s later the vehicle shows and 0.3 s after that it stands at the door). Taps on it are
// ignored meanwhile; once it has a slot the next one comes.
TEST_F(Lot, AGarageReleasesItsVehiclesOneByOne) {
    Open(3);
    Garage* garage = world().FindObjectOfType<Garage>();
    auto* label = garage->gameObject().GetComponentInChildren<engine::Text>(true);
    EXPECT_EQ(label->text, "2");  // three in the queue, one on its way
    Vehicle* first = garage->Queue().front().get();
    ASSERT_EQ(first->State(), VehicleState::InGarage);
    EXPECT_FALSE(garage->CanMoveNext());
    auto* animator = garage->gameObject().GetComponentInChildren<engine::Animator>();
    EXPECT_EQ(animator->TriggerCount(Garage::Open), 1);
    const double start = Now() - kFrame;  // it started in the start step of Open's frame

    ASSERT_TRUE(RunUntil([&] { return first->gameObject().activeSelf(); }, 1.0));
    EXPECT_NEAR(RealNow() - start, 0.2, 2 * kFrame);
    EXPECT_EQ(first->State(), VehicleState::Releasing);
    Tap(first);
    ASSERT_TRUE(RunUntil([&] { return garage->CanMoveNext(); }, 1.0));
    EXPECT_NEAR(Now() - start, 0.5, 2 * kFrame);
    EXPECT_EQ(first->State(), VehicleState::Standing);  // the tap during the release was ignored
    EXPECT_EQ(OccupiedSlots(), 0);
    EXPECT_NEAR(glm::distance(first->transform().position(), garage->EndPoint()->position()), 0.0f, 1e-4);
    EXPECT_EQ(garage->Queue().size(), 2u);
    EXPECT_EQ(garage->Obstacles().size(), 1u);

    // Its way out is blocked by vehicle 1; clear it, then the garage vehicle leaves and the next comes.
    ASSERT_EQ(first->BlockerAhead(), V(1));
    TapAndStep(V(1));
    ASSERT_TRUE(RunUntil([&] { return !Vehicle::IsMovingStraight; }));
    ASSERT_EQ(first->BlockerAhead(), nullptr);
    TapAndStep(first);
    EXPECT_EQ(first->State(), VehicleState::DrivingStraight);
    EXPECT_EQ(&first->transform().parent()->gameObject(), &VehicleService::Instance->gameObject());
    EXPECT_FALSE(garage->CanMoveNext());
    Vehicle* second = garage->Queue().front().get();
    ASSERT_TRUE(RunUntil([&] { return garage->CanMoveNext(); }, 1.0));
    EXPECT_EQ(second->State(), VehicleState::Standing);
    EXPECT_EQ(garage->Queue().size(), 1u);
    EXPECT_EQ(animator->TriggerCount(Garage::Open), 2);
    EXPECT_EQ(label->text, "1");
}

// A vehicle on its way out of the garage is not in the lot yet: a contact notice then (one collision
// gives several) neither bounces it nor plays a hit, and it still reaches the door.
TEST_F(Lot, AReleasedVehicleIgnoresContactsOnItsWayOut) {
    Open(3);
    Garage* garage = world().FindObjectOfType<Garage>();
    Vehicle* first = garage->Queue().front().get();
    ASSERT_TRUE(RunUntil([&] { return first->gameObject().activeSelf(); }, 1.0));
    ASSERT_EQ(first->State(), VehicleState::Releasing);
    auto* other = V(1)->gameObject().GetComponent<engine::Collider>();
    ASSERT_NE(other, nullptr);
    for (int notice = 0; notice < 3; ++notice) first->OnTriggerEnter(*other);
    EXPECT_EQ(first->State(), VehicleState::Releasing);
    EXPECT_EQ(V(1)->State(), VehicleState::Standing);
    ASSERT_TRUE(RunUntil([&] { return garage->CanMoveNext(); }, 1.0));
    EXPECT_EQ(first->State(), VehicleState::Standing);
    EXPECT_NEAR(glm::distance(first->transform().position(), garage->EndPoint()->position()), 0.0f, 1e-4);
    EXPECT_EQ(Plays("hit"), 0u);
}

}  // namespace
}  // namespace puzzle_test
