#pragma once
// Routines: C++20 coroutines that wait and resume on the engine's clocks.
//
//   engine::Routine Blink(Ref<Image> image) {
//       co_await engine::WaitForSeconds(0.5f);   // game time
//       co_await engine::NextFrame();            // resumes in the next frame
//       co_await OtherRoutine();                 // runs a nested routine to its end
//   }
//   StartRoutine(Blink(img));                   // runs at once up to the first wait
//
// Wait objects are trivially destructible on purpose: g++ 12 may destroy a co_await operand twice.
//
// A routine has an owner and is dropped, without running further, when the owner goes. An exception that
// escapes it is logged and ends that routine only. Waits resume during the frame's routine phase (the
// end-of-frame wait in the end-of-frame phase), never in the frame that started the wait.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace engine {

struct RoutineRecord;

class Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        std::exception_ptr exception;
        std::coroutine_handle<> continuation;
        RoutineRecord* record = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : h_(other.h_) { other.h_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it nested inside the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume();

    Handle Release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

enum class WaitKind { None, Frames, GameSeconds, RealSeconds, Until, EndOfFrame };

struct RoutineRecord {
    std::shared_ptr<Lifeline> owner;
    const void* ownerKey = nullptr;  // the owning component, for StopAllOwnedBy
    std::string ownerName;
    std::vector<Routine::Handle> stack;  // root first, running leaf last
    Routine::Handle root;
    WaitKind wait = WaitKind::None;
    std::uint64_t waitSetFrame = 0;
    std::uint64_t framesToWait = 0;
    double wakeTime = 0.0;
    std::function<bool()> until;
    bool running = false;
    bool finished = false;
    bool stopped = false;
    bool counted = false;  // in the scheduler's per-owner count
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineRecord> r) : record_(std::move(r)) {}
    bool IsRunning() const {
        auto r = record_.lock();
        return r && !r->finished && !r->stopped;
    }
    explicit operator bool() const { return IsRunning(); }
    std::shared_ptr<RoutineRecord> record() const { return record_.lock(); }
    void Reset() { record_.reset(); }

private:
    std::weak_ptr<RoutineRecord> record_;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Routine routine, std::shared_ptr<Lifeline> owner, const void* ownerKey, std::string ownerName);
    void Stop(const RoutineHandle& handle);
    void StopAllOwnedBy(const void* ownerKey);
    void StopAll();

    // Frame phases.
    void RunRoutinePhase();
    void RunEndOfFramePhase();

    size_t Count() const;

private:
    void Resume(const std::shared_ptr<RoutineRecord>& r);
    // For the routine phase; end-of-frame waits are the end-of-frame phase's.
    bool Ready(const RoutineRecord& r) const;
    void Destroy(RoutineRecord& r);
    void Sweep();

    void Forget(RoutineRecord& r);

    const Time& time_;
    std::vector<std::shared_ptr<RoutineRecord>> records_;
    // Routines still alive per owner, so that a component without any is passed over at once (every
    // component is asked when its object is deactivated or destroyed).
    std::unordered_map<const void*, int> liveByOwner_;
};

// Wait objects.
struct WaitForFrames {
    std::uint64_t frames;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline WaitForFrames NextFrame() { return WaitForFrames{1}; }

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first later frame in which the condition holds. The condition must be named first when
// it owns anything (captures a Ref, a shared_ptr, a string...): g++ 12 destroys such a temporary twice when it
// is built inside the co_await expression, so that form does not compile:
//   auto chosen = [self] { return !self || self->_madeChoice; };
//   co_await engine::WaitUntil(chosen);
//   co_await engine::WaitUntil([&flag] { return flag; });   // fine: nothing to destroy
class WaitUntil {
public:
    template <class F>
        requires std::is_invocable_r_v<bool, F&>
    explicit WaitUntil(F&& condition) {
        static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>,
                      "name a condition that owns anything before awaiting it (see WaitUntil)");
        condition_ = new std::function<bool()>(std::forward<F>(condition));
    }
    // Nothing to destroy here: the condition moves to the routine when the wait begins.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    std::function<bool()>* condition_;
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
