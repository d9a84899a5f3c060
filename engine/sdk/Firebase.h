#pragma once
// Stand-in for the Firebase SDK: the dependency check that comes before everything else, the default
// app, Analytics events, and the Installations and Messaging tokens. Calls may come from any thread.
// The check's continuation and the Installations token's continuation run on worker threads; the main
// thread waits (Workers::Settle) until they have finished or are waiting for an answer, so runs are
// repeatable. Every call and notice goes into the journal; token values never do.
//
// Journal: {"kind":"analytics","service":"Firebase","event":...,"params":{...}} per event;
//          {"kind":"sdk","sdk":"firebase","call"|"notice":...} for the rest.
//
// Settings (all optional):
//   firebase.latencySeconds      real seconds before the dependency check ends (default 1)
//   firebase.dependencyStatus    "Available" (default), "UnavailableDisabled", "UnavailableInvalid",
//                                "UnavailableMissing", "UnavailablePermission", "UnavailableUpdateRequired",
//                                "UnavailableUpdating", "UnavailableOther", or "none" (the check ends
//                                without a status: its task is faulted)
//   firebase.installationsToken  "received" (default), "canceled" or "faulted"
//   firebase.messagingToken      "received" (default), "faulted", or "pending" (never answers)

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/sdk/SdkSupport.h"

namespace engine::sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* ToString(DependencyStatus status);

struct FirebaseApp {
    std::string name;
};

struct FirebaseParameter {
    FirebaseParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    FirebaseParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    FirebaseParameter(std::string n, double v) : name(std::move(n)), value(v) {}
    FirebaseParameter(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}
    std::string name;
    std::variant<std::string, double, std::int64_t> value;
};

class FirebaseSdk : public StandIn {
public:
    explicit FirebaseSdk(World& world);
    ~FirebaseSdk();
    static FirebaseSdk& Of(World& world);

    // The check-and-fix of the platform dependencies. When it ends, `continuation` runs on a worker
    // thread with the task (its result the status; faulted when the check ended without one).
    void CheckAndFixDependenciesAsync(std::function<void(Task<DependencyStatus>)> continuation);
    std::shared_ptr<const FirebaseApp> DefaultInstance();

    // Analytics.
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters);

    // Installations: the auth token; `continuation` runs on a worker thread of its own.
    void GetInstallationsTokenAsync(bool forceRefresh, std::function<void(Task<std::string>)> continuation);
    // Messaging: the registration token.
    Task<std::string> GetMessagingTokenAsync();

    // What tests may check against the log and the journal.
    std::vector<std::string> IssuedTokens() const;
    Workers& workers() { return workers_; }

private:
    std::string NewToken();

    mutable std::mutex mutex_;
    double latency_ = 1.0;
    std::optional<DependencyStatus> status_ = DependencyStatus::Available;
    std::string installationsToken_;
    std::string messagingToken_;
    std::vector<std::string> issued_;
    std::shared_ptr<const FirebaseApp> app_;
    Workers workers_;  // last: joined before the rest goes
};

}  // namespace engine::sdk
