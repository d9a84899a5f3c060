#pragma once
// Runs a callback, catching whatever escapes it: the exception is logged with its message and ends only
// that callback. Returns false when the callback threw.

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

// The message of a caught exception, or "unknown exception" for anything not derived from std::exception.
inline std::string ExceptionMessage(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        return ex.what();
    } catch (...) {
        return "unknown exception";
    }
}

// The label is a function, called only when something was thrown: most labels are built strings, and
// the callbacks almost never throw.
template <class L, class F>
    requires std::is_invocable_r_v<std::string, L&>
bool Guard(L&& label, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("exception in ") + std::string(label()) + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("unknown exception in ") + std::string(label()));
    }
    return false;
}

template <class F>
bool Guard(std::string_view what, F&& f) {
    return Guard([what] { return std::string(what); }, std::forward<F>(f));
}

}  // namespace engine
