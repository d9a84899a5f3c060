#pragma once
// Reopens the consent SDK's privacy-options form from the button on its own object.

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "game/Project/Pelm/Scripts/Ads/IConsentService.h"

namespace Project::Pelm::Scripts::UI {

class ConsentButton : public engine::Component {
public:
    void Construct(engine::Ref<Ads::IConsentService> consentService);
    void Start() override;
    static void Describe(engine::TypeBuilder<ConsentButton>& t);

private:
    engine::Ref<Ads::IConsentService> _consentService;
    engine::Ref<engine::Button> _privacyButton;
};

}  // namespace Project::Pelm::Scripts::UI
