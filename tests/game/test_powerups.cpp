// The power-up effects in a real level: Sort's worked example and its cases (with the queue service
// switched off while the colours are read, so that boarding does not move anyone meanwhile), Sort letting
// boarding start, and Shuffle's timing, its input block and its per-seat-count colour invariants.
#include <algorithm>
#include <map>

#include "test_windows_support.h"

namespace windows_test {
namespace {

using C = ColorEnum;

class PowerUps : public WindowsLevel {
protected:
    PowerUpEffects* Effects() { return world().FindObjectOfType<PowerUpEffects>(); }
    std::vector<C> Colors() {
        std::vector<C> out;
        for (auto& s : StickmanService::Instance->PlayersInScene())
            if (s) out.push_back(s->Color());
        return out;
    }
    // Two vehicles parked that nobody wants, then given colours and free seats.
    void ParkTwo(C first, int firstFree, C second, int secondFree) {
        FillSlotsUselessly(2);
        world().RunFor(1.0);  // the boarding check has run and found nothing
        auto parked = ParkingService::Instance->ParkedVehicles();
        Give(parked[0].get(), first, firstFree);
        Give(parked[1].get(), second, secondFree);
    }
    void Give(Vehicle* v, C color, int free) {
        v->ChangeColor(color);
        Stickman* anyone = StickmanService::Instance->PlayersInScene().back().get();
        while (v->FreeSeats() > free) v->GetFreeSeat(*anyone);
    }
    // Sets the first colours of the queue (reserve included); the rest take `rest`.
    void Queue(std::vector<C> colors, C rest) {
        auto& players = StickmanService::Instance->PlayersInScene();
        for (size_t i = 0; i < players.size(); ++i) players[i]->ChangeColor(i < colors.size() ? colors[i] : rest);
    }
    std::vector<C> Front(size_t n) {
        auto all = Colors();
        all.resize(std::min(n, all.size()));
        return all;
    }
    int arrivals = 0;
    engine::Subscription arrived;
    void CountArrivals() {
        arrivals = 0;
        arrived = engine::Subscription(EventService::OnNewVehicleArrived, [this] { ++arrivals; });
    }
};

TEST_F(PowerUps, SortCases) {
    struct Case {
        const char* what;
        C first;
        int firstFree;
        C second;
        int secondFree;
        std::vector<C> queue;
        std::vector<C> front;  // the queue's front after the Sort
    };
    const C R = C::Red, G = C::Green, B = C::Blue, Y = C::Yellow;
    const std::vector<Case> cases = {
        {"worked example", G, 2, R, 1, {R, G, B, G, R}, {G, G, R, B, R, Y}},
        {"every seat given", G, 0, R, 0, {R, G, B, G, R}, {R, G, B, G, R, Y}},
        {"fewer of the colour than free seats", G, 4, B, 1, {R, G, B, G, R}, {G, G, B, R, R, Y}},
        {"two vehicles of one colour", G, 1, G, 1, {R, G, B, G}, {G, G, R, B, Y}},
        {"the first vehicle first", G, 1, R, 2, {R, R, G, R}, {G, R, R, R, Y}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpenLevel(1);
        ParkTwo(c.first, c.firstFree, c.second, c.secondFree);
        StickmanService::Instance->SetEnabled(false);  // nobody boards while the colours are read
        Queue(c.queue, C::Yellow);
        const auto before = Colors();
        CountArrivals();
        Effects()->SortPlayersPowerUp();
        EXPECT_EQ(Front(c.front.size()), c.front);
        auto sorted = Colors(), unsorted = before;
        std::sort(sorted.begin(), sorted.end());
        std::sort(unsorted.begin(), unsorted.end());
        EXPECT_EQ(sorted, unsorted);  // nobody changes colour for good, they only swap
        EXPECT_EQ(arrivals, 1);
    }
}

TEST_F(PowerUps, SortReachesTheReserveAndWithNothingParkedOnlyLetsBoardingGo) {
    OpenLevel(1);
    ASSERT_FALSE(StickmanService::Instance->ReservePlayerList().empty());
    StickmanService::Instance->SetEnabled(false);
    Queue({}, C::Red);
    const auto before = Colors();
    CountArrivals();
    Effects()->SortPlayersPowerUp();
    EXPECT_EQ(Colors(), before);
    EXPECT_EQ(arrivals, 1);

    OpenLevel(1);
    ParkTwo(C::Green, 1, C::Blue, 0);
    StickmanService::Instance->SetEnabled(false);
    const size_t n = StickmanService::Instance->PlayersInScene().size();
    std::vector<C> queue(n, C::Red);
    queue.back() = C::Green;  // the last of the hidden reserve
    Queue(queue, C::Red);
    Effects()->SortPlayersPowerUp();
    EXPECT_EQ(Colors().front(), C::Green);
    EXPECT_EQ(Colors().back(), C::Red);
}

TEST_F(PowerUps, SortLetsTheHeadBoardAtOnce) {
    OpenLevel(1);
    ParkTwo(C::Green, 2, C::Red, 1);
    Queue({C::Red, C::Green, C::Blue, C::Green, C::Red}, C::Yellow);
    Stickman* head = StickmanService::Instance->ActivePlayerList().front().get();
    Effects()->SortPlayersPowerUp();
    EXPECT_TRUE(StickmanService::Instance->IsColorMatched());
    EXPECT_TRUE(head->isInVehicle);
    EXPECT_EQ(head->Color(), C::Green);
}

TEST_F(PowerUps, ShuffleRepaintsSixTimesWithinEachSeatCountWhileInputIsBlocked) {
    OpenLevel(2);  // seat counts 4, 6 and a single 10
    const std::vector<C> palette = {C::Red, C::Green, C::Blue, C::Pink};
    int k = 0;
    for (auto& ref : VehicleService::Instance->Vehicles()) {
        Vehicle* v = ref.get();
        v->ChangeColor(v->SeatCount() == 6 ? C::Yellow : palette[static_cast<size_t>(k++) % palette.size()]);
    }
    auto snapshot = [&] {
        std::vector<C> out;
        for (auto& ref : VehicleService::Instance->Vehicles()) out.push_back(ref->VehicleColor());
        return out;
    };
    auto groups = [&] {
        std::map<int, std::vector<C>> out;
        for (auto& ref : VehicleService::Instance->Vehicles()) out[ref->SeatCount()].push_back(ref->VehicleColor());
        for (auto& [seats, colors] : out) std::sort(colors.begin(), colors.end());
        return out;
    };
    const auto initialGroups = groups();
    ASSERT_EQ(initialGroups.count(10), 1u);
    ASSERT_EQ(initialGroups.at(10).size(), 1u);

    // The passes fall after waits of 0.1 s growing by 1.1, 1.21, ... (single precision).
    std::vector<double> passes;
    float wait = 0.1f, factor = 1.1f, at = 0.0f;
    for (int i = 0; i < 6; ++i) {
        at += wait;
        passes.push_back(at);
        wait *= factor;
        factor *= 1.1f;
    }
    EXPECT_NEAR(passes.back(), 1.197355, 1e-4);

    Effects()->ShuffleVehiclesColors();
    const double start = Now();
    Vehicle* tapped = VehicleService::Instance->Vehicles().front().get();
    std::vector<double> changes;
    auto last = snapshot();
    double unblocked = -1.0;
    bool tappedOnce = false;
    while (Now() - start < 1.6) {
        if (!tappedOnce && Now() - start > 0.5) {
            Tap(tapped);  // ignored: the blocker is up
            tappedOnce = true;
        }
        world().Step();
        auto now = snapshot();
        if (now != last) changes.push_back(Now() - start);
        last = now;
        EXPECT_EQ(groups(), initialGroups);  // no colour moves between seat counts
        if (unblocked < 0.0 && !Blocking()) unblocked = Now() - start;
    }
    EXPECT_NEAR(unblocked, passes.back(), 2 * kFrame);
    EXPECT_EQ(tapped->State(), VehicleState::Standing);
    ASSERT_GE(changes.size(), 4u);
    for (double t : changes) {
        const bool atAPass = std::any_of(passes.begin(), passes.end(), [&](double p) { return Near(t, p, 1.5 * kFrame); });
        EXPECT_TRUE(atAPass) << "a colour change at " << t << " s";
    }
    // A seat count of one colour keeps it; the single bus keeps its own.
    for (auto& ref : VehicleService::Instance->Vehicles())
        if (ref->SeatCount() == 6) {
            EXPECT_EQ(ref->VehicleColor(), C::Yellow);
        }
    EXPECT_EQ(groups().at(10), initialGroups.at(10));
}

}  // namespace
}  // namespace windows_test
