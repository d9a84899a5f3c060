/*
 * Keeps the slot lists and the parked list that the rest of the level queries through Instance. A
 * slot counts as active purely by being in _slots, so unlocking means appending to that list while
 * _allSlots stays unchanged. Validation makes the active list a subset of the full one, without
 * gaps or repeats, and the two searches build on that. List order is meaningful: both searches
 * return the first hit.
 */
#include "game/Project/Vosk/Scripts/GameScripts/ParkingService.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Registry.h"
#include "game/Project/Vosk/Scripts/GameScripts/ParkingSlots.h"
#include "game/Project/Vosk/Scripts/GameScripts/RefLists.h"
#include "game/Project/Vosk/Scripts/GameScripts/Vehicle.h"

namespace Project::Vosk::Scripts {

void ParkingService::Describe(engine::TypeBuilder<ParkingService>& t) {
    t.Field("_slots", &ParkingService::_slots)
        .Field("_allSlots", &ParkingService::_allSlots)
        .Field("_exitPoint", &ParkingService::_exitPoint)
        .Validate([](ParkingService& p, std::string& why) {
            if (!p._exitPoint) {
                why = "_exitPoint: the exit point is not set";
                return false;
            }
            auto check = [&](const std::vector<engine::Ref<ParkingSlots>>& list, const char* field) {
                for (size_t i = 0; i < list.size(); ++i) {
                    if (!list[i]) {
                        why = std::string(field) + ": item " + std::to_string(i) + " is not set";
                        return false;
                    }
                    // Each entry is compared with the earlier ones only, which finds every pair
                    // once; the message names the later entry.
                    for (size_t j = 0; j < i; ++j)
                        if (list[j] == list[i]) {
                            why = std::string(field) + ": slot \"" + list[i]->gameObject().name() + "\" is listed twice";
                            return false;
                        }
                }
                return true;
            };
            if (!check(p._slots, "_slots") || !check(p._allSlots, "_allSlots")) return false;
            // Both lists have passed the null check by now, so the handle can be dereferenced for
            // the message.
            for (auto& s : p._slots)
                if (std::find(p._allSlots.begin(), p._allSlots.end(), s) == p._allSlots.end()) {
                    why = "_slots: active slot \"" + s->gameObject().name() + "\" is missing from _allSlots";
                    return false;
                }
            return true;
        });
}

void ParkingService::Awake() { Instance = engine::RefTo(this); }

ParkingSlots* ParkingService::CheckForFreeSlot() const {
    // Order decides, not distance: with the first slot occupied and the second and third free, the
    // second is returned.
    for (auto& s : _slots)
        if (s && !s->IsOccupied) return s.get();
    return nullptr;
}

ParkingSlots* ParkingService::CheckForFreeAdSlot() const {
    // Locked means listed here but absent from _slots, so a slot drops out of this search as soon
    // as it is appended there.
    for (auto& s : _allSlots)
        if (s && !IsActive(*s)) return s.get();
    return nullptr;
}

bool ParkingService::IsActive(const ParkingSlots& slot) const {
    return std::any_of(_slots.begin(), _slots.end(), [&](const engine::Ref<ParkingSlots>& s) { return s.Is(&slot); });
}

void ParkingService::AddParkedVehicle(Vehicle& vehicle) { _parkedVehicles.push_back(engine::RefTo(&vehicle)); }

void ParkingService::RemoveParkedVehicle(const Vehicle& vehicle) {
    EraseFirst(_parkedVehicles, &vehicle);
}

void ParkingService::AppendActiveSlot(ParkingSlots& slot) {
    // A repeated unlock leaves the list as it is, which keeps the no-duplicates rule that
    // validation sets up.
    if (!IsActive(slot)) _slots.push_back(engine::RefTo(&slot));
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::ParkingService, ParkingService);
