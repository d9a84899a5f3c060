/*
 * Keeps three layers of key-to-text values: defaults, fetched documents and active documents. A
 * fetch copies the configured remote documents into the fetched layer, and activation copies that
 * layer into the active one, which is what readers see over the defaults. The asynchronous calls
 * run these steps inside Deliver and then report to the callback. The fetched and active layers
 * and the fetch state are saved to a cache file in the data directory after each change, while
 * defaults must be set again in every run. One mutex guards all of it.
 */
#include "engine/sdk/RemoteConfigService.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::sdk {
namespace {

using json = nlohmann::json;

constexpr const char* kStateFile = "remote_config.json";

// Strings are stored without their quotes, other values as JSON text: {"a":"x","b":5} gives a = x
// and b = 5.
std::map<std::string, std::string> ToTexts(const json& object) {
    std::map<std::string, std::string> out;
    for (auto it = object.begin(); it != object.end(); ++it)
        out[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    return out;
}

json ToJson(const std::map<std::string, std::string>& texts) {
    json j = json::object();
    for (const auto& [k, v] : texts) j[k] = v;
    return j;
}

// Seconds since the epoch, for fetch times and cache expiry.
std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

const char* ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success: return "Success";
        case LastFetchStatus::Failure: return "Failure";
        case LastFetchStatus::Pending: return "Pending";
    }
    return "Pending";
}

RemoteConfigService& RemoteConfigService::DefaultInstance(World& world) { return world.platform<RemoteConfigService>(); }

RemoteConfigService::RemoteConfigService(World& world) : StandIn(world) {
    const Settings& settings = world.settings();
    latency_ = std::max(0.0, settings.GetNumber("remoteConfig.latencySeconds", 0.05));
    if (auto file = settings.GetString("remoteConfig.file")) {
        json doc;
        std::string error;
        // Valid JSON that is not an object leaves error empty, hence the two messages below.
        // Either way remote_ stays unset, which DoFetch treats as a failure.
        if (!ReadJsonFile(*file, doc, error) || !doc.is_object()) {
            Log::Error("remote configuration documents unusable (setting remoteConfig.file): " +
                       (error.empty() ? std::string("not an object of key to document") : error) + "; fetches will fail");
        } else {
            remote_ = ToTexts(doc);
            behaviour_ = FetchBehaviour::Success;
        }
    }
    // Applied after the file, so it can force a failure even with good documents. "success" counts
    // only when documents were loaded, and other text changes nothing.
    std::string fetch = settings.GetString("remoteConfig.fetch", "");
    if (fetch == "failure") behaviour_ = FetchBehaviour::Failure;
    else if (fetch == "offline") behaviour_ = FetchBehaviour::Offline;
    else if (fetch == "success" && remote_) behaviour_ = FetchBehaviour::Success;
    Load();
}

RemoteConfigService::~RemoteConfigService() = default;

void RemoteConfigService::Load() {
    if (world_.dataDirectory().empty()) return;
    auto path = world_.dataDirectory() / kStateFile;
    std::string text, err;
    // An unreadable or absent file, as on a first run, is passed over silently.
    if (!ReadFileText(path, text, err)) return;
    try {
        json doc = json::parse(text);
        if (doc.contains("active")) active_ = ToTexts(doc.at("active"));
        if (doc.contains("fetched")) fetched_ = ToTexts(doc.at("fetched"));
        fetchedPending_ = doc.value("fetchedPending", false);
        lastFetchTime_ = doc.value("lastFetchTime", std::int64_t{0});
        std::string status = doc.value("lastFetchStatus", std::string("Pending"));
        status_ = status == "Success" ? LastFetchStatus::Success
                  : status == "Failure" ? LastFetchStatus::Failure
                                        : LastFetchStatus::Pending;
    } catch (const std::exception& e) {
        // A damaged cache is only a cache: start as on a fresh install.
        Log::Warning(path.string() + ": unreadable remote configuration cache, ignored (" + e.what() + ")");
        active_.clear();
        fetched_.clear();
    }
}

// Does not lock: DoFetch and DoActivate call it while holding mutex_. Without a data directory
// nothing is kept between runs.
void RemoteConfigService::Save() const {
    if (world_.dataDirectory().empty()) return;
    json doc = {{"active", ToJson(active_)},
                {"fetched", ToJson(fetched_)},
                {"fetchedPending", fetchedPending_},
                {"lastFetchTime", lastFetchTime_},
                {"lastFetchStatus", ToString(status_)}};
    auto path = world_.dataDirectory() / kStateFile;
    // The text goes to a neighbouring file that then replaces the cache by rename, so a write cut
    // short leaves the previous cache in place. The inner scope closes the stream before the
    // rename.
    auto temp = path;
    temp += ".tmp";
    std::error_code ec;
    std::filesystem::create_directories(world_.dataDirectory(), ec);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump();
        if (!out) {
            Log::Error(temp.string() + ": cannot write the remote configuration cache");
            return;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) Log::Error(path.string() + ": cannot replace the remote configuration cache: " + ec.message());
}

double RemoteConfigService::Latency() const {
    std::lock_guard lock(mutex_);
    return latency_;
}

// The new defaults replace the whole earlier set and are readable at once; only the callback waits
// for the latency. The lock is released before Latency() takes it again.
void RemoteConfigService::SetDefaultsAsync(std::map<std::string, std::string> defaults, std::function<void(TaskResult)> done) {
    {
        std::lock_guard lock(mutex_);
        defaults_ = std::move(defaults);
    }
    Deliver(Latency(), [done] {
        if (done) done(TaskResult{});
    });
}

TaskResult RemoteConfigService::DoFetch(std::chrono::seconds cacheExpiration) {
    std::lock_guard lock(mutex_);
    std::int64_t now = NowSeconds();
    // With an expiry of 3600 and a last fetch at 1000, a call at 4599 is served from the cache and
    // one at 4600 fetches again. After a failure the status no longer matches, so the next call
    // tries again whatever the age.
    if (status_ == LastFetchStatus::Success && lastFetchTime_ > 0 && now - lastFetchTime_ < cacheExpiration.count())
        return TaskResult{};  // served from the cache, no network
    if (behaviour_ != FetchBehaviour::Success || !remote_) {
        // The earlier fetched documents, their pending flag and the last fetch time survive a
        // failure, so they can still be activated.
        status_ = LastFetchStatus::Failure;
        Save();
        return TaskResult{true, true};
    }
    fetched_ = *remote_;
    fetchedPending_ = true;
    status_ = LastFetchStatus::Success;
    lastFetchTime_ = now;
    Save();
    return TaskResult{};
}

bool RemoteConfigService::DoActivate() {
    std::lock_guard lock(mutex_);
    if (!fetchedPending_) return false;
    // Fetching identical documents still sets the pending flag; activation then clears it but
    // returns false because no value changed.
    bool changed = active_ != fetched_;
    active_ = fetched_;
    fetchedPending_ = false;
    Save();
    return changed;
}

// A fetch served from the cache also goes on to activate, so documents fetched earlier but not yet
// activated are applied here. The two steps lock separately, and the callback runs with the mutex
// released, so it may read values.
void RemoteConfigService::FetchAndActivateAsync(std::function<void(TaskResult, bool)> done) {
    Deliver(Latency(), [this, done] {
        TaskResult r = DoFetch(minimumFetchInterval());
        bool activated = !r.isFaulted && DoActivate();
        if (done) done(r, activated);
    });
}

void RemoteConfigService::FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(TaskResult)> done) {
    Deliver(Latency(), [this, cacheExpiration, done] {
        TaskResult r = DoFetch(cacheExpiration);
        if (done) done(r);
    });
}

// The task result is the default one in every case; only the flag tells whether values changed.
void RemoteConfigService::ActivateAsync(std::function<void(TaskResult, bool)> done) {
    Deliver(Latency(), [this, done] {
        bool activated = DoActivate();
        if (done) done(TaskResult{}, activated);
    });
}

LastFetchStatus RemoteConfigService::lastFetchStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}

std::int64_t RemoteConfigService::lastFetchTime() const {
    std::lock_guard lock(mutex_);
    return lastFetchTime_;
}

// Active values overwrite defaults with the same key, and the map leaves the result sorted by key.
std::vector<std::pair<std::string, std::string>> RemoteConfigService::AllValues() const {
    std::lock_guard lock(mutex_);
    std::map<std::string, std::string> all = defaults_;
    for (const auto& [k, v] : active_) all[k] = v;
    return {all.begin(), all.end()};
}

// An unknown key gives an empty string, which the caller cannot tell from a value that is empty.
std::string RemoteConfigService::GetValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return {};
}

// Choosing Success is not enough on its own: DoFetch still fails until remote documents exist.
void RemoteConfigService::SetFetchBehaviour(FetchBehaviour behaviour) {
    std::lock_guard lock(mutex_);
    behaviour_ = behaviour;
}

// Affects calls made afterwards, since the delay is read when a call is scheduled.
void RemoteConfigService::SetLatency(double realSeconds) {
    std::lock_guard lock(mutex_);
    latency_ = std::max(0.0, realSeconds);
}

// Readers see these only after a fetch that gets past the cache check and then an activation. The
// fetch behaviour is left as it was.
void RemoteConfigService::SetRemoteDocuments(std::map<std::string, std::string> documents) {
    std::lock_guard lock(mutex_);
    remote_ = std::move(documents);
}

}  // namespace engine::sdk
