#pragma once

#include "engine/core/Promise.h"

namespace Project::Pelm::Scripts::Ads {

class IConsentService {
public:
    virtual ~IConsentService() = default;
    // Runs the consent request; resolves when adverts may be requested.
    virtual engine::Promise<void> Initialize() = 0;
    virtual void GetConsent() = 0;
    virtual void ShowPrivacyOptionsForm() = 0;
};

}  // namespace Project::Pelm::Scripts::Ads
