/*
 * Sends events and advert revenue to ByteBrew through the SDK pointer that Awake stores. The event
 * methods do nothing while that pointer is null, whereas Initialize relies on it being set. An
 * advert impression goes out in up to two forms, ByteBrew's own advert report and a custom event.
 */
#include "game/Project/Pelm/Scripts/Attribution/ByteBrewService.h"

#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace Project::Pelm::Scripts::Attribution {

void ByteBrewService::Awake() { _sdk = &engine::sdk::ByteBrewSdk::Of(world()); }

// Call after Awake, as the pointer is not checked here.
void ByteBrewService::Initialize() {
    _sdk->InitializeByteBrew();
    _sdk->StartPushNotifications();
}

void ByteBrewService::LogSingleEvent(const std::string& eventName) {
    if (_sdk) _sdk->NewCustomEvent(eventName);
}

void ByteBrewService::LogParametrisedEvent(const std::string& eventName, const std::string& parameterName,
                                           const std::string& parameterValue) {
    // Passes two non-null addresses, so empty texts are sent as they are and no default replaces
    // them.
    LogParametrisedEvent(eventName, &parameterName, &parameterValue);
}

void ByteBrewService::LogParametrisedEvent(const std::string& eventName, const std::string* parameterName,
                                           const std::string* parameterValue) {
    if (!_sdk) return;
    // With the event "Pause", a null name and the value "menu", the property sent is "Pause":
    // "menu"; with both null it is "Pause": "Pause".
    auto [key, value] = ParameterOrDefaults(eventName, parameterName, parameterValue);
    _sdk->NewCustomEvent(eventName, {{key, value}});
}

void ByteBrewService::LogMultipleParametrisedEvent(const std::string& eventName, const Analytics::EventProps& eventProps) {
    if (!_sdk) return;
    engine::sdk::TextProperties parameters;
    for (const auto& [key, value] : eventProps) parameters.emplace_back(key, Analytics::TextOrUnknown(value));
    _sdk->NewCustomEvent(eventName, parameters);
}

// The match is exact and case-sensitive. Whatever is neither "banner" nor "rewarded_video" counts
// as an interstitial, an empty text included.
engine::sdk::ByteBrewAdType ByteBrewService::GetByteBrewAdType(const std::string& ironSourceAdUnit) {
    if (ironSourceAdUnit == "banner") return engine::sdk::ByteBrewAdType::Banner;
    if (ironSourceAdUnit == "rewarded_video") return engine::sdk::ByteBrewAdType::Reward;
    return engine::sdk::ByteBrewAdType::Interstitial;
}

// The null check here covers both helpers, which use the pointer unchecked. For an impression
// without revenue only the custom event is sent.
void ByteBrewService::SendAdImpression(const Analytics::AdImpressionData& impressionData) {
    if (!_sdk) return;
    SendByteBrewAdImpression(impressionData);
    SendCustomAdImpression(impressionData);
}

void ByteBrewService::SendByteBrewAdImpression(const Analytics::AdImpressionData& impressionData) {
    // The advert report needs a number, so it is left out when there is none.
    if (!impressionData.revenue) return;
    _sdk->TrackAdEvent(GetByteBrewAdType(impressionData.adUnit), impressionData.adNetwork, impressionData.adUnit,
                       impressionData.placement, *impressionData.revenue);
}

// The value is written with '.' whatever the locale, so that the service reads the same number.
void ByteBrewService::SendCustomAdImpression(const Analytics::AdImpressionData& impressionData) {
    // Sent even without revenue, with an empty text as the value; the Firebase adapter sends
    // nothing in that case.
    _sdk->NewCustomEvent("ad_impression", {
                                              {"ad_platform", "ironSource"},
                                              {"ad_source", impressionData.adNetwork},
                                              {"ad_unit_name", impressionData.adUnit},
                                              {"ad_format", impressionData.instanceName},
                                              {"currency", "USD"},
                                              {"value", impressionData.revenue ? engine::sdk::NumberText(*impressionData.revenue) : ""},
                                          });
}

}  // namespace Project::Pelm::Scripts::Attribution

ENGINE_REGISTER_COMPONENT_AS(Project::Pelm::Scripts::Attribution::ByteBrewService, ByteBrewService);
