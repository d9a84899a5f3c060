// The level screen as a player reads it: every level framed between the HUD's top area and the power-up
// area, counts and padlocks turned to the camera, vehicle kinds apart by length with their arrows on top,
// the queue on its pavement, and full vehicles leaving along the road.
#include <algorithm>

#include "engine/ui/Canvas.h"
#include "test_puzzle_support.h"

namespace puzzle_test {
namespace {

using engine::Vec2;

class LevelScreen : public PuzzleLevel {
protected:
    engine::Camera& Camera() { return *engine::Camera::Main(world()); }
    // Screen pixels, origin bottom left.
    Vec2 OnScreen(Vec3 p) {
        const Vec3 s = Camera().WorldToScreenPoint(p);
        EXPECT_GT(s.z, 0.0f);
        return {s.x, s.y};
    }
    // The box a renderer draws, in world space, as its minimum and maximum corners (unturned objects).
    std::pair<Vec3, Vec3> Bounds(const engine::MeshRenderer& mr) {
        const Vec3 c = mr.transform().TransformPoint(mr.offset);
        const Vec3 half = mr.size * mr.transform().lossyScale() * 0.5f;
        return {c - half, c + half};
    }
    std::pair<Vec3, Vec3> BoundsOf(const std::string& name) {
        engine::GameObject* go = world().Find(name);
        auto* mr = go ? go->GetComponent<engine::MeshRenderer>() : nullptr;
        EXPECT_NE(mr, nullptr) << name;
        return mr ? Bounds(*mr) : std::pair<Vec3, Vec3>{};
    }
};

// The lot, the slots and the queue, with the heads of the passengers and the tops of the parked vehicles,
// and a teaching level's hint line, stay inside the screen's width, under the HUD's top area and above
// the bottom seventh of the screen, where the power-up buttons go; and they take most of the width.
TEST_F(LevelScreen, EachLevelIsFramedBetweenTheHudAndThePowerUpArea) {
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        Open(n);
        const float w = static_cast<float>(world().screenWidth()), h = static_cast<float>(world().screenHeight());
        engine::GameObject* top = world().Find("TopArea");
        ASSERT_NE(top, nullptr);
        const float hudBottom = top->GetComponent<engine::RectTransform>()->ScreenRect().yMin();
        std::vector<Vec3> field;
        for (auto& c : VehicleService::Instance->Corners()) field.push_back(c->position());
        for (auto& s : ParkingService::Instance->AllSlots())
            for (float dz : {-2.2f, 2.2f}) field.push_back(s->StopPoint()->position() + Vec3(0, 1.2f, dz));
        for (const Vec3& p : StickmanService::Instance->AllPoints()) field.push_back(p + Vec3(0, 1.3f, 0));
        // A teaching level's hint line under the lot, clear of the power-up buttons too.
        if (engine::GameObject* hint = world().Find("TutorialInfo"))
            for (const Vec3& c : hint->GetComponent<engine::RectTransform>()->WorldCorners()) field.push_back(c);
        float left = w, right = 0;
        for (const Vec3& p : field) {
            const Vec2 s = OnScreen(p);
            EXPECT_GE(s.x, 0.0f);
            EXPECT_LE(s.x, w);
            EXPECT_LE(s.y, hudBottom);
            EXPECT_GE(s.y, h / 7.0f);
            left = std::min(left, s.x);
            right = std::max(right, s.x);
        }
        EXPECT_GE(right - left, 0.8f * w);
    }
}

// A garage's count and a locked slot's padlock are world-space panels: turned to face the camera, so
// that they read upright whichever way their garage faces, and big enough to read.
TEST_F(LevelScreen, CountsAndPadlocksFaceTheCameraAndReadAtASize) {
    int counts = 0, padlocks = 0;
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        Open(n);
        const engine::Transform& camera = Camera().transform();
        world().ForEachObject([&](engine::GameObject& go) {
            auto* canvas = go.GetComponent<engine::Canvas>();
            const bool isCount = go.name() == "Label", isPadlock = go.name() == "Lock";
            if (!canvas || canvas->isOverlay() || !(isCount || isPadlock)) return;
            counts += isCount;
            padlocks += isPadlock;
            EXPECT_GT(glm::dot(go.transform().forward(), camera.forward()), 0.999f) << go.name();
            EXPECT_GT(glm::dot(go.transform().up(), camera.up()), 0.999f) << go.name();
            const engine::Rect r = go.GetComponent<engine::RectTransform>()->ScreenRect();
            EXPECT_GE(std::min(r.width, r.height), 36.0f) << go.name();
        });
        // Every locked slot shows its padlock.
        for (auto& s : ParkingService::Instance->AllSlots()) {
            const bool locked = std::find(ParkingService::Instance->Slots().begin(), ParkingService::Instance->Slots().end(), s) ==
                                ParkingService::Instance->Slots().end();
            engine::Transform* lock = s->transform().Find("Locked");
            ASSERT_NE(lock, nullptr);
            EXPECT_EQ(lock->gameObject().activeInHierarchy(), locked) << s->gameObject().name();
        }
    }
    EXPECT_GE(counts, 3);
    EXPECT_GE(padlocks, 3);
}

// A car, a van and a bus are told apart by length; each carries an arrow on top of its roof, pointing
// where it drives and gone once it has left the lot.
TEST_F(LevelScreen, CarVanAndBusDifferInLengthAndShowTheirWayOnTheRoof) {
    Open(3);  // cars, vans and a bus
    std::map<int, float> lengths;
    for (Vehicle* v : AllVehicles()) {
        auto* body = v->transform().Find("Model")->Find("Body")->gameObject().GetComponent<engine::MeshRenderer>();
        auto* roof = v->transform().Find("Model")->Find("Roof")->gameObject().GetComponent<engine::MeshRenderer>();
        lengths[v->SeatCount()] = body->size.z;
        engine::Transform* arrow = v->transform().Find("Arrow");
        ASSERT_NE(arrow, nullptr);
        ASSERT_NE(roof, nullptr);
        // A shaft with the head at its front end, lying on the roof.
        float shaftLength = 0, shaftZ = 0, headZ = -1e9f, lowest = 1e9f;
        for (auto* mr : arrow->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
            const Vec3 local = mr->transform().localPosition() + arrow->localPosition();
            lowest = std::min(lowest, local.y - 0.5f * mr->size.y);
            if (mr->gameObject().name() == "Shaft") shaftLength = mr->size.z, shaftZ = local.z;
            if (mr->gameObject().name() == "Head") headZ = std::max(headZ, local.z);
        }
        EXPECT_GE(shaftLength, 0.6f) << v->gameObject().name();
        EXPECT_GT(headZ, shaftZ) << v->gameObject().name();
        EXPECT_GE(lowest, roof->transform().localPosition().y + 0.5f * roof->size.y - 1e-4f) << v->gameObject().name();
    }
    ASSERT_EQ(lengths.size(), 3u);
    EXPECT_GT(lengths[6] - lengths[4], 0.6f);
    EXPECT_GT(lengths[10] - lengths[6], 0.6f);

    Vehicle* v = V(1);  // the bus, free to go
    TapAndStep(v);
    ASSERT_TRUE(RunUntil([&] { return v->State() == VehicleState::Parked; }));
    EXPECT_FALSE(v->transform().Find("Arrow")->gameObject().activeSelf());
}

// Every passenger of the queue stands on the pavement, never on the grass.
TEST_F(LevelScreen, TheQueueStandsOnThePavement) {
    for (int n : {1, 7, 14}) {
        SCOPED_TRACE("level " + std::to_string(n));
        Open(n);
        engine::GameObject* pavementObject = world().Find("Pavement");
        ASSERT_NE(pavementObject, nullptr);
        std::vector<std::pair<Vec3, Vec3>> pavement;
        for (auto* mr : pavementObject->GetComponentsInChildren<engine::MeshRenderer>()) pavement.push_back(Bounds(*mr));
        auto onPavement = [&](float x, float z) {
            return std::any_of(pavement.begin(), pavement.end(),
                               [&](auto& b) { return x >= b.first.x && x <= b.second.x && z >= b.first.z && z <= b.second.z; });
        };
        for (const Vec3& p : StickmanService::Instance->AllPoints())
            for (float dx : {-0.25f, 0.25f})
                for (float dz : {-0.25f, 0.25f}) EXPECT_TRUE(onPavement(p.x + dx, p.z + dz)) << p.x << ", " << p.z;
    }
}

// Full vehicles back out of their slots onto the road and leave along it: no part of them is ever over
// the grass (only over the deck, the road or, turning, the lot's edge).
TEST_F(LevelScreen, FullVehiclesLeaveAlongTheRoad) {
    // A vehicle's footprint on the ground: the corners of its tap box, turned with it.
    auto footprint = [](Vehicle* v) {
        auto* box = v->gameObject().GetComponent<engine::BoxCollider>();
        std::vector<Vec2> out;
        for (float sx : {-0.5f, 0.5f})
            for (float sz : {-0.5f, 0.5f}) {
                const Vec3 p = v->transform().TransformPoint(box->center + Vec3(sx * box->size.x, 0, sz * box->size.z));
                out.emplace_back(p.x, p.z);
            }
        return out;
    };
    auto over = [](Vec2 p, const std::pair<Vec3, Vec3>& b) {
        return p.x >= b.first.x - 0.05f && p.x <= b.second.x + 0.05f && p.y >= b.first.z - 0.05f && p.y <= b.second.z + 0.05f;
    };
    int departures = 0, vehicles = 0, framesChecked = 0;
    for (std::uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Open(3, seed);  // a bus, vans and cars, one in the end slot
        vehicles += static_cast<int>(AllVehicles().size());
        const auto road = Bounds(*VehicleService::Instance->Road()->gameObject().GetComponent<engine::MeshRenderer>());
        const auto deck = BoundsOf("Deck"), lot = BoundsOf("LotSurface");
        std::set<Vehicle*> departed;
        auto* gs = GameService::Instance.get();
        const double end = Now() + 60.0;
        while (!gs->IsWon() && Now() < end) {
            if (Vehicle* v = ParkingService::Instance->CheckForFreeSlot() ? PickByNeed() : nullptr) Tap(v);
            for (int f = 0; f < 15; ++f) {
                world().Step();
                for (Vehicle* v : AllVehicles()) {
                    if (v->State() != VehicleState::Departing) continue;
                    departed.insert(v);
                    ++framesChecked;
                    for (const Vec2& c : footprint(v))
                        EXPECT_TRUE(over(c, road) || over(c, deck) || over(c, lot)) << v->gameObject().name() << " at " << c.x << ", " << c.y;
                }
            }
            ASSERT_NE(gs->Outcome(), LevelOutcome::Lost);
        }
        ASSERT_TRUE(gs->IsWon());
        departures += static_cast<int>(departed.size());
    }
    EXPECT_EQ(departures, vehicles);
    EXPECT_GT(framesChecked, 100);
}

// Two neighbours that fill in one boarding run leave together: their entry points lie on different lanes
// of the road, a vehicle's width apart, so that they back out and drive off side by side, not through
// each other; and the road leads off the screen to the exit point.
TEST_F(LevelScreen, NeighbouringSlotsLeaveByDifferentLanes) {
    for (int n = 1; n <= 16; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        Open(n);
        const auto [roadMin, roadMax] = Bounds(*VehicleService::Instance->Road()->gameObject().GetComponent<engine::MeshRenderer>());
        const auto& slots = ParkingService::Instance->AllSlots();
        for (size_t i = 0; i < slots.size(); ++i) {
            const Vec3 e = slots[i]->EnterPoint()->position();
            EXPECT_GE(e.z - 0.61f, roadMin.z);
            EXPECT_LE(e.z + 0.61f, roadMax.z);
            if (i > 0) {
                EXPECT_GE(std::abs(e.z - slots[i - 1]->EnterPoint()->position().z), 1.22f);
            }
        }
        const Vec3 exit = ParkingService::Instance->ExitPoint()->position();
        EXPECT_GT(exit.z, roadMin.z);
        EXPECT_LT(exit.z, roadMax.z);
        EXPECT_GE(exit.x, roadMin.x);
        EXPECT_LT(OnScreen(exit + Vec3(2.2f, 0, 0)).x, 0.0f) << "a bus at the exit is off the screen";
    }
}

}  // namespace
}  // namespace puzzle_test
