/*
 * Runs the consent flow in three steps: an update of the consent information, the form if one is
 * required, then a check whether adverts may be requested. SDK callbacks chain the steps, and all
 * of them share one promise, which is rejected at the first failure or settled by the final check.
 * The callbacks hold a lifeline reference to the service instead of a bare pointer, so an answer
 * that comes after the service has gone is dropped.
 */
#include "game/Project/Pelm/Scripts/Ads/ConsentService.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Project::Pelm::Scripts::Ads {
namespace {

// Accepts exactly 32 characters from 0-9 and A-F; one lower-case "a" is enough to fail.
bool IsHashedDeviceId(const std::string& id) {
    if (id.size() != 32) return false;
    // The cast to unsigned char is needed because isdigit is undefined for negative values, which
    // a non-ASCII byte gives where char is signed.
    for (char c : id)
        if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'A' && c <= 'F')) return false;
    return true;
}

}  // namespace

std::vector<std::string> ConsentService::TestDeviceIds(const engine::Settings& settings) {
    std::vector<std::string> ids;
    if (!settings.Has(TestDeviceIdsSetting)) return ids;
    auto list = settings.GetStringList(TestDeviceIdsSetting, {});
    // The warning names a bad entry by its place in the list, counted from 1, since the ids
    // themselves must stay out of the log: a bad second entry is reported as 2.
    for (size_t i = 0; i < list.size(); ++i) {
        if (IsHashedDeviceId(list[i])) ids.push_back(list[i]);
        else
            engine::Log::Warning("consent test-device id " + std::to_string(i + 1) + " of setting \"" + TestDeviceIdsSetting +
                                 "\" is not 32 upper-case hexadecimal digits; it is left out");
    }
    return ids;
}

engine::sdk::ConsentSdk* ConsentService::Sdk() {
    // Gives null while no world is current, and the lookup is tried again at the next call; once
    // found, the reference is kept.
    if (!_sdk)
        if (engine::World* world = engine::World::Current()) {
            auto& sdk = engine::sdk::ConsentSdk::Of(*world);
            _sdk = engine::Ref<engine::sdk::ConsentSdk>(&sdk, sdk.lifeline());
        }
    return _sdk.get();
}

engine::Promise<void> ConsentService::Initialize() {
    // Replaced at every call, so a second run does not hand back the settled result of the first.
    _consentPromise = engine::Promise<void>();
    engine::sdk::ConsentSdk* sdk = Sdk();
    if (!sdk) {
        _consentPromise.Reject("Consent error: no consent service");
        return _consentPromise;
    }
    engine::sdk::ConsentDebugSettings debugSettings;
    debugSettings.debugGeography = engine::sdk::DebugGeography::EEA;
    debugSettings.testDeviceHashedIds = TestDeviceIds(sdk->world().settings());
    engine::sdk::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.consentDebugSettings = debugSettings;
    engine::Ref<ConsentService> self(this, lifeline());
    sdk->Update(parameters, [self](std::optional<engine::sdk::FormError> error) {
        if (auto service = self.get()) service->OnConsentInfoUpdated(error);
    });
    return _consentPromise;
}

void ConsentService::OnConsentInfoUpdated(const std::optional<engine::sdk::FormError>& error) {
    engine::Log::Info("OnConsentInfoUpdated");
    if (error) {
        engine::Log::Info("Consent error");
        engine::Log::Error(error->message);
        _consentPromise.Reject("Consent error: " + error->message);
        return;
    }
    engine::Ref<ConsentService> self(this, lifeline());
    Sdk()->LoadAndShowConsentFormIfRequired([self](std::optional<engine::sdk::FormError> formError) {
        if (auto service = self.get()) service->OnFormDone(formError);
    });
}

void ConsentService::OnFormDone(const std::optional<engine::sdk::FormError>& error) {
    if (error) {
        engine::Log::Info("Form error");
        engine::Log::Error(error->message);
        _consentPromise.Reject("Form error: " + error->message);
        return;
    }
    // A form that ended without an error does not prove that adverts are allowed, so the SDK is
    // asked before the promise resolves.
    if (CanRequestAds()) {
        engine::Log::Info("TriggerConsentInitialized");
        _consentPromise.Resolve();
    } else {
        _consentPromise.Reject("Consent not granted");
    }
}

bool ConsentService::CanRequestAds() {
    engine::sdk::ConsentSdk* sdk = Sdk();
    return sdk && sdk->CanRequestAds();
}

bool ConsentService::IsConsentGiven() {
    engine::sdk::ConsentSdk* sdk = Sdk();
    auto status = sdk ? sdk->consentStatus() : engine::sdk::ConsentStatus::Unknown;
    // NotRequired counts as consent because no answer is needed from such a player. Without an SDK
    // the status is Unknown, which gives false.
    bool consent = status == engine::sdk::ConsentStatus::Obtained || status == engine::sdk::ConsentStatus::NotRequired;
    engine::Log::Info(std::string("Consent status: ") + engine::sdk::ToString(status));
    engine::Log::Info(std::string("Consent: ") + (consent ? "True" : "False"));
    return consent;
}

void ConsentService::GetConsent() { IsConsentGiven(); }

void ConsentService::ShowPrivacyOptionsForm() {
    engine::Log::Info("Showing privacy options form.");
    engine::sdk::ConsentSdk* sdk = Sdk();
    if (!sdk) return;
    engine::Ref<ConsentService> self(this, lifeline());
    sdk->ShowPrivacyOptionsForm([self](std::optional<engine::sdk::FormError> error) {
        auto service = self.get();
        if (!service) return;
        if (error) engine::Log::Error("Error showing privacy options form with error: " + error->message);
        // Raised after an error too, so a listener that waits for the form to end is not left
        // waiting.
        service->_privacyOptionsFormClosed.Invoke();
    });
}

}  // namespace Project::Pelm::Scripts::Ads
