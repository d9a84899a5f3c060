/*
 * Plays out a consent flow from settings: Update makes the consent information known, the form
 * turns Required into Obtained, and CanRequestAds combines the results. Each request is journalled
 * at once and finishes after latency_ through Deliver, where the state changes, the notice is
 * written and the completion runs, in that order. All changing state sits behind mutex_.
 * Completions are called with the lock released, since they may well call CanRequestAds or
 * consentStatus, which lock it again.
 */
#include "engine/sdk/Consent.h"

#include "engine/core/Journal.h"
#include "engine/core/World.h"

namespace engine::sdk {
const char* ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

const char* ToString(DebugGeography geography) {
    switch (geography) {
        case DebugGeography::Disabled: return "Disabled";
        case DebugGeography::EEA: return "EEA";
        case DebugGeography::NotEEA: return "NotEEA";
    }
    return "Disabled";
}

ConsentSdk::ConsentSdk(World& world) : StandIn(world) {
    const Settings& s = world.settings();
    std::string status = ChoiceSetting(s, "consent.status", "NotRequired", {"NotRequired", "Required", "Obtained", "Unknown"});
    status_ = status == "Required"  ? ConsentStatus::Required
              : status == "Obtained" ? ConsentStatus::Obtained
              : status == "Unknown"  ? ConsentStatus::Unknown
                                     : ConsentStatus::NotRequired;
    updateFails_ = BoolSetting(s, "consent.updateFails", false);
    formFails_ = BoolSetting(s, "consent.formFails", false);
    canRequestAds_ = BoolSetting(s, "consent.canRequestAds", true);
    privacyFails_ = BoolSetting(s, "consent.privacyOptionsFails", false);
    // Left empty when the setting is absent, so that closing the privacy form then keeps the
    // current answer.
    if (s.Has("consent.canRequestAdsAfterPrivacyOptions"))
        afterPrivacyOptions_ = BoolSetting(s, "consent.canRequestAdsAfterPrivacyOptions", canRequestAds_);
    latency_ = NumberSetting(s, "consent.latencySeconds", 0.1);
}

ConsentSdk& ConsentSdk::Of(World& world) { return world.platform<ConsentSdk>(); }

void ConsentSdk::Update(const ConsentRequestParameters& parameters, ConsentCompletion completion) {
    SdkEntry("consent", "call", "Update")
        .Set("debugGeography", ToString(parameters.consentDebugSettings.debugGeography))
        .Set("testDevices", parameters.consentDebugSettings.testDeviceHashedIds.size())
        .Set("tagForUnderAgeOfConsent", parameters.tagForUnderAgeOfConsent)
        .Write();
    Deliver(latency_, [this, completion = std::move(completion)] {
        std::optional<FormError> error;
        {
            std::lock_guard lock(mutex_);
            // With updateFails_ set, updated_ never becomes true, so CanRequestAds stays false and
            // no form is shown.
            if (updateFails_) error = FormError{1, "the consent information could not be updated"};
            else updated_ = true;
        }
        auto entry = SdkEntry("consent", "notice", "InfoUpdated");
        if (error) entry.Set("error", error->message);
        entry.Write();
        if (completion) completion(error);
    });
}

void ConsentSdk::LoadAndShowConsentFormIfRequired(ConsentCompletion completion) {
    SdkEntry("consent", "call", "LoadAndShowConsentFormIfRequired").Write();
    bool required;
    {
        std::lock_guard lock(mutex_);
        // Decided at the time of the call, not when the delay ends. Called straight after Update,
        // before its completion, it finds updated_ false, shows no form and still completes
        // without an error.
        required = updated_ && status_ == ConsentStatus::Required;
    }
    if (required) SdkEntry("consent", "notice", "FormShown").Write();
    Deliver(latency_, [this, required, completion = std::move(completion)] {
        std::optional<FormError> error;
        {
            std::lock_guard lock(mutex_);
            // A failed form leaves the status at Required, so a later call tries again. formFails_
            // has no effect when no form was needed.
            if (required && formFails_) error = FormError{2, "the consent form could not be shown"};
            else if (required) status_ = ConsentStatus::Obtained;
        }
        auto entry = SdkEntry("consent", "notice", "FormDone");
        if (error) entry.Set("error", error->message);
        entry.Write();
        if (completion) completion(error);
    });
}

bool ConsentSdk::CanRequestAds() const {
    std::lock_guard lock(mutex_);
    // All conditions must hold. After a successful update, NotRequired with canRequestAds_ true
    // gives true, while Required gives false until the form has made it Obtained. Unknown stays
    // false, as nothing here moves the status on from it.
    return updated_ && status_ != ConsentStatus::Required && status_ != ConsentStatus::Unknown && canRequestAds_;
}

ConsentStatus ConsentSdk::consentStatus() const {
    // Readable before any update, when it gives the status from the settings.
    std::lock_guard lock(mutex_);
    return status_;
}

void ConsentSdk::ShowPrivacyOptionsForm(ConsentCompletion completion) {
    SdkEntry("consent", "call", "ShowPrivacyOptionsForm").Write();
    Deliver(latency_, [this, completion = std::move(completion)] {
        std::optional<FormError> error;
        {
            std::lock_guard lock(mutex_);
            if (privacyFails_) error = FormError{3, "the privacy options form could not be shown"};
            else if (afterPrivacyOptions_) canRequestAds_ = *afterPrivacyOptions_;
        }
        auto entry = SdkEntry("consent", "notice", "PrivacyOptionsFormDismissed");
        if (error) entry.Set("error", error->message);
        entry.Write();
        if (completion) completion(error);
    });
}

void ConsentSdk::SetCanRequestAds(bool canRequestAds) {
    // False blocks adverts outright; true still leaves the update and status conditions to be met.
    std::lock_guard lock(mutex_);
    canRequestAds_ = canRequestAds;
}

}  // namespace engine::sdk
