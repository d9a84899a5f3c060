// Every level scene sets its puzzle up, and the first level can be won by tapping in a good order.
#include "engine/render/Render.h"
#include "test_puzzle_support.h"

namespace puzzle_test {
namespace {

class Levels : public PuzzleLevel {};

TEST_F(Levels, EveryLevelSetsUpAPlayableLot) {
    int withGarages = 0, withLockedSlots = 0;
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        Open(n);
        world().RunFor(0.6);  // garages with nobody at the door have released their first vehicle
        auto* lot = VehicleService::Instance.get();
        auto* queue = StickmanService::Instance.get();
        const auto all = AllVehicles();
        ASSERT_EQ(static_cast<int>(all.size()), lot->TotalVehicles());
        int seats = 0;
        std::set<int> seatCounts;
        std::set<float> facings;
        for (Vehicle* v : all) {
            seats += v->SeatCount();
            seatCounts.insert(v->SeatCount());
            if (!v->gameObject().activeInHierarchy()) continue;
            facings.insert(std::round(v->transform().eulerAngles().y));
            EXPECT_TRUE(lot->IsInsideLot(v->transform().position())) << v->gameObject().name();
            // A tap on every vehicle in the lot reaches it through the camera.
            auto* camera = engine::Camera::Main(world());
            const Vec3 s = camera->WorldToScreenPoint(world().physics().TapPointOf(v->gameObject()));
            EXPECT_TRUE(s.z > 0 && s.x > 0 && s.x < world().screenWidth() && s.y > 0 && s.y < world().screenHeight())
                << v->gameObject().name();
        }
        EXPECT_EQ(lot->TotalPlayersCount(), seats);
        EXPECT_EQ(static_cast<int>(queue->QueueColors().size()), seats);
        EXPECT_EQ(queue->ActivePlayerList().size(), std::min<size_t>(seats, StickmanService::QueuePointCount));
        EXPECT_GE(seatCounts.size(), 2u);
        withGarages += world().FindObjectOfType<Garage>(true) != nullptr;
        withLockedSlots += ParkingService::Instance->CheckForFreeAdSlot() != nullptr;
        // Passengers come in the colours of the seats.
        std::map<ColorEnum, int> seatColors, passengerColors;
        for (Vehicle* v : all) seatColors[v->VehicleColor()] += v->SeatCount();
        for (ColorEnum c : queue->QueueColors()) ++passengerColors[c];
        EXPECT_EQ(seatColors, passengerColors);
        if (n > 1) {
            EXPECT_GE(facings.size(), 2u);
        }
    }
    EXPECT_GE(withGarages, 3);
    EXPECT_GE(withLockedSlots, 3);
}

TEST_F(Levels, LevelOneIsWonByTappingInAGoodOrder) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Open(1, seed);
        EXPECT_EQ(PlayGreedily(60.0), LevelOutcome::Won);
        EXPECT_EQ(GameService::Instance->WinCount(), 7);
        EXPECT_EQ(VehicleService::Instance->PlayerCount(), 0);
        EXPECT_TRUE(VehicleService::Instance->Vehicles().empty());
        EXPECT_TRUE(ParkingService::Instance->ParkedVehicles().empty());
    }
}

}  // namespace
}  // namespace puzzle_test
