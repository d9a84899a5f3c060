#pragma once
// Stand-in for the consent SDK (a user-messaging platform): the consent-information update with debug
// settings, the consent form when one is required, whether adverts may be requested, the consent status
// and the privacy-options form. Completions come on the main thread in a later frame. Every call and
// notice goes into the journal ({"kind":"sdk","sdk":"consent",...}); test-device ids never do, only
// how many were given. Safe to call from any thread.
//
// Settings (all optional):
//   consent.status                  the status before the update: "NotRequired" (default), "Required"
//                                   (a form will be shown), "Obtained" or "Unknown"
//   consent.updateFails             true: the information update ends with an error (default false)
//   consent.formFails               true: the consent form fails to load or show (default false)
//   consent.canRequestAds           whether adverts may be requested once the form is done, or without
//                                   a form when none is required (default true)
//   consent.privacyOptionsFails     true: the privacy-options form ends with an error (default false)
//   consent.canRequestAdsAfterPrivacyOptions  the answer once the privacy-options form has closed
//                                   (default: unchanged)
//   consent.latencySeconds          real seconds before each completion (default 0.1)

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/SdkSupport.h"

namespace engine::sdk {

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };
const char* ToString(ConsentStatus status);

enum class DebugGeography { Disabled, EEA, NotEEA };
const char* ToString(DebugGeography geography);

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    ConsentDebugSettings consentDebugSettings;
};

struct FormError {
    int errorCode = 0;
    std::string message;
};

using ConsentCompletion = std::function<void(std::optional<FormError>)>;

class ConsentSdk : public StandIn {
public:
    explicit ConsentSdk(World& world);
    static ConsentSdk& Of(World& world);

    void Update(const ConsentRequestParameters& parameters, ConsentCompletion completion);
    // Shows the consent form when the status is Required; completes without one otherwise.
    void LoadAndShowConsentFormIfRequired(ConsentCompletion completion);
    bool CanRequestAds() const;
    ConsentStatus consentStatus() const;
    void ShowPrivacyOptionsForm(ConsentCompletion completion);

    // Test controls.
    void SetCanRequestAds(bool canRequestAds);

private:
    mutable std::mutex mutex_;
    ConsentStatus status_ = ConsentStatus::NotRequired;
    bool updated_ = false;
    bool canRequestAds_ = true;
    bool updateFails_ = false;
    bool formFails_ = false;
    bool privacyFails_ = false;
    std::optional<bool> afterPrivacyOptions_;
    double latency_ = 0.1;
};

}  // namespace engine::sdk
