/*
 * Runs the parking-slot offer around one flag, _choiceUnderWay. OpenWindow shows the offer at once
 * or, while a choice is still finishing, stores the request. A close tap, a coin payment or a
 * watched advert calls BeginChoice, then the window closes, and the closing callback unlocks the
 * slot if it was won. ChoiceEnded runs last, frees the flag and serves the stored request. Start
 * must come before any opening can be shown, because it creates the window actions.
 */
#include "game/Project/Vosk/Scripts/PopUps/FreeSlot.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/AllRemoteConfigs.h"
#include "game/Project/Vosk/Scripts/GameScripts/ParkingSlots.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/AdAnalytics.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/FailLevel.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/FreeSlotWindow.h"
#include "game/Project/Vosk/Scripts/SubGameServices/ButtonDisabler.h"
#include "game/Project/Vosk/Scripts/SubGameServices/CoinsService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"

namespace Project::Vosk::Scripts {

void FreeSlot::Describe(engine::TypeBuilder<FreeSlot>& t) {
    t.Field("_background", &FreeSlot::_background)
        .Field("_contentWindow", &FreeSlot::_contentWindow)
        .Field("_defaultWindow", &FreeSlot::_defaultWindow)
        .Field("_nearDefeatWindow", &FreeSlot::_nearDefeatWindow)
        .Field("_close", &FreeSlot::_close)
        .Field("_closeNearDefeat", &FreeSlot::_closeNearDefeat)
        .Field("_getWithAd", &FreeSlot::_getWithAd)
        .Field("_getWithAdNearDefeat", &FreeSlot::_getWithAdNearDefeat)
        .Field("_getWithMoney", &FreeSlot::_getWithMoney)
        .Field("_getWithMoneyText", &FreeSlot::_getWithMoneyText)
        .Field("_notEnoughCoinsPopup", &FreeSlot::_notEnoughCoinsPopup)
        .Field("_notEnoughCoinsText", &FreeSlot::_notEnoughCoinsText)
        .Field("_rewardedImage", &FreeSlot::_rewardedImage)
        .Field("_buttonDisabler", &FreeSlot::_buttonDisabler)
        .Construct(&FreeSlot::Construct);
}

void FreeSlot::Construct(engine::Ref<Pelm::Scripts::Ads::IAdsService> adsService) { _adsService = std::move(adsService); }

void FreeSlot::Start() {
    // Must stay first: it creates the _popUpsActions that DisableAtStart dereferences at the end
    // of Start.
    InitializeVariables();
    // The advert button of the default form follows the advertising service's availability.
    auto* ads = _adsService.get();
    if (auto* disabler = _buttonDisabler.get(); disabler && ads)
        _availability = disabler->Follow(*ads, _getWithAd, _rewardedImage);
    if (auto* content = _contentWindow.get()) content->SetActive(true);
    SubscribeListeners();
    _popUpsActions->DisableAtStart();
}

void FreeSlot::OnDestroy() { _availability.Reset(); }

void FreeSlot::InitializeVariables() {
    Instance = engine::RefTo(this);
    _popUpsActions = std::make_unique<PopUpsActions>(_background, _contentWindow);
    RefreshCost();
    _notice = ShortNotice(_notEnoughCoinsPopup, _notEnoughCoinsText, InfoShowSeconds);
    _notice.HideAtStart();
}

void FreeSlot::SubscribeListeners() {
    if (auto* b = _getWithAd.get()) b->AddListener([this](engine::Button& clicked) { OnGetWithAdButtonClicked(clicked); });
    if (auto* b = _getWithAdNearDefeat.get())
        b->AddListener([this](engine::Button& clicked) { OnGetWithAdButtonClicked(clicked); });
    if (auto* b = _getWithMoney.get()) b->AddListener([this](engine::Button& clicked) { OnGetWithMoneyClicked(clicked); });
    if (auto* b = _close.get()) b->AddListener([this](engine::Button& clicked) { OnCloseButtonClicked(clicked); });
    if (auto* b = _closeNearDefeat.get()) b->AddListener([this](engine::Button& clicked) { OnCloseButtonClicked(clicked); });
}

// The limited value is kept in _shownCost, which feeds both the label and the payment, so they
// cannot differ. A tuned price of -5 shows "0" and deducts 0.
void FreeSlot::RefreshCost() {
    // A negative price from the tuning charges nothing rather than paying the player.
    _shownCost = std::max(AllRemoteConfigs::Currency(&CurrencyConfig::ParkingSlotCost), 0);
    if (auto* label = _getWithMoneyText.get()) label->text = std::to_string(_shownCost);
}

ParkingSlots* FreeSlot::CurrentSlot() const { return _curSlot.get(); }

// Turns false as soon as a choice begins, even though the window is still scaling its button and
// closing. The click handlers test it first, which keeps late taps from starting a second choice.
bool FreeSlot::IsOpen() const { return _popUpsActions && _popUpsActions->IsOpen() && !_choiceUnderWay; }

void FreeSlot::OpenWindow(ParkingSlots* slot, bool isNearDefeat) {
    // Counts requests, not windows shown: a call that comes before Start or is stored for later is
    // counted and journalled too.
    ++_openCount;
    engine::JournalEntry("call")
        .Set("service", "FreeSlot")
        .Set("method", "OpenWindow")
        .Set("slot", slot ? slot->gameObject().name() : std::string())
        .Set("isNearDefeat", isNearDefeat)
        .Write();
    if (!_popUpsActions) return;
    if (_choiceUnderWay) {
        // There is room for one request, so a later one replaces an earlier one and only the last
        // is served.
        _pendingOpen = PendingOpen{engine::RefTo(slot), isNearDefeat, true};
        return;
    }
    Show(slot, isNearDefeat);
}

void FreeSlot::Show(ParkingSlots* slot, bool isNearDefeat) {
    _curSlot = engine::RefTo(slot);
    // An advert request from the last opening must not block the advert buttons of this one
    // through IsOut.
    _rewardedRequest.Reset();
    _isNearDefeat = isNearDefeat;
    EnableSetOfButtons(isNearDefeat);
    RefreshCost();
    if (!isNearDefeat)
        if (auto* events = FreeSlotWindow::Instance.get()) events->SendOpen();
    _popUpsActions->OpenWindow();
}

void FreeSlot::EnableSetOfButtons(bool isNearDefeat) {
    if (auto* set = _defaultWindow.get()) set->SetActive(!isNearDefeat);
    if (auto* set = _nearDefeatWindow.get()) set->SetActive(isNearDefeat);
}

void FreeSlot::Close() {
    if (!IsOpen()) return;
    auto* button = (_isNearDefeat ? _closeNearDefeat : _close).get();
    // Pressing the button takes the same path as a tap. If Press answers false, the handler is
    // called directly so that the window still closes; with no button assigned nothing happens.
    if (button && button->Press()) return;
    if (button) OnCloseButtonClicked(*button);
}

bool FreeSlot::TakeSlot() {
    if (!IsOpen()) return false;
    auto* wallet = SingletonScript<CoinsService>::Instance();
    // A balance equal to the price is enough: at a price of 100, a balance of 100 presses the
    // coins button and 99 presses an advert button. A missing wallet counts as unable to pay.
    const bool canPay = wallet && wallet->GetTotalCoins() >= _shownCost;
    if (auto* button = (canPay ? _getWithMoney : _isNearDefeat ? _getWithAdNearDefeat : _getWithAd).get()) button->Press();
    // IsOpen above proved the flag false, so true here means that this very press began the
    // choice.
    return _choiceUnderWay;
}

void FreeSlot::OnCloseButtonClicked(engine::Button& buttonClicked) {
    if (!IsOpen()) return;
    // Begun before OnClosePressed is raised, so a listener that calls OpenWindow has its request
    // stored instead of reopening a window that is about to close.
    BeginChoice();
    if (_isNearDefeat) {
        if (auto* events = FailLevel::Instance.get()) events->SendClose();
    } else if (auto* events = FreeSlotWindow::Instance.get()) {
        events->SendClose();
    }
    SoundService::PlayShared(&SoundService::ButtonSound);
    OnClosePressed.Invoke();
    CloseAfterChoice(buttonClicked, false);
}

void FreeSlot::OnGetWithAdButtonClicked(engine::Button& buttonClicked) {
    // A second tap while the advert asked for is still out would count as a second choice.
    if (!IsOpen() || _rewardedRequest.IsOut()) return;
    if (_isNearDefeat) {
        if (auto* events = FailLevel::Instance.get()) events->SendReward();
    } else if (auto* events = FreeSlotWindow::Instance.get()) {
        events->SendReward();
    }
    SoundService::PlayShared(&SoundService::GetWithAd);
    auto* ads = _adsService.get();
    if (!ads || !ads->IsRewardedAvailable()) return;
    // The clicked button is held as a Ref because it may be gone by the time the advert answers;
    // OnRewarded copes with that.
    _rewardedRequest.Ask(*ads, lifeline(), [this, clicked = engine::RefTo(&buttonClicked)](bool rewarded) { OnRewarded(rewarded, clicked); });
}

// Only a watched advert takes the slot: a false answer (none was ready) leaves the window as it was.
void FreeSlot::OnRewarded(bool rewarded, engine::Ref<engine::Button> buttonClicked) {
    // The player may have closed the window while the advert was out; then no slot is given.
    if (!rewarded || !IsOpen()) return;
    BeginChoice();
    if (auto* events = AdAnalytics::Instance.get()) events->SendRewardedWatched();
    engine::Log::Info("<color=#3AF9B3>Parking slot reached</color>");
    auto* button = buttonClicked.get();
    if (!button) button = (_isNearDefeat ? _getWithAdNearDefeat : _getWithAd).get();
    // If neither the clicked button nor the form's own advert button exists, there is nothing to
    // scale. The window then closes directly, with the same unlock and ChoiceEnded steps, since
    // the flag would otherwise stay set and later openings would only be stored.
    if (button) CloseAfterChoice(*button, true);
    else _popUpsActions->CloseWindow([this, slot = _curSlot] {
        if (auto* s = slot.get()) s->ActivateSlot();
        ChoiceEnded();
    });
    OnWatchAdPressed.Invoke();
}

void FreeSlot::OnGetWithMoneyClicked(engine::Button& buttonClicked) {
    if (!IsOpen()) return;
    if (auto* events = FailLevel::Instance.get()) events->SendMoney();
    SoundService::PlayShared(&SoundService::GetWithCoins);
    const int cost = _shownCost;
    auto* wallet = SingletonScript<CoinsService>::Instance();
    // Too few coins end the tap before BeginChoice, so the offer stays open and its other buttons
    // still work.
    if (!wallet || wallet->GetTotalCoins() < cost) {
        auto* notice = _notEnoughCoinsText.get();
        // The label's own text is passed back in, so the notice shows the wording it already has.
        _notice.Play(notice ? notice->text : std::string());
        return;
    }
    // Set before the coins are taken, so that a second tap during the closing fails at IsOpen and
    // is not charged again.
    BeginChoice();
    wallet->DeductCoins(cost);
    OnWatchAdPressed.Invoke();
    CloseAfterChoice(buttonClicked, true);
}

void FreeSlot::CloseAfterChoice(engine::Button& buttonClicked, bool unlock) {
    // An empty Ref stands for "no unlock". The slot is copied into the callbacks, so they do not
    // depend on what _curSlot holds later.
    engine::Ref<ParkingSlots> slot = unlock ? _curSlot : engine::Ref<ParkingSlots>();
    _popUpsActions->ButtonScalerAfterClick(buttonClicked, [this, slot] {
        _popUpsActions->CloseWindow([this, slot] {
            // The unlock must come before ChoiceEnded, which checks whether a stored request is
            // for a slot that is active by now.
            if (auto* s = slot.get()) s->ActivateSlot();
            ChoiceEnded();
        });
    });
}

// The window goes by _choiceUnderWay; the taken choice keeps PopUpsActions in step with it.
void FreeSlot::BeginChoice() {
    _choiceUnderWay = true;
    _popUpsActions->TakeChoice();
}

void FreeSlot::ChoiceEnded() {
    // Cleared before Show can run below; otherwise IsOpen would stay false and the new window
    // would ignore its buttons.
    _choiceUnderWay = false;
    // The exchange reads and clears the request in one step, so it is served once, and a request
    // stored by a listener further down is not wiped.
    if (!std::exchange(_pendingOpen.asked, false)) return;
    ParkingSlots* slot = _pendingOpen.slot.get();
    const bool isNearDefeat = _pendingOpen.isNearDefeat;
    _pendingOpen.slot.Reset();
    // For example, the player buys slot A and the level asks for A in near-defeat form during the
    // closing: A is active here, so the event is raised and no window opens. A request for
    // another, still locked slot goes on to Show.
    if (slot && slot->IsActive()) {
        // The choice that just ended unlocked this very slot: the room the level asked for is there.
        if (isNearDefeat) OnWatchAdPressed.Invoke();
        return;
    }
    Show(slot, isNearDefeat);
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::FreeSlot, FreeSlot);
