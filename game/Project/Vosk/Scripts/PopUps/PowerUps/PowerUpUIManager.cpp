/*
 * Runs the two power-up buttons and the panel that sells a power-up for coins or a rewarded
 * advert. A tap first lets the manager use the power-up; if it does not, the button punches and
 * the panel opens with listeners bound to that power-up's price and effect. PopUpsActions holds
 * the panel's state and the one choice of each opening, which the coins, advert and close paths
 * all check. The bought effect travels as the follow-up of the close, so it starts after the panel
 * is hidden. InitializeUI has to run before any tap, since the click paths use _popUpsActions
 * unchecked.
 */
#include "game/Project/Vosk/Scripts/PopUps/PowerUps/PowerUpUIManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/AllRemoteConfigs.h"
#include "game/Project/Vosk/Scripts/Data/StorageKeys.h"
#include "game/Project/Vosk/Scripts/PopUps/PowerUps/PowerUpEffects.h"
#include "game/Project/Vosk/Scripts/PopUps/PowerUps/PowerUpsManager.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/AdAnalytics.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/Shuffle.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/Sort.h"
#include "game/Project/Vosk/Scripts/SubGameServices/CoinsService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/LevelService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"

namespace Project::Vosk::Scripts {

void PowerUpUIManager::Describe(engine::TypeBuilder<PowerUpUIManager>& t) {
    t.Field("_sortButton", &PowerUpUIManager::_sortButton)
        .Field("_shuffleButton", &PowerUpUIManager::_shuffleButton)
        .Field("_sortButtonImage", &PowerUpUIManager::_sortButtonImage)
        .Field("_shuffleButtonImage", &PowerUpUIManager::_shuffleButtonImage)
        .Field("_sortNormalSprite", &PowerUpUIManager::_sortNormalSprite)
        .Field("_shuffleNormalSprite", &PowerUpUIManager::_shuffleNormalSprite)
        .Field("_sortDisabledSprite", &PowerUpUIManager::_sortDisabledSprite)
        .Field("_shuffleDisabledSprite", &PowerUpUIManager::_shuffleDisabledSprite)
        .Field("_sortBackCounter", &PowerUpUIManager::_sortBackCounter)
        .Field("_shuffleBackCounter", &PowerUpUIManager::_shuffleBackCounter)
        .Field("_sortCounter", &PowerUpUIManager::_sortCounter)
        .Field("_shuffleCounter", &PowerUpUIManager::_shuffleCounter)
        .Field("_panel", &PowerUpUIManager::_panel)
        .Field("_background", &PowerUpUIManager::_background)
        .Field("_title", &PowerUpUIManager::_title)
        .Field("_info", &PowerUpUIManager::_info)
        .Field("_icon", &PowerUpUIManager::_icon)
        .Field("_playerSortSprite", &PowerUpUIManager::_playerSortSprite)
        .Field("_carShuffleSprite", &PowerUpUIManager::_carShuffleSprite)
        .Field("_useWithCoinsButton", &PowerUpUIManager::_useWithCoinsButton)
        .Field("_useWithCoinsButtonText", &PowerUpUIManager::_useWithCoinsButtonText)
        .Field("_useWithAdsButton", &PowerUpUIManager::_useWithAdsButton)
        .Field("_closeButton", &PowerUpUIManager::_closeButton)
        .Field("_notEnoughCoinsPopup", &PowerUpUIManager::_notEnoughCoinsPopup)
        .Field("_notEnoughCoinsText", &PowerUpUIManager::_notEnoughCoinsText)
        .Field("_noSortPopup", &PowerUpUIManager::_noSortPopup)
        .Field("_noSortText", &PowerUpUIManager::_noSortText)
        .Field("_powerUpsManager", &PowerUpUIManager::_powerUpsManager)
        .Field("_effects", &PowerUpUIManager::_effects)
        .Construct(&PowerUpUIManager::Construct);
}

void PowerUpUIManager::Construct(engine::Ref<Pelm::Scripts::Ads::IAdsService> adsService) {
    _adsService = std::move(adsService);
}

// --- The buttons ----------------------------------------------------------------------------------

void PowerUpUIManager::InitializeUI(int sortAmount, int shuffleAmount) {
    // Only a background is given, so the Image that fades is the one on that same object.
    _popUpsActions = std::make_unique<PopUpsActions>(_background, _panel);
    if (auto* panel = _panel.get()) panel->SetActive(false);
    if (auto* background = _background.get()) background->SetActive(false);
    _noMoneyNotice = ShortNotice(_notEnoughCoinsPopup, _notEnoughCoinsText, NotEnoughMoneyDuration);
    _noSortNotice = ShortNotice(_noSortPopup, _noSortText, NothingToSortDuration);
    _noMoneyNotice.HideAtStart();
    _noSortNotice.HideAtStart();
    SetButtonCounters(sortAmount, shuffleAmount);
    // Besides switching both objects off, this sets the scale and the alpha to zero, the values
    // the first opening grows from.
    _popUpsActions->DisableAtStart();
}

// To be called once: earlier listeners are not removed here, so a second call would make one tap
// run its handler twice. The coins and advert buttons are left out because their listeners change
// with each opening and are set in SetupPowerUpButtons.
void PowerUpUIManager::SubscribeListeners() {
    if (auto* b = _shuffleButton.get()) b->AddListener([this] { OnShuffleClicked(); });
    if (auto* b = _sortButton.get()) b->AddListener([this] { OnSortClicked(); });
    if (auto* b = _closeButton.get()) b->AddListener([this] { OnCloseClicked(); });
}

void PowerUpUIManager::SetButtonCounters(int sortPowersAmount, int shufflePowersAmount) {
    const int level = LevelService::GetCurrentLevelNumber();
    auto usable = [level](int PowerUpsConfig::*gainLevel, const char* gainedKey) {
        // The comparison is strict. With a gain level of 5, level 6 is usable at once, while on
        // level 5 itself, or below it, the stored flag decides.
        return level > AllRemoteConfigs::Read(&AllRemoteConfigs::PowerUpsConfigValues, gainLevel) ||
               engine::Prefs::GetInt(gainedKey, 0) != 0;
    };
    const bool sort = usable(&PowerUpsConfig::SortLevelGain, StorageKeys::IsSortPowerGained);
    const bool shuffle = usable(&PowerUpsConfig::ShuffleLevelGain, StorageKeys::IsShufflePowerGained);
    SetButton(true, sort);
    // The amount is written only for a usable button; for a locked one the badge is hidden
    // instead.
    if (sort) UpdatePowerAmountUI(sortPowersAmount, true);
    SetButton(false, shuffle);
    if (shuffle) UpdatePowerAmountUI(shufflePowersAmount, false);
}

// A usable button keeps the picture and state the scene gave it; a locked one is greyed and ignores taps.
void PowerUpUIManager::SetButton(bool isSort, bool usable) {
    if (auto* badge = (isSort ? _sortBackCounter : _shuffleBackCounter).get()) badge->gameObject().SetActive(usable);
    // Nothing is switched back on here, so a button locked earlier becomes usable again only
    // through UnlockPowerUp.
    if (usable) return;
    if (auto* image = (isSort ? _sortButtonImage : _shuffleButtonImage).get())
        image->sprite = isSort ? _sortDisabledSprite : _shuffleDisabledSprite;
    if (auto* button = (isSort ? _sortButton : _shuffleButton).get()) button->SetEnabled(false);
}

void PowerUpUIManager::UpdatePowerAmountUI(int amount, bool isSort) {
    // An amount of 3 shows as "3"; zero or less shows "+", as a tap then is meant to lead to the
    // offer.
    if (auto* counter = (isSort ? _sortCounter : _shuffleCounter).get())
        counter->text = amount > 0 ? std::to_string(amount) : std::string("+");
}

// Undoes all that SetButton does to a locked button (picture, enabled state, badge) and then
// writes the amount.
void PowerUpUIManager::UnlockPowerUp(bool isSort, int powersAmount) {
    if (auto* image = (isSort ? _sortButtonImage : _shuffleButtonImage).get())
        image->sprite = isSort ? _sortNormalSprite : _shuffleNormalSprite;
    if (auto* button = (isSort ? _sortButton : _shuffleButton).get()) button->SetEnabled(true);
    if (auto* badge = (isSort ? _sortBackCounter : _shuffleBackCounter).get()) badge->gameObject().SetActive(true);
    UpdatePowerAmountUI(powersAmount, isSort);
}

void PowerUpUIManager::OnSortClicked() {
    auto* manager = _powerUpsManager.get();
    // _panelAsked is tested first, so a tap during the punch of either button neither uses a
    // power-up nor asks for a second panel. Without a manager the tap goes straight on to the
    // panel.
    if (_panelAsked || (manager && manager->UseSortIfCan())) return;
    if (auto* events = Sort::Instance.get()) events->SendOpen();
    AskForPanel(_sortButton.get(), PowerUp::SortPlayers);
}

void PowerUpUIManager::OnShuffleClicked() {
    auto* manager = _powerUpsManager.get();
    if (_panelAsked || (manager && manager->UseShuffleIfCan())) return;
    if (auto* events = Shuffle::Instance.get()) events->SendOpen();
    AskForPanel(_shuffleButton.get(), PowerUp::ShuffleCar);
}

void PowerUpUIManager::AskForPanel(engine::Button* button, PowerUp powerUp) {
    SoundService::PlayShared(&SoundService::ButtonSound);
    // Covers the 0.15 s between the tap and the punch's peak, when the panel still counts as
    // hidden. It is cleared just before the panel is shown; from then on the IsHidden check keeps
    // a second opening out.
    _panelAsked = true;
    _popUpsActions->ButtonScalerAfterClick(engine::RefTo(button), [this, powerUp] {
        _panelAsked = false;
        ShowPowerUpPanel(powerUp);
    });
}

// --- The panel ------------------------------------------------------------------------------------

void PowerUpUIManager::ShowPowerUpPanel(PowerUp powerUp) {
    // None is passed over silently, while a value outside the enum is logged as an error.
    if (powerUp == PowerUp::None) return;
    if (powerUp != PowerUp::SortPlayers && powerUp != PowerUp::ShuffleCar) {
        engine::Log::Error("PowerUpUIManager: no panel for power-up " + std::to_string(static_cast<int>(powerUp)));
        return;
    }
    // Asked again while opening, open or closing: the opening under way stands, bound as it is.
    if (!_popUpsActions || !_popUpsActions->IsHidden()) return;
    auto* effects = _effects.get();
    const bool shuffle = powerUp == PowerUp::ShuffleCar;
    // Set only after the IsHidden check, so a refused request cannot redirect the events of the
    // panel already showing to the other reporter.
    _isShuffle = shuffle;
    if (shuffle) SetPowerUpPanel("SHUFFLE", ShuffleMessage, _carShuffleSprite);
    else SetPowerUpPanel("SORT", SortMessage, _playerSortSprite);
    const engine::Ref<PowerUpEffects> target = engine::RefTo(effects);
    // Runs long after this method has returned, once the panel has closed, so it holds a reference
    // that is checked then and its own copy of the shuffle flag.
    PowerUpAction effect = [target, shuffle] {
        if (auto* e = target.get()) {
            if (shuffle) e->ShuffleVehiclesColors();
            else e->SortPlayersPowerUp();
        }
    };
    // A negative price from the tuning charges nothing rather than paying the player.
    const int cost = std::max(
        AllRemoteConfigs::Currency(shuffle ? &CurrencyConfig::ShufflePowerUpCost : &CurrencyConfig::SortPowerUpCost), 0);
    SetupPowerUpButtons(cost, std::move(effect));
}

void PowerUpUIManager::SetPowerUpPanel(const std::string& titleText, const std::string& infoText,
                                       const engine::Sprite* iconSprite) {
    if (auto* title = _title.get()) title->text = titleText;
    if (auto* info = _info.get()) info->text = infoText;
    if (auto* icon = _icon.get()) icon->sprite = iconSprite;
}

void PowerUpUIManager::SetupPowerUpButtons(int cost, PowerUpAction powerUpAction) {
    _shownCost = cost;
    if (auto* label = _useWithCoinsButtonText.get()) label->text = std::to_string(cost);
    // Needed before adding: a listener left from an earlier opening would run beside the new one,
    // with the old price and effect.
    ResetButtonListeners();
    // The listener carries the same cost that the label shows, so a change in the configuration
    // while the panel is open does not alter what this opening charges.
    if (auto* b = _useWithCoinsButton.get()) b->AddListener([this, cost, powerUpAction] { OnCoinsClicked(cost, powerUpAction); });
    if (auto* b = _useWithAdsButton.get()) b->AddListener([this, powerUpAction] { OnAdsClicked(powerUpAction); });
    // A late answer to the advert of an earlier opening is not this opening's.
    _rewardedRequest.Reset();
    // Comes last, so the buttons are bound and the old advert request is dropped before the panel
    // counts as open. OpenWindow also clears the choice of the previous opening.
    _popUpsActions->OpenWindow();
}

bool PowerUpUIManager::AwaitsChoice() const {
    // Already true during the opening animation, so a quick tap is accepted; false as soon as the
    // close begins.
    return _popUpsActions && _popUpsActions->IsOpen() && !_popUpsActions->IsChoiceTaken();
}

void PowerUpUIManager::SendPanelEvent(void (PowerUpReporter::*send)()) {
    // The casts give both branches one common type, which the conditional operator needs for two
    // different reporter classes.
    PowerUpReporter* events = _isShuffle ? static_cast<PowerUpReporter*>(Shuffle::Instance.get())
                                         : static_cast<PowerUpReporter*>(Sort::Instance.get());
    if (events) (events->*send)();
}

void PowerUpUIManager::OnCoinsClicked(int cost, const PowerUpAction& powerUpAction) {
    // The choice is checked but not yet taken, because the wallet may turn the payment down. Two
    // quick taps can therefore both punch, and UsePowerUpWithCoins checks again at each peak.
    if (!AwaitsChoice()) return;
    SendPanelEvent(&PowerUpReporter::SendMoney);
    SoundService::PlayShared(&SoundService::GetWithCoins);
    _popUpsActions->ButtonScalerAfterClick(_useWithCoinsButton,
                                           [this, cost, powerUpAction] { UsePowerUpWithCoins(cost, powerUpAction); });
}

void PowerUpUIManager::UsePowerUpWithCoins(int cost, PowerUpAction powerUpAction) {
    // One payment per opening: a second punch of the coins button, or a choice made meanwhile, pays nothing.
    if (!AwaitsChoice()) return;
    auto* wallet = SingletonScript<CoinsService>::Instance();
    // A balance equal to the cost is enough. With 80 coins and a cost of 100 the notice plays, and
    // since no choice was taken the panel stays open for the advert or another try.
    if (!wallet || wallet->GetTotalCoins() < cost) {
        PlayNoMoneyPopup(NotEnoughMoneyMessage);
        return;
    }
    // Choice, payment and close follow one another in a single call, so no other tap can come
    // between them.
    _popUpsActions->TakeChoice();
    wallet->DeductCoins(cost);
    ClosePanel(std::move(powerUpAction));
}

void PowerUpUIManager::OnAdsClicked(const PowerUpAction& powerUpAction) {
    // While the advert asked for is out, a tap is no second request.
    if (!AwaitsChoice() || _rewardedRequest.IsOut()) return;
    SendPanelEvent(&PowerUpReporter::SendReward);
    SoundService::PlayShared(&SoundService::GetWithAd);
    auto* ads = _adsService.get();
    // The event and the sound have already gone out, so a tap counts as a request even when no
    // advert is available; the panel then simply stays open.
    if (!ads || !ads->IsRewardedAvailable()) return;
    // The choice stays free while the advert is out. If coins or the close button decide the
    // opening first, the reward that arrives later is ignored by OnRewarded.
    _rewardedRequest.Ask(*ads, lifeline(), [this, powerUpAction](bool rewarded) { OnRewarded(rewarded, powerUpAction); });
}

// Only a watched advert pays, and only while this opening has no choice yet.
void PowerUpUIManager::OnRewarded(bool rewarded, const PowerUpAction& powerUpAction) {
    if (!rewarded || !AwaitsChoice()) return;
    // Taken before the punch, so a coins payment whose own punch is still running finds the choice
    // gone and charges nothing.
    _popUpsActions->TakeChoice();
    if (auto* events = AdAnalytics::Instance.get()) events->SendRewardedWatched();
    engine::Log::Info(std::string("<color=#3AF9B3>") + (_isShuffle ? "Shuffle" : "Sort") + " power-up reached</color>");
    _popUpsActions->ButtonScalerAfterClick(_useWithAdsButton, [this, powerUpAction] { ClosePanel(powerUpAction); });
}

void PowerUpUIManager::OnCloseClicked() {
    if (!AwaitsChoice()) return;
    // Closing cannot fail, so the choice is taken at the tap itself. A coins punch begun just
    // before then reaches its peak with the choice gone and pays nothing.
    _popUpsActions->TakeChoice();
    SendPanelEvent(&PowerUpReporter::SendClose);
    SoundService::PlayShared(&SoundService::ButtonSound);
    // No effect is handed over, so the panel closes without a follow-up.
    _popUpsActions->ButtonScalerAfterClick(_closeButton, [this] { ClosePanel(); });
}

void PowerUpUIManager::ClosePanel(std::function<void()> action) {
    // Removed before the animation starts, so taps on the shrinking buttons no longer reach the
    // handlers of this opening.
    ResetButtonListeners();
    // The effect starts about 0.25 s later: 0.15 s of closing, then the 0.1 s delay. The panel has
    // released the input block by then, and Shuffle raises its own.
    _popUpsActions->CloseWindow(std::move(action));
}

// The close button is not cleared, as its listener is added once in SubscribeListeners and serves
// every opening.
void PowerUpUIManager::ResetButtonListeners() {
    if (auto* b = _useWithCoinsButton.get()) b->RemoveAllListeners();
    if (auto* b = _useWithAdsButton.get()) b->RemoveAllListeners();
}

// --- Notices --------------------------------------------------------------------------------------

void PowerUpUIManager::PlayNoMoneyPopup(const std::string& message) { _noMoneyNotice.Play(message); }

void PowerUpUIManager::PlayNoSortPopup(const std::string& message) { _noSortNotice.Play(message); }

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::PowerUpUIManager, PowerUpUIManager);
