// The extra-slot offer as the simulator's player answers it: through the window's own buttons, the only
// way a player has. Kept apart so that the window can change without the rest of the simulator.
#include "game/Project/Vosk/Scripts/PopUps/FreeSlot.h"
#include "tools/sim/Simulator.h"

namespace sim {

using Project::Vosk::Scripts::FreeSlot;

bool OfferIsOpen() {
    auto offer = FreeSlot::Instance.get();
    return offer && offer->IsOpen();
}

bool AnswerOffer(bool takeSlot) {
    auto offer = FreeSlot::Instance.get();
    if (!offer) return false;
    // Too few coins and no advert to watch: the player can only close it.
    if (takeSlot && offer->TakeSlot()) return true;
    offer->Close();
    return false;
}

}  // namespace sim
