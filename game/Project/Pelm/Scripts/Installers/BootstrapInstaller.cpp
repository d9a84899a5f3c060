/*
 * Fills the dependency container with the services of the application and then starts the game.
 * InstallBindings stores the container and runs one helper per group: infrastructure, consent,
 * adverts, analytics and push. Plain classes are bound by type, while the advert service and the
 * five analytics adapters are made from templates. Initialize comes afterwards, because the boot
 * state it enters needs services from each of these groups.
 */
#include "game/Project/Pelm/Scripts/Installers/BootstrapInstaller.h"

#include "engine/scene/Registry.h"
#include "game/Project/Pelm/Scripts/Ads/ConsentService.h"
#include "game/Project/Pelm/Scripts/Ads/InterstitialToggleService.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/AnalyticsService.h"
#include "game/Project/Pelm/Scripts/Attribution/IronSourceAdImpressionService.h"
#include "game/Project/Pelm/Scripts/MobileNotifications/MobileNotificationsPermissionService.h"
#include "game/Project/Pelm/Scripts/MobileNotifications/OneSignalService.h"
#include "game/Project/Pelm/Scripts/States/Factory/StateFactory.h"
#include "game/Project/Pelm/Scripts/States/GameStates/BootstrapState.h"
#include "game/Project/Pelm/Scripts/States/GameStates/GamePlayState.h"
#include "game/Project/Pelm/Scripts/States/StateMachine/GameStateMachine.h"

namespace Project::Pelm::Scripts::Installers {

using namespace States;

// The class assigns the template pointers nowhere else, so their values come in through these
// named fields. They have to be filled before InstallBindings, which passes them on to be
// instantiated.
void BootstrapInstaller::Describe(engine::TypeBuilder<BootstrapInstaller>& t) {
    t.Field("_adServiceTemplate", &BootstrapInstaller::_adServiceTemplate)
        .Field("_firebaseTemplate", &BootstrapInstaller::_firebaseTemplate)
        .Field("_singularTemplate", &BootstrapInstaller::_singularTemplate)
        .Field("_byteBrewTemplate", &BootstrapInstaller::_byteBrewTemplate)
        .Field("_facebookTemplate", &BootstrapInstaller::_facebookTemplate)
        .Field("_amplitudeTemplate", &BootstrapInstaller::_amplitudeTemplate);
}

void BootstrapInstaller::InstallBindings(engine::Container& container) {
    // The parameter is a plain reference, so the container is asked for a counted reference to
    // itself that can be kept. This has to come first, because the helpers below and Initialize
    // all go through _container.
    _container = container.Resolve<engine::Container>();
    BindInfrastructure();
    BindConsent();
    BindAds();
    BindAnalytics();
    BindPushNotifications();
}

void BootstrapInstaller::BindInfrastructure() {
    BindStateMachine();
    BindStateFactory();
    BindGameStates();
    BindInstallers();
}

void BootstrapInstaller::BindStateMachine() {
    // One binding answers to three types: the concrete machine, the interface that the states and
    // Initialize ask for, and ITickable for the engine's updates.
    _container->Bind<StateMachine::GameStateMachine>()
        .As<StateMachine::GameStateMachine, StateMachine::IGameStateMachine, engine::ITickable>();
}

void BootstrapInstaller::BindStateFactory() {
    _container->Bind<Factory::StateFactory>().As<Factory::StateFactory, Factory::IStateFactory>();
}

void BootstrapInstaller::BindGameStates() {
    // States are bound under their concrete types because IStateFactory::GetState<T> resolves T
    // itself. A new state needs a line here before the factory can supply it.
    _container->Bind<GameStates::BootstrapState>().As<GameStates::BootstrapState>();
    _container->Bind<GameStates::GamePlayState>().As<GameStates::GamePlayState>();
}

// Binds this installer itself as an IInitializable, which is how the container reaches Initialize
// at start-up.
void BootstrapInstaller::BindInstallers() { _container->BindInstance<engine::IInitializable>(engine::RefTo(this)); }

void BootstrapInstaller::BindConsent() { _container->Bind<Ads::ConsentService>().As<Ads::IConsentService>(); }

void BootstrapInstaller::BindAds() {
    // This service depends on the Firebase, ByteBrew and Singular receivers, which BindAnalytics
    // binds only later, so it must not be resolved before InstallBindings is done.
    _container->Bind<Attribution::IronSourceAdImpressionService>().As<Attribution::IIronSourceAdImpressionService>();
    engine::InstantiateAndBind<Ads::IAdsService>(world(), *_container, _adServiceTemplate);
    _container->Bind<Ads::InterstitialToggleService>().As<Ads::IInterstitialToggleService>();
}

void BootstrapInstaller::BindAnalytics() {
    BindFirebase();
    BindSingular();
    BindByteBrew();
    BindFacebook();
    BindAmplitude();
    // IFacebookService also derives from IAnalyticsService but is bound under its own interface,
    // so a request for IAnalyticsService is meant for this class.
    _container->Bind<Analytics::Services::AnalyticsService>().As<Analytics::Services::IAnalyticsService>();
}

// This helper and the four below follow one pattern: the template supplies the object, and the
// interface given as the type argument is the one that others resolve.
void BootstrapInstaller::BindFirebase() {
    engine::InstantiateAndBind<Analytics::Services::IFirebaseService>(world(), *_container, _firebaseTemplate);
}
void BootstrapInstaller::BindSingular() {
    engine::InstantiateAndBind<Attribution::ISingularService>(world(), *_container, _singularTemplate);
}
void BootstrapInstaller::BindByteBrew() {
    engine::InstantiateAndBind<Attribution::IByteBrewService>(world(), *_container, _byteBrewTemplate);
}
void BootstrapInstaller::BindFacebook() {
    engine::InstantiateAndBind<IFacebookService>(world(), *_container, _facebookTemplate);
}
void BootstrapInstaller::BindAmplitude() {
    engine::InstantiateAndBind<Analytics::Services::IAmplitudeService>(world(), *_container, _amplitudeTemplate);
}

void BootstrapInstaller::BindPushNotifications() {
    _container->Bind<MobileNotifications::MobileNotificationsPermissionService>()
        .As<MobileNotifications::IMobileNotificationsPermissionService>();
    _container->Bind<MobileNotifications::OneSignalService>().As<MobileNotifications::IOneSignalService>();
}

// Resolving the machine and entering the boot state pulls in the twelve dependencies of
// BootstrapState, so a binding that is absent shows up here and not in InstallBindings.
void BootstrapInstaller::Initialize() {
    _container->Resolve<StateMachine::IGameStateMachine>()->Enter<GameStates::BootstrapState>();
}

}  // namespace Project::Pelm::Scripts::Installers

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Installers::BootstrapInstaller, BootstrapInstaller);
