#pragma once

#include "engine/core/Event.h"
#include "engine/core/Promise.h"

namespace Project::Pelm::Scripts::Ads {

class IConsentService {
public:
    virtual ~IConsentService() = default;
    // Runs the consent request; resolves when adverts may be requested.
    virtual engine::Promise<void> Initialize() = 0;
    // Logs the consent status and whether it counts as consent.
    virtual void GetConsent() = 0;
    virtual void ShowPrivacyOptionsForm() = 0;

    // Asks the consent SDK again whether adverts may be requested.
    virtual bool CanRequestAds() { return true; }
    // Raised when the privacy-options form has closed (null: a service without the form).
    virtual engine::Event<>* PrivacyOptionsFormClosed() { return nullptr; }
};

}  // namespace Project::Pelm::Scripts::Ads
