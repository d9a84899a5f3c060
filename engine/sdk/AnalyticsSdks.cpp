/*
 * Answers the calls of four analytics SDKs by writing journal entries instead of reaching a
 * service. Custom events go through AnalyticsEvent, while set-up, revenue and notices are SdkEntry
 * lines. Only Facebook's initialisation is delayed; the other calls finish their work before they
 * return.
 */
#include "engine/sdk/AnalyticsSdks.h"

#include "engine/core/Journal.h"
#include "engine/core/World.h"

namespace engine::sdk {

// --- Amplitude ------------------------------------------------------------------------------------

AmplitudeSdk& AmplitudeSdk::Instance(World& world) { return world.platform<AmplitudeSdk>(); }

void AmplitudeSdk::SetLogging(bool enabled) { SdkEntry("amplitude", "call", "SetLogging").Set("enabled", enabled).Write(); }

// Only whether a URL was given is recorded, not its text.
void AmplitudeSdk::SetServerUrl(const std::string& url) { SdkEntry("amplitude", "call", "SetServerUrl").Set("urlSet", !url.empty()).Write(); }

// Init reads this flag once, so it has to be set before the first Init to have an effect.
void AmplitudeSdk::TrackSessionEvents(bool enabled) {
    sessions_.store(enabled);
    SdkEntry("amplitude", "call", "TrackSessionEvents").Set("enabled", enabled).Write();
}

void AmplitudeSdk::Init(const std::string& apiKey) {
    SdkEntry("amplitude", "call", "Init").Set("apiKeySet", !apiKey.empty()).Write();
    // Every Init is journalled, but exchange lets just the first one go on, even when threads
    // race. After TrackSessionEvents(true), two Init calls give two "Init" entries and one
    // "SessionStarted".
    if (initialized_.exchange(true)) return;
    if (sessions_.load()) SdkEntry("amplitude", "notice", "SessionStarted").Write();
}

void AmplitudeSdk::LogEvent(const std::string& name) { AnalyticsEvent("Amplitude", name, TextProperties{}); }

void AmplitudeSdk::LogEvent(const std::string& name, const SdkProperties& properties) {
    AnalyticsEvent("Amplitude", name, properties);
}

// --- ByteBrew -------------------------------------------------------------------------------------

const char* ToString(ByteBrewAdType type) {
    switch (type) {
        case ByteBrewAdType::Interstitial: return "Interstitial";
        case ByteBrewAdType::Reward: return "Reward";
        case ByteBrewAdType::Banner: return "Banner";
    }
    // Reached only by a value outside the enumeration, since each named one returns above.
    return "Interstitial";
}

ByteBrewSdk& ByteBrewSdk::Of(World& world) { return world.platform<ByteBrewSdk>(); }

void ByteBrewSdk::InitializeByteBrew() {
    // Set at once, so IsInitialized is true as soon as this returns.
    initialized_.store(true);
    SdkEntry("byteBrew", "call", "InitializeByteBrew").Write();
}

void ByteBrewSdk::StartPushNotifications() { SdkEntry("byteBrew", "call", "StartPushNotifications").Write(); }

void ByteBrewSdk::NewCustomEvent(const std::string& name) { AnalyticsEvent("ByteBrew", name, TextProperties{}); }

void ByteBrewSdk::NewCustomEvent(const std::string& name, const TextProperties& parameters) {
    AnalyticsEvent("ByteBrew", name, parameters);
}

void ByteBrewSdk::TrackAdEvent(ByteBrewAdType type, const std::string& provider, const std::string& unitName,
                               const std::string& location, double revenue) {
    SdkEntry("byteBrew", "call", "TrackAdEvent")
        .Set("type", ToString(type))
        .Set("provider", provider)
        .Set("unitName", unitName)
        .Set("location", location)
        .Set("revenue", revenue)
        .Write();
}

// --- Facebook -------------------------------------------------------------------------------------

FacebookSdk::FacebookSdk(World& world) : StandIn(world) {
    // The settings are read once, here; changing them later does not alter this object.
    const Settings& s = world.settings();
    initialized_.store(BoolSetting(s, "facebook.initialized", false));
    initFails_ = BoolSetting(s, "facebook.initFails", false);
    latency_ = NumberSetting(s, "facebook.latencySeconds", 0.3);
}

FacebookSdk& FacebookSdk::Of(World& world) { return world.platform<FacebookSdk>(); }

void FacebookSdk::Init(std::function<void()> onInitComplete) {
    SdkEntry("facebook", "call", "Init").Write();
    // Until the delay has passed IsInitialized keeps its old value, so callers should wait for
    // onInitComplete.
    Deliver(latency_, [this, onInitComplete = std::move(onInitComplete)] {
        // A failure leaves the flag alone rather than clearing it: with both facebook.initialized
        // and facebook.initFails true, the notice still reports initialized as true.
        if (!initFails_) initialized_.store(true);
        SdkEntry("facebook", "notice", "InitComplete").Set("initialized", IsInitialized()).Write();
        // Runs last, so the callback already sees the final flag and its notice is in the journal.
        // An empty callback is allowed.
        if (onInitComplete) onInitComplete();
    });
}

void FacebookSdk::ActivateApp() { SdkEntry("facebook", "call", "ActivateApp").Write(); }

void FacebookSdk::LogAppEvent(const std::string& name, std::optional<float> valueToSum, const SdkProperties* parameters) {
    auto entry = JournalEntry("analytics").Set("service", "Facebook").Set("event", name);
    // A null pointer is journalled the same way as an empty list.
    entry.Set("params", JournalProperties(parameters ? *parameters : SdkProperties{}));
    // The key is left out when no value was given, which keeps that apart from a value of 0.
    if (valueToSum) entry.Set("valueToSum", static_cast<double>(*valueToSum));
    entry.Write();
}

// --- Singular -------------------------------------------------------------------------------------

SingularSdk& SingularSdk::Of(World& world) { return world.platform<SingularSdk>(); }

void SingularSdk::Initialize() { SdkEntry("singular", "call", "Initialize").Write(); }

void SingularSdk::AdRevenue(const SingularAdData& data) {
    SdkEntry("singular", "call", "AdRevenue")
        .Set("adPlatform", data.adPlatform)
        .Set("currency", data.currency)
        .Set("revenue", data.revenue)
        .Write();
}

}  // namespace engine::sdk
