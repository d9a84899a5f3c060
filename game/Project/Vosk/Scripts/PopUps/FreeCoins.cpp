/*
 * Runs the free-coins window from the open tap to the payment. An open tap clears the old advert
 * request and shows the window; the advert button then asks for a rewarded advert, and OnRewarded
 * takes the choice and closes the window, adding the coins from the closing callback. The close
 * button competes for the same choice, so an opening ends either in a close or in a reward. The
 * click handlers use _popUpsActions without a null test and rely on Start having built it before
 * it adds them.
 */
#include "game/Project/Vosk/Scripts/PopUps/FreeCoins.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/Project/Vosk/Scripts/Data/GameConstantsHolder.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/AdAnalytics.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/FreeCoinsWindow.h"
#include "game/Project/Vosk/Scripts/SubGameServices/ButtonDisabler.h"
#include "game/Project/Vosk/Scripts/SubGameServices/CoinsService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"

namespace Project::Vosk::Scripts {

void FreeCoins::Describe(engine::TypeBuilder<FreeCoins>& t) {
    t.Field("_background", &FreeCoins::_background)
        .Field("_contentWindow", &FreeCoins::_contentWindow)
        .Field("_open", &FreeCoins::_open)
        .Field("_close", &FreeCoins::_close)
        .Field("_getWithAd", &FreeCoins::_getWithAd)
        .Field("_rewardedImage", &FreeCoins::_rewardedImage)
        .Field("_buttonDisabler", &FreeCoins::_buttonDisabler)
        .Field("gameConstantsHolder", &FreeCoins::gameConstantsHolder)
        .Construct(&FreeCoins::Construct);
}

void FreeCoins::Construct(engine::Ref<Pelm::Scripts::Ads::IAdsService> adsService) { _adsService = std::move(adsService); }

void FreeCoins::Start() {
    // Must stay first: DisableAtStart below dereferences the _popUpsActions made here.
    InitializeVariables();
    auto* ads = _adsService.get();
    // Without a disabler or an advertising service nothing is followed: _availability stays empty
    // and the button keeps the look it has in the scene.
    if (auto* disabler = _buttonDisabler.get(); disabler && ads)
        _availability = disabler->Follow(*ads, _getWithAd, _rewardedImage);
    if (auto* content = _contentWindow.get()) content->SetActive(true);
    SubscribeListeners();
    _popUpsActions->DisableAtStart();
}

void FreeCoins::OnDestroy() { _availability.Reset(); }

void FreeCoins::InitializeVariables() {
    _popUpsActions = std::make_unique<PopUpsActions>(_background, _contentWindow);
}

void FreeCoins::SubscribeListeners() {
    if (auto* b = _getWithAd.get()) b->AddListener([this] { OnGetWithAdClicked(); });
    if (auto* b = _open.get()) b->AddListener([this] { OnOpenClicked(); });
    if (auto* b = _close.get()) b->AddListener([this] { OnCloseClicked(); });
}

void FreeCoins::ChangeAdSprite(bool isActive) {
    if (auto* disabler = _buttonDisabler.get()) disabler->ChangeAdSprite(_getWithAd, _rewardedImage, isActive);
}

void FreeCoins::OnOpenClicked() {
    if (_popUpsActions->IsOpen()) return;  // a second tap while it opens
    if (auto* events = FreeCoinsWindow::Instance.get()) events->SendOpen();
    SoundService::PlayShared(&SoundService::ButtonSound);
    _popUpsActions->ButtonScalerAfterClick(_open, [this] {
        // Drops a request left over from an earlier opening, whose IsOut state would otherwise
        // block the advert button in this one.
        _rewardedRequest.Reset();
        _popUpsActions->OpenWindow();
    });
}

void FreeCoins::OnCloseClicked() {
    // The open check runs before TakeChoice so that a tap on a closed window does not use up a
    // choice.
    if (!_popUpsActions->IsOpen() || !_popUpsActions->TakeChoice()) return;
    if (auto* events = FreeCoinsWindow::Instance.get()) events->SendClose();
    SoundService::PlayShared(&SoundService::ButtonSound);
    _popUpsActions->ButtonScalerAfterClick(_close, [this] { _popUpsActions->CloseWindow(); });
}

// One choice per opening: while the advert asked for is out, a tap is no second "Buy".
void FreeCoins::OnGetWithAdClicked() {
    // The choice is only looked at here and is taken in OnRewarded. Until the advert has been
    // watched, the close button can still take it.
    if (_popUpsActions->IsChoiceTaken() || _rewardedRequest.IsOut()) return;
    if (auto* events = FreeCoinsWindow::Instance.get()) events->SendBuy();
    SoundService::PlayShared(&SoundService::GetWithAd);
    auto* ads = _adsService.get();
    // The tap has been reported and heard by now, so "Buy" events also count taps made when no
    // advert was ready.
    if (!ads || !ads->IsRewardedAvailable()) return;
    // The callback holds a bare `this` and may run long after the tap, so the component's lifeline
    // goes along with the request.
    _rewardedRequest.Ask(*ads, lifeline(), [this](bool rewarded) { OnRewarded(rewarded); });
}

// Only a watched advert pays: a false answer (none was ready) leaves the window as it was.
void FreeCoins::OnRewarded(bool rewarded) {
    // The order matters: a false answer stops before TakeChoice and leaves the choice free for
    // another try. If the player closed the window while the advert was out, one of the later
    // tests fails and nothing is paid.
    if (!rewarded || !_popUpsActions->IsOpen() || !_popUpsActions->TakeChoice()) return;
    if (auto* events = AdAnalytics::Instance.get()) events->SendRewardedWatched();
    // Without the constants object the amount is 0: the window still closes and AddCoins(0) is
    // called.
    const int amount = gameConstantsHolder ? gameConstantsHolder->AfterWatchRewardedAmount : 0;
    engine::Log::Info("<color=#3AF9B3>" + std::to_string(amount) + " coins reached!</color>");
    // The amount is copied into both callbacks. With 25 set, the log reports 25 at once, while
    // AddCoins(25) waits for the button scaling and then the closing.
    _popUpsActions->ButtonScalerAfterClick(_getWithAd, [this, amount] {
        _popUpsActions->CloseWindow([amount] {
            if (auto* wallet = SingletonScript<CoinsService>::Instance()) wallet->AddCoins(amount);
        });
    });
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::FreeCoins, FreeCoins);
