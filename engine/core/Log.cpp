/*
 * Every message goes through Log::Write, which adds it to a bounded in-memory capture, echoes it
 * to stderr if enabled and then calls the sink. All of this state sits behind one mutex, and the
 * query functions read the same capture.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogLine> lines;
    std::function<void(const LogLine&)> sink;
    bool echo = false;
};

LogState& State() {
    static LogState state;
    return state;
}

// Keeps the capture bounded in long runs (the soak test plays thousands of levels).
constexpr size_t kMaxCapturedLines = 200000;

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    std::function<void(const LogLine&)> sink;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (s.lines.size() >= kMaxCapturedLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxCapturedLines / 2);
        s.lines.push_back(line);
        if (s.echo) std::fprintf(stderr, "[%s] %s\n", ToString(level), line.text.c_str());
        // Copied so the call can happen after the lock is released: a sink may then use Lines or
        // SetSink without deadlocking. A sink being replaced on another thread can still receive
        // this one line.
        sink = s.sink;
    }
    if (sink) sink(line);
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::SetEcho(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Log::SetSink(std::function<void(const LogLine&)> sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

std::vector<LogLine> Log::Lines() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.lines;
}

void Log::Clear() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

bool Log::Contains(std::string_view fragment) { return Count(fragment) > 0; }

// Searches the lines still held, so ones dropped by trimming no longer count. An empty fragment
// matches every line.
size_t Log::Count(std::string_view fragment) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    size_t n = 0;
    for (const auto& l : s.lines)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
