#pragma once
// Promises for the main thread. A Promise is a cheap shared handle: copies name the same state.
//
// Handlers attached to a settled promise run at once, inside Then; handlers attached earlier run inside
// Resolve/Reject, in the order they were attached. Settling a promise twice keeps the first result. A
// handler that throws is logged and rejects the promise its Then returned. A rejection nobody handles is
// silent. Not thread-safe: a service that answers on another thread posts to the main-thread queue and
// settles there.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace engine {

template <class T>
class Promise;

namespace promise_detail {

template <class R>
struct Unwrap {
    using type = R;
    static constexpr bool isPromise = false;
};
template <class U>
struct Unwrap<Promise<U>> {
    using type = U;
    static constexpr bool isPromise = true;
};

// What a handler's return type makes of the chained promise: void -> Promise<void>, Promise<U> ->
// Promise<U> (flattened), any other U -> Promise<U>.
template <class R>
using ChainedOf = Promise<typename Unwrap<std::decay_t<R>>::type>;

inline std::string MessageOf(const std::exception_ptr& error) {
    return error ? ExceptionMessage(error) : "rejected";
}

}  // namespace promise_detail

template <class T>
class Promise {
    using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

public:
    using ValueType = T;

    Promise() : state_(std::make_shared<State>()) {}

    template <class V = T>
        requires(!std::is_void_v<V>)
    static Promise Resolved(std::type_identity_t<V> value) {
        Promise p;
        p.Resolve(std::move(value));
        return p;
    }
    static Promise Resolved()
        requires std::is_void_v<T>
    {
        Promise p;
        p.Resolve();
        return p;
    }
    static Promise Rejected(std::string reason) {
        Promise p;
        p.Reject(std::move(reason));
        return p;
    }

    template <class V = T>
        requires(!std::is_void_v<V>)
    void Resolve(std::type_identity_t<V> value) {
        if (!Settle(Status::Resolved)) return;
        state_->value.emplace(std::move(value));
        Flush();
    }
    void Resolve()
        requires std::is_void_v<T>
    {
        if (!Settle(Status::Resolved)) return;
        state_->value.emplace();
        Flush();
    }
    void Reject(std::string reason) {
        if (!Settle(Status::Rejected)) return;
        state_->reason = std::move(reason);
        Flush();
    }
    void Reject(const std::exception_ptr& error) { Reject(promise_detail::MessageOf(error)); }

    bool IsPending() const { return state_->status == Status::Pending; }
    bool IsResolved() const { return state_->status == Status::Resolved; }
    bool IsRejected() const { return state_->status == Status::Rejected; }

    // The value once resolved (a default value otherwise); the reason once rejected.
    template <class V = T>
        requires(!std::is_void_v<V>)
    const V& Value() const {
        static const V empty{};
        return state_->value ? *state_->value : empty;
    }
    const std::string& Reason() const { return state_->reason; }

    // fn takes the value (nothing for Promise<void>) and returns void, a value or a Promise.
    template <class F>
    auto Then(F onResolved) const {
        using Chained = promise_detail::ChainedOf<ResultOf<F>>;
        Chained chained;
        Attach([fn = std::move(onResolved), chained](const State& s) mutable {
            if (s.status == Status::Resolved)
                CallInto(chained, fn, s);
            else
                chained.Reject(s.reason);
        });
        return chained;
    }

    // onRejected takes the reason and must yield what onResolved yields (void with void).
    template <class F, class G>
    auto Then(F onResolved, G onRejected) const {
        using Chained = promise_detail::ChainedOf<ResultOf<F>>;
        static_assert(std::is_invocable_v<G&, const std::string&>,
                      "a rejection handler takes the reason as const std::string&");
        Chained chained;
        Attach([fn = std::move(onResolved), gn = std::move(onRejected), chained](const State& s) mutable {
            if (s.status == Status::Resolved)
                CallInto(chained, fn, s);
            else
                Invoke(chained, gn, s.reason);
        });
        return chained;
    }

    // fn takes the reason. A resolved promise passes its value on when fn yields the same type; when fn
    // returns void on a Promise<T>, the chained Promise<void> only says "settled and handled".
    template <class G>
    auto Catch(G onRejected) const {
        static_assert(std::is_invocable_v<G&, const std::string&>,
                      "a rejection handler takes the reason as const std::string&");
        using R = std::invoke_result_t<G&, const std::string&>;
        using Chained = promise_detail::ChainedOf<R>;
        Chained chained;
        Attach([gn = std::move(onRejected), chained](const State& s) mutable {
            if (s.status == Status::Rejected) {
                Invoke(chained, gn, s.reason);
            } else if constexpr (std::is_void_v<typename Chained::ValueType>) {
                chained.Resolve();
            } else {
                static_assert(std::is_same_v<typename Chained::ValueType, T>,
                              "a Catch handler that yields a value must yield the promise's own type");
                chained.Resolve(*s.value);
            }
        });
        return chained;
    }

private:
    enum class Status { Pending, Resolved, Rejected };
    struct State {
        Status status = Status::Pending;
        std::optional<Stored> value;
        std::string reason;
        std::vector<std::function<void(const State&)>> handlers;
    };

    template <class U>
    friend class Promise;

    template <class F>
    using ResultOf = typename std::conditional_t<std::is_void_v<T>, std::invoke_result<F&>,
                                                 std::invoke_result<F&, const Stored&>>::type;

    bool Settle(Status status) {
        if (state_->status != Status::Pending) {
            Log::Warning("a promise was settled twice; the later result is ignored");
            return false;
        }
        state_->status = status;
        return true;
    }

    void Flush() {
        // Keep the state alive through the handlers even if the last handle goes away in one of them.
        std::shared_ptr<State> keep = state_;
        auto handlers = std::move(keep->handlers);
        keep->handlers.clear();
        for (auto& h : handlers) h(*keep);
    }

    void Attach(std::function<void(const State&)> handler) const {
        if (state_->status == Status::Pending) {
            state_->handlers.push_back(std::move(handler));
        } else {
            std::shared_ptr<State> keep = state_;
            handler(*keep);
        }
    }

    template <class Chained, class F>
    static void CallInto(Chained& chained, F& fn, const State& s) {
        if constexpr (std::is_void_v<T>)
            Invoke(chained, fn);
        else
            Invoke(chained, fn, *s.value);
    }

    // Runs fn and settles `chained` with what it yields; an exception is logged and rejects it.
    template <class Chained, class F, class... Args>
    static void Invoke(Chained& chained, F& fn, const Args&... args) {
        using R = std::invoke_result_t<F&, const Args&...>;
        using U = typename Chained::ValueType;
        try {
            if constexpr (std::is_void_v<R>) {
                static_assert(std::is_void_v<U>, "this handler must yield a value like the other one");
                fn(args...);
                chained.Resolve();
            } else if constexpr (promise_detail::Unwrap<std::decay_t<R>>::isPromise) {
                auto inner = fn(args...);
                if constexpr (std::is_void_v<U>) {
                    inner.Then([chained]() mutable { chained.Resolve(); },
                               [chained](const std::string& reason) mutable { chained.Reject(reason); });
                } else {
                    inner.Then([chained](const U& v) mutable { chained.Resolve(v); },
                               [chained](const std::string& reason) mutable { chained.Reject(reason); });
                }
            } else {
                static_assert(!std::is_void_v<U>, "this handler must yield nothing like the other one");
                chained.Resolve(U(fn(args...)));
            }
        } catch (const std::exception& e) {
            Log::Error(std::string("exception in promise handler: ") + e.what());
            chained.Reject(e.what());
        } catch (...) {
            Log::Error("unknown exception in promise handler");
            chained.Reject(std::string("unknown exception"));
        }
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
