/*
 * Plays the Firebase calls from settings: the dependency check, the default app, analytics events
 * and two kinds of token. The constructor turns the settings into outcomes, and the asynchronous
 * calls later read them under mutex_ and complete a Task to match. The dependency check ends after
 * a delay, whereas a token's outcome is decided during the call itself. Calls and their outcomes
 * are journalled, but token text is not.
 */
#include "engine/sdk/Firebase.h"

#include <random>

#include "engine/core/Journal.h"
#include "engine/core/World.h"
#include "engine/sdk/SdkValue.h"

namespace engine::sdk {
namespace {

// One table serves both directions: ToString goes from status to name, and the constructor from
// name to status. A status without a row here could not be chosen in the settings and would print
// as "UnavailableOther".
const std::vector<std::pair<DependencyStatus, const char*>>& StatusNames() {
    static const std::vector<std::pair<DependencyStatus, const char*>> names = {
        {DependencyStatus::Available, "Available"},
        {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
        {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
        {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
        {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
        {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
        {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
        {DependencyStatus::UnavailableOther, "UnavailableOther"},
    };
    return names;
}

}  // namespace

const char* ToString(DependencyStatus status) {
    for (const auto& [s, name] : StatusNames())
        if (s == status) return name;
    return "UnavailableOther";
}

FirebaseSdk::FirebaseSdk(World& world) : StandIn(world) {
    const Settings& s = world.settings();
    latency_ = NumberSetting(s, "firebase.latencySeconds", 1.0);
    // "none" is accepted beside the real names but matches no row below, so status_ stays empty
    // and the dependency check ends faulted.
    std::vector<std::string> choices = {"none"};
    for (const auto& [status, name] : StatusNames()) choices.push_back(name);
    std::string status = ChoiceSetting(s, "firebase.dependencyStatus", "Available", choices);
    status_.reset();
    for (const auto& [st, name] : StatusNames())
        if (status == name) status_ = st;
    installationsToken_ = ChoiceSetting(s, "firebase.installationsToken", "received", {"received", "canceled", "faulted"});
    messagingToken_ = ChoiceSetting(s, "firebase.messagingToken", "received", {"received", "faulted", "pending"});
}

FirebaseSdk::~FirebaseSdk() = default;

FirebaseSdk& FirebaseSdk::Of(World& world) { return world.platform<FirebaseSdk>(); }

void FirebaseSdk::CheckAndFixDependenciesAsync(std::function<void(Task<DependencyStatus>)> continuation) {
    SdkEntry("firebase", "call", "CheckAndFixDependenciesAsync").Write();
    double latency;
    {
        // The lock covers only the copy, so it is not held while Deliver runs.
        std::lock_guard lock(mutex_);
        latency = latency_;
    }
    Deliver(latency, [this, continuation = std::move(continuation)] {
        std::optional<DependencyStatus> status;
        {
            // Read when the delay ends, not when the check was asked for.
            std::lock_guard lock(mutex_);
            status = status_;
        }
        // The task is completed before the continuation gets it, so the continuation never sees it
        // pending.
        Task<DependencyStatus> task(workers_.core());
        auto entry = SdkEntry("firebase", "notice", "DependencyCheckEnded");
        if (status) {
            entry.Set("status", ToString(*status));
            task.SetResult(*status);
        } else {
            // The journal shows an explicit null here, which tells a faulted check from one that
            // ended with a status such as "UnavailableOther".
            entry.SetNull("status");
            task.SetFaulted();
        }
        entry.Write();
        if (continuation) workers_.Run([continuation, task] { continuation(task); });
        workers_.Settle();
    });
}

std::shared_ptr<const FirebaseApp> FirebaseSdk::DefaultInstance() {
    std::lock_guard lock(mutex_);
    // Created on first use under the lock, so threads that ask at the same time share one app.
    if (!app_) app_ = std::make_shared<const FirebaseApp>(FirebaseApp{"[DEFAULT]"});
    return app_;
}

void FirebaseSdk::LogEvent(const std::string& name) { AnalyticsEvent("Firebase", name, TextProperties{}); }

void FirebaseSdk::LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue) {
    AnalyticsEvent("Firebase", name, TextProperties{{parameterName, parameterValue}});
}

// Each parameter keeps its kind: a floating-point or integer parameter is a number in the journal.
void FirebaseSdk::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
    SdkProperties params;
    // The visit passes on the type each parameter holds, so 3 stays a number and "3" stays text.
    for (const auto& p : parameters) std::visit([&](const auto& v) { params.emplace_back(p.name, SdkValue(v)); }, p.value);
    AnalyticsEvent("Firebase", name, params);
}

std::string FirebaseSdk::NewToken() {
    static const char* digits = "0123456789abcdef";
    std::random_device rd;
    std::string token;
    // Forty hexadecimal digits, built before the lock is taken since they touch no shared state.
    for (int i = 0; i < 40; ++i) token += digits[rd() % 16];
    std::lock_guard lock(mutex_);
    // Each token handed out is kept, in order, for IssuedTokens to report.
    issued_.push_back(token);
    return token;
}

void FirebaseSdk::GetInstallationsTokenAsync(bool forceRefresh, std::function<void(Task<std::string>)> continuation) {
    SdkEntry("firebase", "call", "GetInstallationsTokenAsync").Set("forceRefresh", forceRefresh).Write();
    std::string behaviour;
    {
        // The scope ends the lock before NewToken, which takes mutex_ itself.
        std::lock_guard lock(mutex_);
        behaviour = installationsToken_;
    }
    Task<std::string> task(workers_.core());
    if (behaviour == "received") task.SetResult(NewToken());
    else if (behaviour == "canceled") task.SetCanceled();
    else task.SetFaulted();
    SdkEntry("firebase", "notice", "InstallationsToken").Set("status", ToString(task.Status())).Write();
    // The task is already completed by now; only the continuation is left to the workers.
    if (continuation) workers_.Run([continuation, task] { continuation(task); });
}

Task<std::string> FirebaseSdk::GetMessagingTokenAsync() {
    SdkEntry("firebase", "call", "GetMessagingTokenAsync").Write();
    std::string behaviour;
    {
        std::lock_guard lock(mutex_);
        behaviour = messagingToken_;
    }
    Task<std::string> task(workers_.core());
    // "pending" matches neither branch, so the task is returned uncompleted and no
    // "MessagingToken" notice is written.
    if (behaviour == "received") task.SetResult(NewToken());
    else if (behaviour == "faulted") task.SetFaulted();
    if (task.IsCompleted())
        SdkEntry("firebase", "notice", "MessagingToken").Set("status", ToString(task.Status())).Write();
    return task;
}

std::vector<std::string> FirebaseSdk::IssuedTokens() const {
    // Returns a copy made under the lock, so the caller can walk it while new tokens are issued.
    std::lock_guard lock(mutex_);
    return issued_;
}

}  // namespace engine::sdk
