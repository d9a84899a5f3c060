#pragma once
// Stand-ins for the analytics and attribution SDKs: Amplitude, ByteBrew (with its push notifications),
// Facebook app events and Singular. Every call goes into the journal (events as
// {"kind":"analytics","service":...,"event":...,"params":{...}}, the rest as {"kind":"sdk",...}); key
// values never do, only whether one was given. Safe to call from any thread.
//
// Settings (all optional):
//   facebook.initialized     true: the SDK is already initialised when the game starts (default false)
//   facebook.initFails       true: its initialisation ends without the SDK initialised (default false)
//   facebook.latencySeconds  real seconds before the initialisation completes (default 0.3)

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "engine/sdk/SdkSupport.h"
#include "engine/sdk/SdkValue.h"

namespace engine::sdk {

class AmplitudeSdk : public StandIn {
public:
    explicit AmplitudeSdk(World& world) : StandIn(world) {}
    // The SDK's default instance.
    static AmplitudeSdk& Instance(World& world);

    void SetLogging(bool enabled);
    void SetServerUrl(const std::string& url);
    void TrackSessionEvents(bool enabled);
    void Init(const std::string& apiKey);
    bool IsInitialized() const { return initialized_.load(); }

    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const SdkProperties& properties);

private:
    std::atomic<bool> initialized_{false};
    std::atomic<bool> sessions_{false};
};

enum class ByteBrewAdType { Interstitial, Reward, Banner };
const char* ToString(ByteBrewAdType type);

class ByteBrewSdk : public StandIn {
public:
    explicit ByteBrewSdk(World& world) : StandIn(world) {}
    static ByteBrewSdk& Of(World& world);

    // The application credentials live in the SDK's own configuration.
    void InitializeByteBrew();
    void StartPushNotifications();
    bool IsInitialized() const { return initialized_.load(); }

    void NewCustomEvent(const std::string& name);
    void NewCustomEvent(const std::string& name, const TextProperties& parameters);
    void TrackAdEvent(ByteBrewAdType type, const std::string& provider, const std::string& unitName,
                      const std::string& location, double revenue);

private:
    std::atomic<bool> initialized_{false};
};

class FacebookSdk : public StandIn {
public:
    explicit FacebookSdk(World& world);
    static FacebookSdk& Of(World& world);

    bool IsInitialized() const { return initialized_.load(); }
    // Starts the initialisation; `onInitComplete` runs on the main thread when it has ended, whether or
    // not the SDK is then initialised.
    void Init(std::function<void()> onInitComplete);
    void ActivateApp();
    // Without parameters when `parameters` is null.
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const SdkProperties* parameters);

    void SetInitialized(bool initialized) { initialized_.store(initialized); }  // test control

private:
    std::atomic<bool> initialized_{false};
    bool initFails_ = false;
    double latency_ = 0.3;
};

struct SingularAdData {
    std::string adPlatform;
    std::string currency;
    double revenue = 0.0;
};

class SingularSdk : public StandIn {
public:
    explicit SingularSdk(World& world) : StandIn(world) {}
    static SingularSdk& Of(World& world);

    // The credentials live in the SDK's own configuration.
    void Initialize();
    void AdRevenue(const SingularAdData& data);
};

}  // namespace engine::sdk
