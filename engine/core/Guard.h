#pragma once
// Runs a callback, catching whatever escapes it: the exception is logged with its message and ends only
// that callback. Returns false when the callback threw.

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

template <class F>
bool Guard(std::string_view what, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("exception in ") + std::string(what) + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("unknown exception in ") + std::string(what));
    }
    return false;
}

}  // namespace engine
