/*
 * Keeps log lines in one process-wide, mutex-guarded state and passes each on to stderr and to an
 * optional sink. Info, Warning and Error go through Write, which captures the line, echoes it if
 * asked, then calls the sink. SetEcho decides once whether stderr gets colours, and ForTerminal
 * turns colour tags into escapes or strips them for that echo only. Lines, Contains and Count read
 * the same capture until Clear empties it.
 */
#include "engine/core/Log.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/TagColor.h"

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogLine> lines;
    std::function<void(const LogLine&)> sink;
    bool echo = false;
    bool echoColours = false;  // stderr is a terminal that takes colours
};

// Builds a 24-bit foreground escape from red in the top byte down; the low byte, alpha, is
// dropped. 0xff8000ff gives 255;128;0.
std::string Ansi(std::uint32_t rgba) {
    return "\x1b[38;2;" + std::to_string((rgba >> 24) & 0xff) + ";" + std::to_string((rgba >> 16) & 0xff) + ";" +
           std::to_string((rgba >> 8) & 0xff) + "m";
}

// Built on first use, so logging works even from another file's static initialiser.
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
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogLine line{level, std::string(text)};
    std::function<void(const LogLine&)> sink;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // Dropping the oldest half at once keeps the costly shift rare: at 200,000 lines it leaves
        // 100,000, then the new one is added.
        if (s.lines.size() >= kMaxCapturedLines) s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxCapturedLines / 2);
        s.lines.push_back(line);
        if (s.echo) std::fprintf(stderr, "[%s] %s\n", ToString(level), Log::ForTerminal(line.text, s.echoColours).c_str());
        sink = s.sink;
    }
    // Runs a copy after the lock is released, since a sink that calls back into Log would
    // otherwise deadlock on the mutex.
    if (sink) sink(line);
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::SetEcho(bool echo) {
    // NO_COLOR: the common way to ask a program for plain text.
    const char* noColor = std::getenv("NO_COLOR");
    const char* term = std::getenv("TERM");
    // An empty NO_COLOR counts as unset, and a missing TERM does not rule colours out.
    const bool colours = echo && ::isatty(STDERR_FILENO) && !(noColor && *noColor) && !(term && std::string_view(term) == "dumb");
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
    s.echoColours = colours;
}

std::string Log::ForTerminal(std::string_view text, bool colours) {
    static constexpr std::string_view kOpen = "<color=", kClose = "</color>", kReset = "\x1b[0m";
    std::string out;
    out.reserve(text.size());
    std::vector<std::string> open;  // the escape of every colour tag still open, innermost last
    bool coloured = false;
    size_t i = 0;
    while (i < text.size()) {
        if (text.substr(i, kOpen.size()) == kOpen) {
            // Stopping at '<' as well keeps an unfinished tag from swallowing the next one; such a
            // tag, or one with no colour, is copied as plain text.
            const size_t end = text.find_first_of("<>", i + kOpen.size());
            if (end != std::string_view::npos && text[end] == '>' && end > i + kOpen.size()) {
                std::uint32_t rgba = 0;
                // An unreadable colour keeps the one in force, so that its closing tag still pairs up.
                std::string escape = ParseTagColor(text.substr(i + kOpen.size(), end - i - kOpen.size()), &rgba) ? Ansi(rgba)
                                     : open.empty()                                                        ? std::string(kReset)
                                                                                                           : open.back();
                if (colours) out += escape;
                coloured = coloured || colours;
                open.push_back(std::move(escape));
                i = end + 1;
                continue;
            }
        } else if (text.substr(i, kClose.size()) == kClose && !open.empty()) {
            open.pop_back();
            // Terminals keep no stack of colours, so closing an inner tag writes the outer
            // colour's escape again.
            if (colours) out += open.empty() ? std::string(kReset) : open.back();
            i += kClose.size();
            continue;
        }
        out += text[i++];
    }
    // Keeps an unclosed tag from colouring whatever is printed next.
    if (coloured && !open.empty()) out += kReset;
    return out;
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

// Counts lines, not occurrences: a line holding the fragment twice adds one.
size_t Log::Count(std::string_view fragment) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    size_t n = 0;
    for (const auto& l : s.lines)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
