#pragma once
// The diagnostic log: info, warning and error lines, thread-safe. Texts are kept byte for byte (UTF-8).
// Tests capture it; the program mirrors it to stderr when asked.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Where lines go besides the capture: stderr when enabled (the program's --verbose). On stderr the
    // texts' <color=...> tags become the terminal's colours, or are left out when stderr is no colour
    // terminal (a file, a pipe, NO_COLOR); the capture and the sink keep the texts as they are.
    static void SetEcho(bool echo);
    // A text as the echo writes it.
    static std::string ForTerminal(std::string_view text, bool colours);
    // An extra sink (the journal, a frontend overlay); empty function removes it.
    static void SetSink(std::function<void(const LogLine&)> sink);

    // Capture for tests: every line since the last Clear.
    static std::vector<LogLine> Lines();
    static void Clear();
    static bool Contains(std::string_view fragment);
    static size_t Count(std::string_view fragment);
};

const char* ToString(LogLevel level);

// Installs a clean capture for the lifetime of a test.
class LogCapture {
public:
    LogCapture() { Log::Clear(); }
    ~LogCapture() { Log::Clear(); }
    std::vector<LogLine> Lines() const { return Log::Lines(); }
    bool Contains(std::string_view fragment) const { return Log::Contains(fragment); }
    size_t Count(std::string_view fragment) const { return Log::Count(fragment); }
};

}  // namespace engine
