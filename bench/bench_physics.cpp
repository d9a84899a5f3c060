// Contacts and rays on the busiest lot: 40 vehicles with a box and a trigger each, and 30 slots.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace {

using namespace engine;

struct Lot {
    std::unique_ptr<World> world = std::make_unique<World>();
    std::vector<GameObject*> vehicles;

    Lot() {
        for (int i = 0; i < 40; ++i) {
            GameObject& car = world->CreateObject("Vehicle");
            car.transform().SetPosition({(i % 8) * 2.0f, 0.0f, (i / 8) * 3.0f});
            car.AddComponent<BoxCollider>().size = Vec3(1.0f, 1.0f, 2.0f);
            auto& trigger = car.AddComponent<BoxCollider>();
            trigger.isTrigger = true;
            trigger.size = Vec3(1.1f, 1.0f, 2.2f);
            vehicles.push_back(&car);
        }
        for (int i = 0; i < 30; ++i) {
            GameObject& slot = world->CreateObject("Slot");
            slot.transform().SetPosition({i * 1.5f, 0.0f, 25.0f});
            slot.AddComponent<BoxCollider>().size = Vec3(1.2f, 0.2f, 2.2f);
        }
        world->Step();
    }
    Physics& physics() { return world->physics(); }
};

void BM_DetectContactsStill(benchmark::State& state) {
    Lot lot;
    for (auto _ : state) lot.physics().DetectContacts();
    state.counters["colliders"] = static_cast<double>(lot.physics().colliderCount());
}
BENCHMARK(BM_DetectContactsStill);

// A few vehicles on the move (a drive, a lurch and a bounce back), as in play.
void BM_DetectContactsSomeMoving(benchmark::State& state) {
    Lot lot;
    const int moving = static_cast<int>(state.range(0));
    int frame = 0;
    for (auto _ : state) {
        const float offset = (frame++ % 2) ? 0.05f : 0.0f;
        for (int i = 0; i < moving; ++i) {
            Transform& t = lot.vehicles[static_cast<size_t>(i * 7 % 40)]->transform();
            Vec3 p = t.position();
            p.y = offset;
            t.SetPosition(p);
        }
        lot.physics().DetectContacts();
    }
    state.counters["colliders"] = static_cast<double>(lot.physics().colliderCount());
}
BENCHMARK(BM_DetectContactsSomeMoving)->Arg(1)->Arg(3)->Arg(40);

// The blocker test: a ray from a vehicle along its forward, unlimited.
void BM_RaycastBlocker(benchmark::State& state) {
    Lot lot;
    Transform& t = lot.vehicles[3]->transform();
    const Ray ray{t.position(), t.forward()};
    RaycastHit hit;
    for (auto _ : state) benchmark::DoNotOptimize(lot.physics().Raycast(ray, hit));
}
BENCHMARK(BM_RaycastBlocker);

}  // namespace

