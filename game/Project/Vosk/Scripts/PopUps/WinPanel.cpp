/*
 * Runs the end of a won level as a chain of callbacks, each step started by the end of the one
 * before: opening tweens, button punch, optional advert, close, coin flight, level change. Two
 * PopUpsActions share one background, one driving the reward window and the other the coins
 * window. Both claim buttons meet in CloseAndClaim, which carries the amount along as an argument.
 * Start has to run before OpenWindow, because it creates the PopUpsActions that OpenWindow checks
 * for.
 */
#include "game/Project/Vosk/Scripts/PopUps/WinPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTweens.h"
#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/AllRemoteConfigs.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/AdAnalytics.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/FinishLevel.h"
#include "game/Project/Vosk/Scripts/SubGameServices/CoinsService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/CollectibleCoins/QueueCollectionAnimation.h"
#include "game/Project/Vosk/Scripts/SubGameServices/LevelService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/SoundService.h"
#include "game/Project/Vosk/Scripts/SubGameServices/VibrationService.h"

namespace Project::Vosk::Scripts {

void WinPanel::Describe(engine::TypeBuilder<WinPanel>& t) {
    t.Field("_background", &WinPanel::_background)
        .Field("_contentWindow", &WinPanel::_contentWindow)
        .Field("_coinsWindow", &WinPanel::_coinsWindow)
        .Field("_btnNext", &WinPanel::_btnNext)
        .Field("_btnNextx2", &WinPanel::_btnNextx2)
        .Field("_btnNextx2Image", &WinPanel::_btnNextx2Image)
        .Field("_claimx2WithoutAd", &WinPanel::_claimx2WithoutAd)
        .Field("_claimText", &WinPanel::_claimText)
        .Field("_claimx2Text", &WinPanel::_claimx2Text)
        .Field("_levelText", &WinPanel::_levelText)
        .Field("_coinText", &WinPanel::_coinText)
        .Field("_movableObjects", &WinPanel::_movableObjects)
        .Field("_pointsToMoveUpDown", &WinPanel::_pointsToMoveUpDown)
        .Field("_collectionAnimation", &WinPanel::_collectionAnimation)
        .Field("_spinsCountCollectionTarget", &WinPanel::_spinsCountCollectionTarget)
        .Construct(&WinPanel::Construct);
}

void WinPanel::Construct(engine::Ref<Pelm::Scripts::Ads::IAdsService> adsService) { _adsService = std::move(adsService); }

void WinPanel::Start() {
    Instance = engine::RefTo(this);
    _popUpsActions = std::make_unique<PopUpsActions>(_background, _contentWindow);
    _coinPopUpsActions = std::make_unique<PopUpsActions>(_background, _coinsWindow);
    if (auto* content = _contentWindow.get()) content->SetActive(true);
    if (auto* b = _btnNext.get()) b->AddListener([this] { OnClaimPressed(); });
    if (auto* b = _btnNextx2.get()) b->AddListener([this] { OnClaimX2Pressed(); });
    // The subscription is kept in a member because its listener captures this; OnDestroy resets
    // it, so a flight that outlives the panel cannot call into it.
    if (auto* flight = _collectionAnimation.get())
        _collectionComplete = engine::Subscription(flight->OnComplete, [this] { NextLevelTransfer(); });
    _coinPopUpsActions->DisableAtStart();
    _popUpsActions->DisableAtStart();
}

void WinPanel::OnDestroy() { _collectionComplete.Reset(); }

// Leaves everything untouched, the open count included, when Start has not run yet or
// BeginOwnOpening refuses.
void WinPanel::OpenWindow() {
    if (!_popUpsActions || !_popUpsActions->BeginOwnOpening()) return;
    ++_openCount;
    // A request left over from an earlier opening would keep both claim buttons blocked through
    // IsOut.
    _rewardedRequest.Reset();
    engine::JournalEntry("call").Set("service", "WinPanel").Set("method", "OpenWindow").Write();
    auto* content = _contentWindow.get();
    auto* background = _background.get();

    // The stored counter has already been raised for the level just won.
    const int stored = LevelService::GetCurrentLevelNumber();
    _reward = AllRemoteConfigs::Currency(&CurrencyConfig::WinRewardAmount);
    // The counter is one ahead, so 2 means level 1 was just won: the label below reads "LEVEL 1"
    // and the double is free. At 3 the label reads "LEVEL 2" and the double needs an advert.
    _x2WithoutAd = stored == 2;
    if (auto* text = _levelText.get()) text->text = "LEVEL " + std::to_string(stored - 1);
    if (auto* text = _claimText.get()) text->text = std::to_string(_reward);
    // Doubled with the wallet's clamping sum, as in OnClaimX2Pressed, so the text and the payout
    // agree even for a huge reward: 50 shows 100, and 2000000000 shows 2147483647.
    if (auto* text = _claimx2Text.get()) text->text = std::to_string(CoinsService::SaturatingSum(_reward, _reward));
    if (auto* image = _btnNextx2Image.get(); image && _x2WithoutAd) image->sprite = _claimx2WithoutAd;

    _popUpsActions->DisableAtStart();
    if (content) content->SetActive(true);
    if (background) background->SetActive(true);

    _opening = engine::NewSequence(lifeline());
    if (content) {
        _opening.Append(engine::tween::Scale(content->transform(), engine::Vec3(1.0f), TimeToAppearWindow));
        // A full turn ends at the angle it began at, so without FastBeyond360 the shortest way
        // round would be no visible spin. Join runs it alongside the scaling.
        _opening.Join(engine::tween::Rotate(content->transform(), engine::Vec3(0.0f, 0.0f, 360.0f), TimeToAppearWindow,
                                            engine::RotateMode::FastBeyond360));
    }
    if (auto* img = _popUpsActions->BackImage().get())
        _opening.Join(engine::tween::Fade(*img, MaxAlfaForBack, TimeToAppearWindow));
    // Closes the bracket that BeginOwnOpening opened. The bobbing waits until here so that it
    // starts after the window has reached full size.
    _opening.OnComplete([this] {
        _popUpsActions->EndOwnOpening();
        StartBob();
    });
}

// Endless up and down motion, relative to where the object stands. Each half takes 1.5 s of the 3
// s cycle, and the two offsets cancel out (+10, then -10), so repeating it does not drift.
void WinPanel::StartBob() {
    auto* movable = _movableObjects.get();
    if (!movable) return;
    const float half = TimeToAnimUpDown * 0.5f;
    _bob = engine::NewSequence(lifeline());
    _bob.Append(engine::tween::MoveY(movable->transform(), _pointsToMoveUpDown, half).SetRelative().SetEase(engine::Ease::InOutSine))
        .Append(engine::tween::MoveY(movable->transform(), -_pointsToMoveUpDown, half).SetRelative().SetEase(engine::Ease::InOutSine))
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void WinPanel::OnClaimPressed() {
    // TakeChoice has to stay last: it uses up the window's choice, and a tap made while the window
    // is closed or an advert is out must not do that.
    if (!IsOpen() || _rewardedRequest.IsOut() || !_popUpsActions->TakeChoice()) return;
    _coinsGained = _reward;
    if (auto* events = FinishLevel::Instance.get()) events->SendClaim();
    VibrationService::Shared(&VibrationService::VibrationButton);
    SoundService::PlayShared(&SoundService::ButtonSound);
    // Copied to a local so that the delayed callbacks pay the amount fixed at the tap, whatever
    // the member holds by then.
    const int amount = _coinsGained;
    _popUpsActions->ButtonScalerAfterClick(_btnNext, [this, amount] { CloseAndClaim(amount); });
}

void WinPanel::OnClaimX2Pressed() {
    if (!IsOpen() || _rewardedRequest.IsOut() || !_popUpsActions->TakeChoice()) return;
    _coinsGained = CoinsService::SaturatingSum(_reward, _reward);
    if (auto* events = FinishLevel::Instance.get()) events->SendX2();
    VibrationService::Shared(&VibrationService::VibrationButton);
    SoundService::PlayShared(&SoundService::ButtonSound);
    const int amount = _coinsGained;
    // The free double keeps the choice it took and closes straight after the punch, the same way
    // as the single claim.
    if (_x2WithoutAd) {
        _popUpsActions->ButtonScalerAfterClick(_btnNextx2, [this, amount] { CloseAndClaim(amount); });
        return;
    }
    _popUpsActions->ButtonScalerAfterClick(_btnNextx2, [this, amount] {
        // Until an advert has been watched the choice stays open: one that is not leaves both buttons usable.
        _popUpsActions->ReleaseChoice();
        // The window may have closed while the button was being punched. If it is still open but
        // there is no advertising service, nothing is asked for and both buttons go on working.
        if (!IsOpen()) return;
        if (auto* ads = _adsService.get())
            _rewardedRequest.Ask(*ads, lifeline(), [this, amount](bool rewarded) { OnRewarded(rewarded, amount); });
    });
}

void WinPanel::OnRewarded(bool rewarded, int amount) {
    // The choice was given back before the advert was requested, so it has to be taken again here;
    // that keeps the payout to one per choice. An unwatched advert returns before the choice is
    // touched.
    if (!rewarded || !IsOpen() || !_popUpsActions->TakeChoice()) return;
    if (auto* events = AdAnalytics::Instance.get()) events->SendRewardedWatched();
    CloseAndClaim(amount);
}

void WinPanel::CloseAndClaim(int amount) {
    // A claim can arrive while the window is still growing in; the opening tweens would then pull
    // against the closing ones, and their completion would start the bobbing on a closing window.
    _opening.Kill();
    _popUpsActions->CloseWindow([this, amount] { OnClaimClicked(amount); });
}

// Reached from the close callback. With a flight, the landing coins fill the wallet and OnComplete
// leads to NextLevelTransfer, so adding the amount here as well would pay twice. Without one, both
// steps are done directly.
void WinPanel::OnClaimClicked(int moneyGained) {
    if (auto* text = _coinText.get()) text->text = std::to_string(moneyGained);
    _coinPopUpsActions->OpenWindow();
    auto* flight = _collectionAnimation.get();
    if (!flight) {
        if (auto* wallet = SingletonScript<CoinsService>::Instance()) wallet->AddCoins(moneyGained);
        NextLevelTransfer();
        return;
    }
    flight->SetStartValues(moneyGained);
    auto* target = _spinsCountCollectionTarget.get();
    // With no target assigned, the coins fly to the flight object's own position.
    flight->StartAnimation(target ? *target : flight->transform());
}

void WinPanel::NextLevelTransfer() {
    // Lets the first call through and drops later ones, so a repeated completion cannot advance
    // the level twice.
    if (std::exchange(_movingOn, true)) return;
    auto ads = _adsService;
    engine::DelayedCall(lifeline(), CloseDelay, [this, ads] {
        auto rule = LevelService::ShouldShowInter;
        if (rule && rule->ShouldShowAfterComplete(LevelService::GetCurrentLevelNumber())) {
            if (auto* service = ads.get()) {
                // The level change is handed over as the interstitial's callback, hence the
                // return: falling through would also run NextLevel below. With no rule, a rule
                // that declines or no service, the change happens directly.
                service->TryShowInterstitial(lifeline(), [] { LevelService::NextLevel(); });
                return;
            }
        }
        LevelService::NextLevel();
    });
}

}  // namespace Project::Vosk::Scripts

ENGINE_REGISTER_COMPONENT_AS(Project::Vosk::Scripts::WinPanel, WinPanel);
