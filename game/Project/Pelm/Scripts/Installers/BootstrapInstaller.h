/*
 * InstallBindings fills the container through the private Bind methods, and Initialize later uses
 * the same container to enter the first state. The Bind methods share _container and the template
 * fields, so none of them may run before InstallBindings has set _container.
 */
#pragma once
// The composition root: registers every application-wide service once per run, then boots.

#include "engine/di/Container.h"
#include "engine/di/MonoInstaller.h"

namespace engine {
class Template;
}

namespace Project::Pelm::Scripts::Installers {

class BootstrapInstaller : public engine::MonoInstaller, public engine::IInitializable {
public:
    void InstallBindings(engine::Container& container) override;
    // The start-up hook: enters the boot state.
    void Initialize() override;

    static void Describe(engine::TypeBuilder<BootstrapInstaller>& t);

private:
    void BindInfrastructure();
    void BindStateMachine();
    void BindStateFactory();
    void BindGameStates();
    void BindInstallers();
    void BindConsent();
    void BindAds();
    void BindAnalytics();
    void BindFirebase();
    void BindSingular();
    void BindByteBrew();
    void BindFacebook();
    void BindAmplitude();
    void BindPushNotifications();

    // Kept after InstallBindings returns, because Initialize still resolves the state machine from
    // it.
    engine::Ref<engine::Container> _container;
    // This pointer and the five below are filled through Describe and are not owned: the installer
    // only reads them to create the service objects.
    const engine::Template* _adServiceTemplate = nullptr;
    const engine::Template* _firebaseTemplate = nullptr;
    const engine::Template* _singularTemplate = nullptr;
    const engine::Template* _byteBrewTemplate = nullptr;
    const engine::Template* _facebookTemplate = nullptr;
    const engine::Template* _amplitudeTemplate = nullptr;
};

}  // namespace Project::Pelm::Scripts::Installers
