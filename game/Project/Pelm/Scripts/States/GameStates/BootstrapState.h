/*
 * The container builds the state from the services listed in Dependencies, and the state machine
 * then calls Enter. Enter runs the private Initialize methods, two of which chain a further one
 * onto a promise: InitializeConsent leads to InitializeAds, and
 * InitializePushNotificationPermission to InitializeOneSignal. The references are set once in the
 * constructor and only used after that, so the callbacks can rely on them at whatever time they
 * run.
 */
#pragma once
// The boot sequence: starts consent, adverts, analytics and push without waiting for any of them, then
// moves on to the gameplay state.

#include "engine/di/Container.h"
#include "game/Project/Pelm/Scripts/Ads/IAdsService.h"
#include "game/Project/Pelm/Scripts/Ads/IConsentService.h"
#include "game/Project/Pelm/Scripts/Ads/IInterstitialToggleService.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAmplitudeService.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IFirebaseService.h"
#include "game/Project/Pelm/Scripts/Attribution/IByteBrewService.h"
#include "game/Project/Pelm/Scripts/Attribution/IFacebookService.h"
#include "game/Project/Pelm/Scripts/Attribution/IIronSourceAdImpressionService.h"
#include "game/Project/Pelm/Scripts/Attribution/ISingularService.h"
#include "game/Project/Pelm/Scripts/MobileNotifications/IMobileNotificationsPermissionService.h"
#include "game/Project/Pelm/Scripts/MobileNotifications/IOneSignalService.h"
#include "game/Project/Pelm/Scripts/States/StateInfrastructure/States.h"
#include "game/Project/Pelm/Scripts/States/StateMachine/IGameStateMachine.h"

namespace Project::Pelm::Scripts::States::GameStates {

// A service added to the boot sequence needs a place in Dependencies, a constructor parameter, a
// field and a call in one of the Initialize methods, besides its binding in BootstrapInstaller.
class BootstrapState : public StateInfrastructure::IState {
public:
    using Dependencies =
        engine::Deps<StateMachine::IGameStateMachine, Ads::IConsentService, Ads::IAdsService,
                     Attribution::IIronSourceAdImpressionService, Ads::IInterstitialToggleService,
                     Analytics::Services::IFirebaseService, Analytics::Services::IAmplitudeService,
                     Attribution::IByteBrewService, Attribution::ISingularService,
                     MobileNotifications::IMobileNotificationsPermissionService,
                     MobileNotifications::IOneSignalService, IFacebookService>;

    // The parameters stand in the same order as the types in Dependencies; keep the two lists in
    // step when one changes.
    BootstrapState(engine::Ref<StateMachine::IGameStateMachine> stateMachine,
                   engine::Ref<Ads::IConsentService> consentService, engine::Ref<Ads::IAdsService> adsService,
                   engine::Ref<Attribution::IIronSourceAdImpressionService> ironSourceAdImpressionService,
                   engine::Ref<Ads::IInterstitialToggleService> interstitialToggleService,
                   engine::Ref<Analytics::Services::IFirebaseService> firebaseService,
                   engine::Ref<Analytics::Services::IAmplitudeService> amplitudeService,
                   engine::Ref<Attribution::IByteBrewService> byteBrewService,
                   engine::Ref<Attribution::ISingularService> singularService,
                   engine::Ref<MobileNotifications::IMobileNotificationsPermissionService> mobileNotificationsPermissionService,
                   engine::Ref<MobileNotifications::IOneSignalService> oneSignalService,
                   engine::Ref<IFacebookService> facebookService);

    // Ends by asking the machine for GamePlayState, so the change of state is requested while this
    // call is still running.
    void Enter() override;
    // Nothing is stopped or undone on leaving, so a consent answer that comes during gameplay
    // still starts the adverts.
    void Exit() override {}

private:
    void InitializeConsent();
    // Runs only as the continuation of a resolved consent promise; calling it directly would start
    // adverts without consent having been settled.
    void InitializeAds();
    void InitializeAnalytics();
    void InitializePushNotificationPermission();
    // Runs as the continuation of the permission promise, not from Enter itself.
    void InitializeOneSignal();

    // Used for the single move to GamePlayState at the end of Enter.
    engine::Ref<StateMachine::IGameStateMachine> _stateMachine;
    engine::Ref<Ads::IConsentService> _consentService;
    engine::Ref<Ads::IAdsService> _adsService;
    // Depends on three of the analytics receivers below, which are initialised separately in
    // InitializeAnalytics.
    engine::Ref<Attribution::IIronSourceAdImpressionService> _ironSourceAdImpressionService;
    engine::Ref<Ads::IInterstitialToggleService> _interstitialToggleService;
    // The analytics services are held one by one, not through IAnalyticsService, because each has
    // its own Initialize to call.
    engine::Ref<Analytics::Services::IFirebaseService> _firebaseService;
    engine::Ref<Analytics::Services::IAmplitudeService> _amplitudeService;
    engine::Ref<Attribution::IByteBrewService> _byteBrewService;
    engine::Ref<Attribution::ISingularService> _singularService;
    // Its promise only orders the permission request before the start of OneSignal; it carries no
    // value.
    engine::Ref<MobileNotifications::IMobileNotificationsPermissionService> _mobileNotificationsPermissionService;
    engine::Ref<MobileNotifications::IOneSignalService> _oneSignalService;
    engine::Ref<IFacebookService> _facebookService;
};

}  // namespace Project::Pelm::Scripts::States::GameStates
