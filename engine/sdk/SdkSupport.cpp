#include "engine/sdk/SdkSupport.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace engine::sdk {

bool BoolSetting(const Settings& settings, std::string_view path, bool fallback) {
    return settings.Has(path) ? settings.GetBool(path, fallback) : fallback;
}

double NumberSetting(const Settings& settings, std::string_view path, double fallback) {
    return settings.Has(path) ? settings.GetNumber(path, fallback) : fallback;
}

std::string ChoiceSetting(const Settings& settings, std::string_view path, const std::string& fallback,
                          const std::vector<std::string>& choices) {
    if (!settings.Has(path)) return fallback;
    std::string value = settings.GetString(path, fallback);
    if (std::find(choices.begin(), choices.end(), value) != choices.end()) return value;
    // Only a text that is present but not among the choices is reported here, and the message
    // leaves the text itself out.
    if (settings.GetString(path)) {
        std::string list;
        for (const auto& c : choices) list += (list.empty() ? "" : ", ") + c;
        Log::Warning("setting \"" + std::string(path) + "\" is not one of " + list + "; using the default");
    }
    return fallback;
}

JournalEntry SdkEntry(const char* sdk, const char* kind, const char* name) {
    return std::move(JournalEntry("sdk").Set("sdk", sdk).Set(kind, name));
}

void AnalyticsEvent(const char* service, const std::string& name, TextProperties params) {
    JournalEntry("analytics").Set("service", service).Set("event", name).Set("params", std::move(params)).Write();
}

JournalEntry JournalProperties(const SdkProperties& properties) {
    JournalEntry object = JournalEntry::Object();
    for (const auto& [key, value] : properties) {
        std::visit(
            [&, &key = key](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // An absent value becomes an explicit null, so its key still shows in the journal.
                // The compile-time branch means Set is never instantiated for monostate.
                if constexpr (std::is_same_v<V, std::monostate>) object.SetNull(key);
                else object.Set(key, v);
            },
            value);
    }
    return object;
}

void AnalyticsEvent(const char* service, const std::string& name, const SdkProperties& params) {
    JournalEntry("analytics").Set("service", service).Set("event", name).Set("params", JournalProperties(params)).Write();
}

void StandIn::Deliver(double latencySeconds, std::function<void()> fn) {
    auto life = lifeline();
    float latency = latencySeconds > 0.0 ? static_cast<float>(latencySeconds) : 0.0f;
    // DelayedCall is made from the main-thread queue, not from the calling thread, so the latency
    // counts from the frame that runs the post. A negative latency has already become 0.
    world_.mainThread().Post(life, [life, latency, fn = std::move(fn)] { DelayedCall(life, latency, fn, true); });
}

const char* ToString(TaskStatus status) {
    switch (status) {
        case TaskStatus::Pending: return "Pending";
        case TaskStatus::RanToCompletion: return "RanToCompletion";
        case TaskStatus::Faulted: return "Faulted";
        case TaskStatus::Canceled: return "Canceled";
    }
    return "Pending";
}

// --- Workers --------------------------------------------------------------------------------------

Workers::Workers() : core_(std::make_shared<WorkerCore>()) {}

Workers::~Workers() {
    {
        std::lock_guard lock(core_->mutex);
        // Ends each Task::Wait early; otherwise the joins below could last as long as the longest
        // timeout.
        core_->stopping = true;
        core_->changed.notify_all();
    }
    // A job may start another while we join: take the list until it stays empty.
    while (true) {
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(threadsMutex_);
            // The list is swapped out so that joining happens without threadsMutex_, which a job
            // calling Run needs.
            threads.swap(threads_);
        }
        if (threads.empty()) break;
        for (auto& t : threads)
            if (t.joinable()) t.join();
    }
}

void Workers::Run(std::function<void()> job) {
    {
        std::lock_guard lock(core_->mutex);
        // Counted before the thread exists, so a Settle right after Run already waits for this
        // job.
        ++core_->active;
    }
    auto core = core_;
    std::thread t([core, job = std::move(job)] {
        Guard("service task", job);
        std::lock_guard lock(core->mutex);
        --core->active;
        core->changed.notify_all();
    });
    std::lock_guard lock(threadsMutex_);
    threads_.push_back(std::move(t));
}

void Workers::Settle() {
    std::unique_lock lock(core_->mutex);
    // With two jobs, one of them parked, 2 <= 1 fails and the wait goes on; when the other
    // finishes, 1 <= 1 lets it return.
    core_->changed.wait(lock, [&] { return core_->active <= core_->parked; });
}

// --- SerialWorker ---------------------------------------------------------------------------------

SerialWorker::~SerialWorker() { Stop(); }

void SerialWorker::Post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
    ++posted_;
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    changed_.notify_all();
}

void SerialWorker::WaitIdle() {
    std::unique_lock lock(mutex_);
    // The target is fixed on entry: with three jobs posted it is 3, and a fourth posted meanwhile
    // does not lengthen the wait.
    const std::uint64_t target = posted_;
    changed_.wait(lock, [&] { return done_ >= target || stopping_; });
}

void SerialWorker::Stop() {
    std::thread thread;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
        done_ = posted_;
        // Taking the thread out lets the join run without mutex_, which Loop needs to finish, and
        // leaves a second Stop nothing to join.
        thread.swap(thread_);
        changed_.notify_all();
    }
    // A job may call Stop on this very thread, which cannot join itself, so that case detaches.
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
    else if (thread.joinable()) thread.detach();
}

void SerialWorker::Loop() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        Guard("service callback", job);
        lock.lock();
        // Counted after the job has run, so WaitIdle cannot return while it is still running.
        ++done_;
        changed_.notify_all();
    }
}

}  // namespace engine::sdk
