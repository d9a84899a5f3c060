/*
 * Links a slot's look and its taps to the parking service, which owns the active list, so the
 * locked state is asked for each time and not stored here. A tap on a locked slot only opens the
 * FreeSlot offer for it; ActivateSlot does the unlocking by listing the slot and swapping its two
 * objects.
 */
#include "game/Project/Vosk/Scripts/GameScripts/ParkingSlots.h"

#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "game/Project/Vosk/Scripts/GameScripts/GameService.h"
#include "game/Project/Vosk/Scripts/GameScripts/ParkingService.h"
#include "game/Project/Vosk/Scripts/PopUps/FreeSlot.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"

namespace Project::Vosk::Scripts {

void ParkingSlots::Describe(engine::TypeBuilder<ParkingSlots>& t) {
    t.Field("_normal", &ParkingSlots::_normal)
        .Field("_locked", &ParkingSlots::_locked)
        .Validate([](ParkingSlots& s, std::string& why) {
            if (s.transform().childCount() < 2) {
                why = "a slot needs its entry point and stop point as its first two children";
                return false;
            }
            return true;
        });
}

void ParkingSlots::Start() {
    _enterPoint = engine::RefTo(transform().GetChild(0));
    _stopPoint = engine::RefTo(transform().GetChild(1));
}

// Goes to the child directly while the cached reference is empty, so a caller that comes before
// Start still gets a point. The child count check in Describe backs the fixed index.
engine::Transform* ParkingSlots::EnterPoint() const {
    if (auto* p = _enterPoint.get()) return p;
    return transform().GetChild(0);
}

engine::Transform* ParkingSlots::StopPoint() const {
    if (auto* p = _stopPoint.get()) return p;
    return transform().GetChild(1);
}

bool ParkingSlots::IsActive() const {
    auto parking = ParkingService::Instance.get();
    return parking && parking->IsActive(*this);
}

void ParkingSlots::ActivateSlot() {
    auto parking = ParkingService::Instance.get();
    // A slot listed twice would count twice in GameService::CheckIfSlotFull: four real slots would
    // read as five, and four parked vehicles would not fill the lot.
    if (!parking || parking->IsActive(*this)) return;
    parking->AppendActiveSlot(*this);
    engine::JournalEntry("call").Set("service", "ParkingSlots").Set("method", "ActivateSlot").Set("slot", gameObject().name()).Write();
    if (auto* go = _locked.get()) go->SetActive(false);
    if (auto* go = _normal.get()) go->SetActive(true);
}

void ParkingSlots::OnTap() {
    auto game = GameService::Instance.get();
    if (game && (game->GameOver() || game->IsWon() || game->IsDefeatPending())) return;
    if (IsActive()) return;
    // A tap that lands on the interface must not also open the offer for a slot behind it.
    if (world().input().IsPointerOverUi()) return;
    auto offer = FreeSlot::Instance.get();
    // An open offer keeps the slot it was opened for; the tap is dropped before the button sound.
    if (!offer || offer->IsOpen()) return;
    SoundService::PlayShared(&SoundService::ButtonSound);
    offer->OpenWindow(this, false);
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::ParkingSlots, ParkingSlots);
