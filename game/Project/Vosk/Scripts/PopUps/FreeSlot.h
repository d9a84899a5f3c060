#pragma once
// The extra-slot offer, reduced to what the level needs until the real window arrives: it remembers the
// slot and the form it was opened for, and reports the player's choice through its two static events.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Project::Vosk::Scripts {

class ParkingSlots;

class FreeSlot : public engine::Component {
public:
    using PlayerChoiceAction = std::function<void()>;

    static inline engine::Ref<FreeSlot> Instance;
    // Either close button, in either form.
    static inline engine::Event<> OnClosePressed;
    // The slot was taken, for coins or after a rewarded advert, in either form.
    static inline engine::Event<> OnWatchAdPressed;

    void OpenWindow(ParkingSlots* slot, bool isNearDefeat);

    bool IsOpen() const { return _isOpen; }
    bool IsNearDefeat() const { return _isNearDefeat; }
    ParkingSlots* CurrentSlot() const;
    int OpenCount() const { return _openCount; }

    // What the window's buttons do: close, or take the slot (the slot unlocks as the window closes).
    void Close();
    void TakeSlot();

    void Start() override;
    static void Describe(engine::TypeBuilder<FreeSlot>& t);

private:
    engine::Ref<ParkingSlots> _curSlot;
    bool _isNearDefeat = false;
    bool _isOpen = false;
    int _openCount = 0;
};

}  // namespace Project::Vosk::Scripts
