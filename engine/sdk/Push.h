#pragma once
// Stand-ins for the platform's notification permission and the OneSignal push SDK. Every call and
// notice goes into the journal ({"kind":"sdk","sdk":"permission"|"oneSignal",...}); the push
// application id never does. Safe to call from any thread.
//
// Settings (all optional):
//   notifications.granted         true: the permission was granted in an earlier run (default false)
//   notifications.answer          what the player answers the dialog: "granted", "refused" or
//                                 "pending" (default; the dialog stays up)
//   notifications.latencySeconds  real seconds before the answer (default 1)

#include <atomic>
#include <string>

#include "engine/sdk/SdkSupport.h"

namespace engine::sdk {

class NotificationPermission : public StandIn {
public:
    explicit NotificationPermission(World& world);
    static NotificationPermission& Of(World& world);

    bool HasUserAuthorizedPermission(const std::string& permission);
    // Shows the platform's dialog; the answer comes later and is only recorded.
    void RequestUserPermission(const std::string& permission);

    bool DialogShowing() const { return dialogShowing_.load(); }

private:
    std::atomic<bool> granted_{false};
    std::atomic<bool> dialogShowing_{false};
    std::string answer_;
    double latency_ = 1.0;
};

class OneSignalSdk : public StandIn {
public:
    explicit OneSignalSdk(World& world) : StandIn(world) {}
    static OneSignalSdk& Of(World& world);

    void Initialize(const std::string& appId);
    bool IsInitialized() const { return initialized_.load(); }

private:
    std::atomic<bool> initialized_{false};
};

}  // namespace engine::sdk
