#pragma once
// Asks for the player's advertising consent at start-up. Its promise resolves when adverts may be
// requested and is rejected on an SDK error or when they may not.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Promise.h"
#include "engine/core/Ref.h"
#include "engine/sdk/Consent.h"
#include "game/Project/Pelm/Scripts/Ads/IConsentService.h"

namespace Project::Pelm::Scripts::Ads {

class ConsentService : public IConsentService, public engine::LifelineOwner {
public:
    // The hashed test-device ids (32 upper-case hexadecimal digits each): a setting, never logged.
    static constexpr const char* TestDeviceIdsSetting = "consent.testDeviceIds";

    engine::Promise<void> Initialize() override;
    void GetConsent() override;
    void ShowPrivacyOptionsForm() override;
    bool CanRequestAds() override;
    engine::Event<>* PrivacyOptionsFormClosed() override { return &_privacyOptionsFormClosed; }

    // True when the SDK's consent status is obtained or not required (and logs both).
    bool IsConsentGiven();
    // The ids of the setting that have the right form; the others are dropped with a warning.
    static std::vector<std::string> TestDeviceIds(const engine::Settings& settings);

private:
    engine::sdk::ConsentSdk* Sdk();
    void OnConsentInfoUpdated(const std::optional<engine::sdk::FormError>& error);
    void OnFormDone(const std::optional<engine::sdk::FormError>& error);

    engine::Promise<void> _consentPromise;
    engine::Event<> _privacyOptionsFormClosed;
    engine::Ref<engine::sdk::ConsentSdk> _sdk;
};

}  // namespace Project::Pelm::Scripts::Ads
