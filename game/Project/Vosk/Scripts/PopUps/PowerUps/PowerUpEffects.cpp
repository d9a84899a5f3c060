/*
 * Both power-ups work by handing existing colours round: no passenger or vehicle is moved, added
 * or removed. Sort finishes within the call and then may raise the arrival event, while Shuffle
 * only queues timed repaints on a sequence and returns. The services are looked up when needed,
 * and a missing one leaves its step out.
 */
#include "game/Project/Vosk/Scripts/PopUps/PowerUps/PowerUpEffects.h"

#include <algorithm>
#include <vector>

#include "engine/core/Journal.h"
#include "engine/core/Random.h"
#include "engine/scene/Registry.h"
#include "game/Project/Vosk/Scripts/GameScripts/EventService.h"
#include "game/Project/Vosk/Scripts/GameScripts/ParkingService.h"
#include "game/Project/Vosk/Scripts/GameScripts/RandomOrder.h"
#include "game/Project/Vosk/Scripts/GameScripts/Stickman.h"
#include "game/Project/Vosk/Scripts/GameScripts/StickmanService.h"
#include "game/Project/Vosk/Scripts/GameScripts/Vehicle.h"
#include "game/Project/Vosk/Scripts/GameScripts/VehicleService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SceneObjectsBlock.h"

namespace Project::Vosk::Scripts {

// --- Sort ------------------------------------------------------------------------------------------

void PowerUpEffects::SortPlayersPowerUp() {
    // Counted before the services are looked up, so the count is of calls, not of queues that
    // changed.
    ++_sortCount;
    engine::JournalEntry("call").Set("service", "PowerUpEffects").Set("method", "SortPlayersPowerUp").Write();
    auto* queue = StickmanService::Instance.get();
    auto* parking = ParkingService::Instance.get();
    if (queue && parking) {
        const std::vector<engine::Ref<Vehicle>> parked = parking->ParkedVehicles();
        const auto& players = queue->PlayersInScene();
        // The first queue position not yet given to a vehicle, shared by all of them.
        int front = 0;
        for (const auto& ref : parked) {
            Vehicle* vehicle = ref.get();
            if (!vehicle) continue;
            int free = vehicle->SeatCount() - vehicle->PlayersInSeat();
            // With the queue red, blue, red, green and a red vehicle with two free seats, position
            // 0 stays, blue is passed over, and the red at 2 is brought to 1, giving red, red,
            // blue, green. The scan may go on from idx + 1, because the colours pushed back were
            // already found not to match.
            for (int idx = front; free > 0 && idx < static_cast<int>(players.size()); ++idx) {
                Stickman* player = players[static_cast<size_t>(idx)].get();
                if (!player || player->Color() != vehicle->VehicleColor()) continue;
                SwapPlayerColors(front, idx);
                ++front;
                --free;
            }
        }
    }
    // No event is raised when the queue already reports a match; without a queue it is raised
    // regardless.
    if (!queue || !queue->IsColorMatched()) EventService::OnNewVehicleArrived.Invoke();
}

// Rotates the colours of positions i1..i2 one place towards the back: i2's colour goes to i1.
void PowerUpEffects::SwapPlayerColors(int playerIndex1, int playerIndex2) {
    auto* queue = StickmanService::Instance.get();
    if (!queue) return;
    const auto& players = queue->PlayersInScene();
    auto at = [&](int i) -> Stickman* {
        return i >= 0 && i < static_cast<int>(players.size()) ? players[static_cast<size_t>(i)].get() : nullptr;
    };
    Stickman* last = at(playerIndex2);
    // Without the last passenger there is no colour to bring forward, so nothing is changed.
    if (!last) return;
    const ColorEnum saved = last->Color();
    // Runs from the back so that each colour is read before it is overwritten; the other direction
    // would spread i1's colour over the whole range.
    for (int k = playerIndex2; k > playerIndex1; --k) {
        Stickman* to = at(k);
        Stickman* from = at(k - 1);
        if (to && from) to->ChangeColor(from->Color());
    }
    if (Stickman* first = at(playerIndex1)) first->ChangeColor(saved);
}

// --- Shuffle ---------------------------------------------------------------------------------------

void PowerUpEffects::ShuffleVehiclesColors() {
    ++_shuffleCount;
    // The callback keeps this reference, so the blocker raised here is the one released at the
    // end.
    auto blocker = SceneObjectsBlock::Instance;
    if (auto* b = blocker.get()) b->ToggleBlock(true);
    _shuffle = engine::NewSequence(lifeline());
    float wait = ShuffleFirstWait;
    float factor = ShuffleGrowth;
    for (int pass = 0; pass < ShufflePasses; ++pass) {
        _shuffle.AppendInterval(wait).AppendCallback([this] { RandomVehicleColors(); });
        // The growth itself grows: the waits are about 0.10, 0.11, 0.13, 0.18, 0.26 and 0.42 s, so
        // the repaints slow down towards the last.
        wait *= factor;
        factor *= ShuffleGrowth;
    }
    _shuffle.OnComplete([blocker] {
        if (auto* b = blocker.get()) b->ToggleBlock(false);
    });
}

void PowerUpEffects::RandomVehicleColors() {
    auto* lot = VehicleService::Instance.get();
    if (!lot) return;
    // Groups by seat count, in the order a seat count first occurs; vehicles in lot order.
    std::vector<std::pair<int, std::vector<Vehicle*>>> groups;
    for (const auto& ref : lot->Vehicles()) {
        Vehicle* v = ref.get();
        if (!v) continue;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == v->SeatCount(); });
        if (it == groups.end()) {
            groups.push_back({v->SeatCount(), {}});
            // push_back may move the storage, so the iterator is taken afresh.
            it = groups.end() - 1;
        }
        it->second.push_back(v);
    }
    for (auto& [seats, vehicles] : groups) {
        engine::Rng rng;
        std::vector<ColorEnum> colors;
        colors.reserve(vehicles.size());
        // All colours of the group are collected before any vehicle is painted. Two red and one
        // blue four-seaters remain two red and one blue in some order; a vehicle alone in its
        // group keeps its colour.
        for (Vehicle* v : vehicles) colors.push_back(v->VehicleColor());
        colors = OrderByRandomKey(std::move(colors), rng);
        for (size_t i = 0; i < vehicles.size(); ++i) vehicles[i]->ChangeColor(colors[i]);
    }
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::PowerUpEffects, PowerUpEffects);
