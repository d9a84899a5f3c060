#pragma once
// What the service stand-ins share:
//   - SdkEvent: a service's notice, safe from any thread, each handler with an owner lifeline;
//   - StandIn: the base of a stand-in, which delivers its notices and completions on the main thread in
//     a later frame, after a latency in real time;
//   - Workers and Task: the task system some services answer on (continuations on worker threads);
//   - SerialWorker: one service thread of its own (the advert SDK's callback thread);
//   - the journal lines every stand-in writes.
//
// Stand-ins are per-world platform instances (World::platform<T>()). Their constructors must not ask the
// world for another platform instance (the world holds its lock while it constructs one); they look
// others up when first needed.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Journal.h"
#include "engine/core/Ref.h"
#include "engine/sdk/SdkValue.h"

namespace engine {
class Settings;
class World;
}

namespace engine::sdk {

// Behaviour settings of the stand-ins. A missing key quietly takes the fallback; a wrongly typed one
// takes it with a warning naming the key (never the value).
bool BoolSetting(const Settings& settings, std::string_view path, bool fallback);
double NumberSetting(const Settings& settings, std::string_view path, double fallback);
// One of `choices`; anything else takes the fallback with a warning that lists the choices.
std::string ChoiceSetting(const Settings& settings, std::string_view path, const std::string& fallback,
                          const std::vector<std::string>& choices);

// {"kind":"sdk","sdk":<sdk>,<kind>:<name>}, kind "call" or "notice"; add the details, then Write().
JournalEntry SdkEntry(const char* sdk, const char* kind, const char* name);
// {"kind":"analytics","service":<service>,"event":<name>,"params":{...}}, written at once. Typed
// properties keep their JSON type (numbers stay numbers, an absent value is null); text ones are text.
void AnalyticsEvent(const char* service, const std::string& name, TextProperties params);
void AnalyticsEvent(const char* service, const std::string& name, const SdkProperties& params);
// The properties as a journal object, each value with its own JSON type.
JournalEntry JournalProperties(const SdkProperties& properties);

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(const Args&...)>;

    SdkEvent() = default;
    SdkEvent(const SdkEvent&) = delete;
    SdkEvent& operator=(const SdkEvent&) = delete;

    // The handler runs only while `owner` is alive; an empty owner never runs it.
    std::uint64_t Subscribe(std::shared_ptr<Lifeline> owner, Handler handler) {
        auto entry = std::make_shared<Entry>();
        entry->owner = owner;
        entry->handler = std::move(handler);
        std::lock_guard lock(mutex_);
        entry->token = ++next_;
        entries_.push_back(entry);
        return entry->token;
    }

    // Waits for an invocation running on another thread to end, so that once this returns the handler
    // never runs again. A handler may unsubscribe itself (or others) while it runs.
    void Unsubscribe(std::uint64_t token) {
        std::lock_guard invoking(invoking_);
        std::lock_guard lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->removed = true;
                entries_.erase(it);
                return;
            }
        }
    }

    // Every live handler, in subscription order; one that throws is logged and the others still run.
    void Invoke(const Args&... args) {
        std::lock_guard invoking(invoking_);
        std::vector<std::shared_ptr<Entry>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = entries_;
        }
        for (const auto& entry : snapshot) {
            {
                std::lock_guard lock(mutex_);
                if (entry->removed) continue;
            }
            auto owner = entry->owner.lock();
            if (!owner || !owner->alive) continue;
            Guard("service notice handler", [&] { entry->handler(args...); });
        }
    }

    size_t Count() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

private:
    struct Entry {
        std::uint64_t token = 0;
        std::weak_ptr<Lifeline> owner;
        Handler handler;
        bool removed = false;  // guarded by mutex_
    };
    mutable std::mutex mutex_;
    std::recursive_mutex invoking_;
    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t next_ = 0;
};

class StandIn : public LifelineOwner {
public:
    explicit StandIn(World& world) : world_(world) {}
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;

    World& world() const { return world_; }

protected:
    // Runs fn on the main thread: posted now, it runs in the next frame's main-thread queue and then
    // after `latencySeconds` of real time (at once in that frame for 0). Dropped with the stand-in.
    void Deliver(double latencySeconds, std::function<void()> fn);

    World& world_;
};

// --- The task system ------------------------------------------------------------------------------

struct WorkerCore {
    std::mutex mutex;
    std::condition_variable changed;
    int active = 0;  // jobs started and not yet finished
    int parked = 0;  // of those, the ones waiting for a service answer
    bool stopping = false;
};

// Worker threads of one service. Settle() lets the main thread wait until every job has finished or is
// parked waiting for an answer, so that what a continuation does happens at a known frame and runs stay
// repeatable; a job parked in a wait never holds up the main thread.
class Workers {
public:
    Workers();
    ~Workers();  // wakes every parked wait (as not answered) and joins every thread
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    void Run(std::function<void()> job);
    void Settle();
    const std::shared_ptr<WorkerCore>& core() const { return core_; }

private:
    std::shared_ptr<WorkerCore> core_;
    std::mutex threadsMutex_;
    std::vector<std::thread> threads_;
};

enum class TaskStatus { Pending, RanToCompletion, Faulted, Canceled };
const char* ToString(TaskStatus status);

// The answer of an asynchronous service request. Copies share one state.
template <class T>
class Task {
public:
    Task() = default;  // no request behind it: reads as faulted
    explicit Task(std::shared_ptr<WorkerCore> core) : state_(std::make_shared<State>()) { state_->core = std::move(core); }

    TaskStatus Status() const {
        if (!state_) return TaskStatus::Faulted;
        std::lock_guard lock(state_->core->mutex);
        return state_->status;
    }
    bool IsCompleted() const { return Status() != TaskStatus::Pending; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
    // The value once completed successfully; empty otherwise.
    T Result() const {
        if (!state_) return T{};
        std::lock_guard lock(state_->core->mutex);
        return state_->status == TaskStatus::RanToCompletion ? state_->value : T{};
    }

    // Waits, parked, at most `timeout` for the answer; true when it came. A service shutting down ends
    // the wait at once.
    bool Wait(std::chrono::steady_clock::duration timeout) const {
        if (!state_) return true;
        WorkerCore& core = *state_->core;
        std::unique_lock lock(core.mutex);
        ++core.parked;
        core.changed.notify_all();
        core.changed.wait_for(lock, timeout, [&] { return state_->status != TaskStatus::Pending || core.stopping; });
        --core.parked;
        return state_->status != TaskStatus::Pending;
    }

    void SetResult(T value) { Settle(TaskStatus::RanToCompletion, std::move(value)); }
    void SetFaulted() { Settle(TaskStatus::Faulted, T{}); }
    void SetCanceled() { Settle(TaskStatus::Canceled, T{}); }

private:
    void Settle(TaskStatus status, T value) {
        if (!state_) return;
        std::lock_guard lock(state_->core->mutex);
        if (state_->status != TaskStatus::Pending) return;
        state_->status = status;
        state_->value = std::move(value);
        state_->core->changed.notify_all();
    }

    struct State {
        std::shared_ptr<WorkerCore> core;
        TaskStatus status = TaskStatus::Pending;
        T value{};
    };
    std::shared_ptr<State> state_;
};

// One thread that runs posted jobs in order. The thread starts with the first job.
class SerialWorker {
public:
    SerialWorker() = default;
    ~SerialWorker();  // runs nothing more that was posted, and joins
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void Post(std::function<void()> job);
    // Blocks until every job posted before the call has run.
    void WaitIdle();
    // Drops what is still queued, lets the running job end and joins; later posts are dropped.
    void Stop();

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> jobs_;
    std::uint64_t posted_ = 0, done_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine::sdk
