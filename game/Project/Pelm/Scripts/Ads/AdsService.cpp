/*
 * Puts banner, interstitial and rewarded adverts behind one service and decides when each may be
 * shown. Initialize fetches the three wrappers from the factory on the same object and subscribes
 * to the interstitial and rewarded ones, whose events it passes on as its own. Two flags hold
 * adverts back: _allowInterstitialShowing is off during the cooldown after an interstitial, and
 * _advertsWithdrawn goes on when consent is lost and is not cleared here. Code that turns
 * interstitials on must therefore look at _advertsWithdrawn first.
 */
#include "game/Project/Pelm/Scripts/Ads/AdsService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/sdk/Device.h"
#include "game/Project/Vosk/Scripts/ScriptAnalytics/AdAnalytics.h"

namespace Project::Pelm::Scripts::Ads {

void AdsService::Describe(engine::TypeBuilder<AdsService>& t) {
    t.Field("_bannerProperties", &AdsService::_bannerProperties).Construct(&AdsService::Construct);
}

// The service listens to the privacy form from here on, whether or not Initialize has run. Both
// the consent service and its event may be null, and then no withdrawal is noticed.
void AdsService::Construct(engine::Ref<IConsentService> consentService) {
    _consentService = std::move(consentService);
    if (auto* consent = _consentService.get())
        if (auto* closed = consent->PrivacyOptionsFormClosed())
            _privacyOptionsSubscription = engine::Subscription(*closed, [this] { OnPrivacyOptionsFormClosed(); });
}

bool AdsService::IsDevelopmentEnvironment() const { return engine::sdk::Device::Of(world()).IsDevelopmentEnvironment(); }

bool AdsService::IsNetworkReachable() const { return engine::sdk::Device::Of(world()).IsNetworkReachable(); }

void AdsService::Initialize() {
    // The flag is set before the factory is looked up, so a call that finds none is not repeated
    // by a later one. The wrappers then stay null, which is why the other methods test them.
    if (_initialized) return;
    _initialized = true;
    _advertisementFactory = engine::RefTo(GetComponent<AdvertisementFactory>());
    AdvertisementFactory* factory = _advertisementFactory.get();
    if (!factory) {
        engine::Log::Error("AdsService: no AdvertisementFactory on \"" + gameObject().name() + "\": adverts stay off");
        return;
    }
    factory->Initialize();

    _banner = factory->GetBanner();
    _interstitial = factory->GetInterstitial();
    _rewarded = factory->GetRewarded();

    _rewarded->Initialize();
    _wrapperSubscriptions.emplace_back(_rewarded->RewardAvailabilityChanged(),
                                       [this](bool available) { OnRewardedAvailabilityChanged(available); });
    _wrapperSubscriptions.emplace_back(_rewarded->RewardedClosed(), [this] { OnRewardedEnded(); });
    _wrapperSubscriptions.emplace_back(_rewarded->RewardedShowFailed(), [this] { OnRewardedEnded(); });

    _banner->Initialize(_bannerProperties);

    _interstitial->Initialize();
    _wrapperSubscriptions.emplace_back(_interstitial->InterstitialShowFailed(), [this] { OnInterstitialShowFailed(); });
    _wrapperSubscriptions.emplace_back(_interstitial->InterstitialClosed(), [this] { OnInterstitialClosed(); });

    // Consent may already have been withdrawn through the subscription made in Construct, so this
    // cannot simply be true.
    _allowInterstitialShowing = !_advertsWithdrawn;
    SetInterstitialDelay(_interstitialDelay);
}

void AdsService::OnDestroy() {
    if (_banner) _banner->Destroy();
    if (_interstitial) _interstitial->Destroy();
    if (_rewarded) _rewarded->Destroy();
    _wrapperSubscriptions.clear();
    _privacyOptionsSubscription.Reset();
}

void AdsService::ShowBanner() {
    if (_banner && !_advertsWithdrawn) _banner->ShowBanner();
}

void AdsService::HideBanner() {
    if (_banner) _banner->HideBanner();
}

// Passes the same gates as any other request, the cooldown included; it merely has no callback.
void AdsService::ShowInterstitialWithoutCooldown() {
    if (_interstitial) TryShowInterstitial(std::function<void()>());
}

void AdsService::ForceShowInterstitial() { ShowInterstitialWithoutCooldown(); }

// A blocked request runs the callback at once and returns false, so a caller that carries on from
// its callback is not left waiting. Otherwise the callback and the result are up to the wrapper.
bool AdsService::TryShowInterstitial(std::function<void()> callback) {
    if (!_advertsWithdrawn && IsNetworkReachable() && _interstitial && _allowInterstitialShowing)
        return _interstitial->TryShowInterstitial(std::move(callback));
    if (callback) callback();
    return false;
}

void AdsService::OnInterstitialClosed() {
    if (auto analytics = ::AdAnalytics::Instance.get()) analytics->SendInterWatched();
    if (_interstitialEnded.HasListeners()) _interstitialEnded.Invoke();
    StartCooldown();
}

// Starts a cooldown just as a closed interstitial does, but reports nothing as watched to the
// analytics.
void AdsService::OnInterstitialShowFailed() {
    if (_interstitialEnded.HasListeners()) _interstitialEnded.Invoke();
    StartCooldown();
}

// The delay as it stands now; a later SetInterstitialDelay applies from the next cooldown on.
void AdsService::StartCooldown() {
    _allowInterstitialShowing = false;
    _countdown.StartCountdown(*this, _interstitialDelay, nullptr, [this] {
        // Consent can be lost while the countdown runs, so its end must not reopen the gate
        // unchecked.
        if (!_advertsWithdrawn) _allowInterstitialShowing = true;
    });
}

// The development check comes first, so there the reward is granted without an advert even after a
// withdrawal. IsRewardedAvailable tests in the same order, which keeps its answer in step with
// what happens here.
void AdsService::ShowRewarded(std::function<void(bool)> callback) {
    if (IsDevelopmentEnvironment()) {
        if (callback) callback(true);
        return;
    }
    if (_advertsWithdrawn) {
        if (callback) callback(false);  // no advert is ready, nor will one be
        return;
    }
    if (!_rewarded) return;
    engine::Log::Info("Show rewarded ended ");
    _rewarded->ShowRewarded(std::move(callback));
}

// Serves both a closed and a failed rewarded advert; the event does not tell listeners which it
// was.
void AdsService::OnRewardedEnded() {
    if (_rewardedEnded.HasListeners()) _rewardedEnded.Invoke();
}

void AdsService::OnRewardedAvailabilityChanged(bool rewardedAvailable) {
    if (_rewardedAvailabilityChanged.HasListeners()) _rewardedAvailabilityChanged.Invoke(rewardedAvailable);
}

bool AdsService::IsRewardedAvailable() {
    if (IsDevelopmentEnvironment()) return true;
    if (_advertsWithdrawn) return false;
    return IsNetworkReachable() && _rewarded && _rewarded->IsAvailable();
}

// Also ends a cooldown early, but cannot undo a withdrawal.
void AdsService::EnableInterstitial() { _allowInterstitialShowing = !_advertsWithdrawn; }

void AdsService::DisableInterstitialShowing() { _allowInterstitialShowing = false; }

void AdsService::SetInterstitialDelay(int seconds) {
    _interstitialDelay = seconds;
    engine::Log::Info("SetInterstitialDelay: " + std::to_string(seconds));
}

// Acts only the first time the form closes with consent gone; closing it with consent intact
// changes nothing.
void AdsService::OnPrivacyOptionsFormClosed() {
    if (_advertsWithdrawn || !_consentService || _consentService->CanRequestAds()) return;
    _advertsWithdrawn = true;
    _allowInterstitialShowing = false;
    if (_banner) _banner->HideBanner();
    engine::Log::Warning("Adverts may no longer be requested: no further advert is shown in this run");
    // The rewarded wrapper takes no part in the withdrawal, so listeners are told from here that
    // no rewarded advert is available.
    OnRewardedAvailabilityChanged(false);
}

}  // namespace Project::Pelm::Scripts::Ads

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Ads::AdsService, AdsService);
