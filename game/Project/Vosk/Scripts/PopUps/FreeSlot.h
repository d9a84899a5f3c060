#pragma once
// The extra-slot offer: unlocks one locked parking slot for coins or for a watched rewarded advert. It opens
// in its default form when the player taps a locked slot and in its near-defeat form when the level's
// check finds no room left; either way it reports the player's choice through its two static events, and
// the slot unlocks once the window has finished closing.
//
// The price shown is read each time the window opens, and that price is what the coins button charges.
// Each opening takes one choice; an opening asked for while a choice is still under way follows once it
// has ended (a near-defeat opening for a slot that the choice has just unlocked counts as taken).

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Project/Pelm/Scripts/Ads/IAdsService.h"
#include "game/Project/Pelm/Scripts/Ads/RewardedAdRequest.h"
#include "game/Project/Vosk/Scripts/PopUps/PopUpsActions.h"
#include "game/Project/Vosk/Scripts/PopUps/ShortNotice.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Project::Vosk::Scripts {

class ButtonDisabler;
class ParkingSlots;

class FreeSlot : public engine::Component {
public:
    using PlayerChoiceAction = std::function<void()>;

    static constexpr float InfoShowSeconds = 2.0f;

    // The last one to start wins.
    static inline engine::Ref<FreeSlot> Instance;
    // Either close button, in either form.
    static inline engine::Event<> OnClosePressed;
    // The slot was taken, for coins or after a rewarded advert, in either form.
    static inline engine::Event<> OnWatchAdPressed;

    void Construct(engine::Ref<Pelm::Scripts::Ads::IAdsService> adsService);
    void OpenWindow(ParkingSlots* slot, bool isNearDefeat);

    // --- Read API -------------------------------------------------------------------------------
    // Shown and waiting for the player's choice.
    bool IsOpen() const;
    bool IsNearDefeat() const { return _isNearDefeat; }
    ParkingSlots* CurrentSlot() const;
    // How often the window was asked to open.
    int OpenCount() const { return _openCount; }
    // The price on the coins button, read when the window last opened.
    int ShownCost() const { return _shownCost; }
    bool IsInfoPlaying() const { return _notice.IsPlaying(); }
    PopUpsActions* Actions() const { return _popUpsActions.get(); }

    // The same as a tap on the close button of the form on show.
    void Close();
    // What a player who wants the slot taps: the coins button when the balance covers the price shown,
    // else the advert button of the form on show. True when the choice is now under way (an advert that
    // is still showing, or none to show, leaves it false).
    bool TakeSlot();

    void Start() override;
    void OnDestroy() override;
    static void Describe(engine::TypeBuilder<FreeSlot>& t);

private:
    struct PendingOpen {
        engine::Ref<ParkingSlots> slot;
        bool isNearDefeat = false;
        bool asked = false;
    };

    void InitializeVariables();
    void SubscribeListeners();
    // The price on the coins button, read again.
    void RefreshCost();
    void EnableSetOfButtons(bool isNearDefeat);
    void OnCloseButtonClicked(engine::Button& buttonClicked);
    void OnGetWithAdButtonClicked(engine::Button& buttonClicked);
    void OnGetWithMoneyClicked(engine::Button& buttonClicked);
    void OnRewarded(bool rewarded, engine::Ref<engine::Button> buttonClicked);
    void Show(ParkingSlots* slot, bool isNearDefeat);
    // Closes after a choice; `unlock` unlocks the slot on offer once the window has closed.
    void CloseAfterChoice(engine::Button& buttonClicked, bool unlock);
    void BeginChoice();
    void ChoiceEnded();

    engine::Ref<engine::GameObject> _background;
    engine::Ref<engine::GameObject> _contentWindow;
    engine::Ref<engine::GameObject> _defaultWindow;
    engine::Ref<engine::GameObject> _nearDefeatWindow;
    engine::Ref<engine::Button> _close;
    engine::Ref<engine::Button> _closeNearDefeat;
    engine::Ref<engine::Button> _getWithAd;
    engine::Ref<engine::Button> _getWithAdNearDefeat;
    engine::Ref<engine::Button> _getWithMoney;
    engine::Ref<engine::Text> _getWithMoneyText;
    engine::Ref<engine::GameObject> _notEnoughCoinsPopup;
    engine::Ref<engine::Text> _notEnoughCoinsText;
    engine::Ref<engine::Image> _rewardedImage;
    engine::Ref<ButtonDisabler> _buttonDisabler;
    engine::Ref<Pelm::Scripts::Ads::IAdsService> _adsService;
    engine::Ref<ParkingSlots> _curSlot;
    std::unique_ptr<PopUpsActions> _popUpsActions;
    bool _isNearDefeat = false;
    bool _choiceUnderWay = false;
    int _shownCost = 0;
    int _openCount = 0;
    PendingOpen _pendingOpen;
    // Both advert buttons ask through it: taps while its advert is out are no second choice.
    Pelm::Scripts::Ads::RewardedAdRequest _rewardedRequest;
    ShortNotice _notice;
    engine::Subscription _availability;
};

}  // namespace Project::Vosk::Scripts
