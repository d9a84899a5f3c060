/*
 * Connects the button on the component's own object to the consent service. Construct must deliver
 * the service and Start must find the button before a press can open the form; without a button,
 * Start logs a warning and stops.
 */
#include "game/Project/Pelm/Scripts/UI/ConsentButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"

namespace Project::Pelm::Scripts::UI {

void ConsentButton::Describe(engine::TypeBuilder<ConsentButton>& t) { t.Construct(&ConsentButton::Construct); }

void ConsentButton::Construct(engine::Ref<Ads::IConsentService> consentService) { _consentService = std::move(consentService); }

void ConsentButton::Start() {
    _privacyButton = engine::RefTo(GetComponent<engine::Button>());
    auto* button = _privacyButton.get();
    if (!button) {
        engine::Log::Warning("ConsentButton on \"" + gameObject().name() + "\" has no Button beside it");
        return;
    }
    // The service is looked up at press time, so a press does nothing if the reference is empty by
    // then.
    button->AddListener([this] {
        if (auto consent = _consentService.get()) consent->ShowPrivacyOptionsForm();
    });
}

}  // namespace Project::Pelm::Scripts::UI

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::UI::ConsentButton, ConsentButton);
