#pragma once

#include "game/Project/Pelm/Scripts/Ads/IConsentService.h"

namespace Project::Pelm::Scripts::Ads {

class ConsentService : public IConsentService {
public:
    engine::Promise<void> Initialize() override { return engine::Promise<void>::Resolved(); }
    void GetConsent() override {}
    void ShowPrivacyOptionsForm() override {}
};

}  // namespace Project::Pelm::Scripts::Ads
