#include "game/Project/Vosk/Scripts/PopUps/FreeSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/scene/Registry.h"
#include "game/Project/Vosk/Scripts/GameScripts/ParkingSlots.h"

namespace Project::Vosk::Scripts {

void FreeSlot::Describe(engine::TypeBuilder<FreeSlot>&) {}

void FreeSlot::Start() { Instance = engine::RefTo(this); }

ParkingSlots* FreeSlot::CurrentSlot() const { return _curSlot.get(); }

void FreeSlot::OpenWindow(ParkingSlots* slot, bool isNearDefeat) {
    _curSlot = engine::RefTo(slot);
    _isNearDefeat = isNearDefeat;
    _isOpen = true;
    ++_openCount;
    engine::JournalEntry("call")
        .Set("service", "FreeSlot")
        .Set("method", "OpenWindow")
        .Set("slot", slot ? slot->gameObject().name() : std::string())
        .Set("isNearDefeat", isNearDefeat)
        .Write();
}

void FreeSlot::Close() {
    if (!_isOpen) return;
    _isOpen = false;
    OnClosePressed.Invoke();
}

void FreeSlot::TakeSlot() {
    if (!_isOpen) return;
    _isOpen = false;
    OnWatchAdPressed.Invoke();
    if (auto* slot = _curSlot.get()) slot->ActivateSlot();
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::FreeSlot, FreeSlot);
