/*
 * Starts the application's services and hands over to gameplay. Enter launches three chains:
 * consent followed by adverts, analytics directly, and notification permission followed by
 * OneSignal. The consent and permission steps return promises, and their callbacks carry on the
 * work. Enter does not wait for them, so the gameplay state may be entered before adverts have
 * started.
 */
#include "game/Project/Pelm/Scripts/States/GameStates/BootstrapState.h"

#include "game/Project/Pelm/Scripts/States/GameStates/GamePlayState.h"

namespace Project::Pelm::Scripts::States::GameStates {

BootstrapState::BootstrapState(
    engine::Ref<StateMachine::IGameStateMachine> stateMachine, engine::Ref<Ads::IConsentService> consentService,
    engine::Ref<Ads::IAdsService> adsService,
    engine::Ref<Attribution::IIronSourceAdImpressionService> ironSourceAdImpressionService,
    engine::Ref<Ads::IInterstitialToggleService> interstitialToggleService,
    engine::Ref<Analytics::Services::IFirebaseService> firebaseService,
    engine::Ref<Analytics::Services::IAmplitudeService> amplitudeService,
    engine::Ref<Attribution::IByteBrewService> byteBrewService, engine::Ref<Attribution::ISingularService> singularService,
    engine::Ref<MobileNotifications::IMobileNotificationsPermissionService> mobileNotificationsPermissionService,
    engine::Ref<MobileNotifications::IOneSignalService> oneSignalService, engine::Ref<IFacebookService> facebookService)
    : _stateMachine(std::move(stateMachine)),
      _consentService(std::move(consentService)),
      _adsService(std::move(adsService)),
      _ironSourceAdImpressionService(std::move(ironSourceAdImpressionService)),
      _interstitialToggleService(std::move(interstitialToggleService)),
      _firebaseService(std::move(firebaseService)),
      _amplitudeService(std::move(amplitudeService)),
      _byteBrewService(std::move(byteBrewService)),
      _singularService(std::move(singularService)),
      _mobileNotificationsPermissionService(std::move(mobileNotificationsPermissionService)),
      _oneSignalService(std::move(oneSignalService)),
      _facebookService(std::move(facebookService)) {}

void BootstrapState::Enter() {
    InitializeConsent();
    InitializeAnalytics();
    InitializePushNotificationPermission();
    // Has to stay last: the analytics services have been initialised by then, so gameplay does not
    // begin ahead of them.
    _stateMachine->Enter<GamePlayState>();
}

// A rejected consent promise has no handler: no advert starts for the rest of the run.
void BootstrapState::InitializeConsent() {
    // The callback captures this, so the state has to stay alive until the consent promise
    // settles, even after gameplay has begun.
    _consentService->Initialize().Then([this] { InitializeAds(); });
}

void BootstrapState::InitializeAds() {
    // The impression listener subscribes before the advert service starts, so that it is in place
    // for the first advert shown.
    _ironSourceAdImpressionService->Initialize();
    _adsService->Initialize();
    _interstitialToggleService->Initialize();
}

// These calls run one after the other and return no promise, so Enter goes on only after the last
// one has returned.
void BootstrapState::InitializeAnalytics() {
    _amplitudeService->Initialize();
    _firebaseService->Initialize();
    _byteBrewService->Initialize();
    _singularService->Initialize();
    _facebookService->Initialize();
}

void BootstrapState::InitializePushNotificationPermission() {
    // OneSignal starts from the callback so that the permission request comes first. The promise
    // does not tell whether the player agreed.
    _mobileNotificationsPermissionService->Initialize().Then([this] { InitializeOneSignal(); });
}

void BootstrapState::InitializeOneSignal() { _oneSignalService->Initialize(); }

}  // namespace Project::Pelm::Scripts::States::GameStates
