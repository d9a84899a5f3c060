#pragma once
// The run journal (`--journal FILE`): every scene load, analytics event and service call as one JSON
// object per line, so tests and tools can follow a run. Thread-safe. Every line ends with the game time
// and the frame number at which it was written (set by the world at the start of each frame; 0 before
// the first). Lines reach the file whole and in the order written; the world flushes them at the end
// of every frame, so a kill loses at most that frame's lines.
//
//   JournalEntry("scene").Set("index", 2).Set("name", "Level").Write();
//   -> {"kind":"scene","index":2,"name":"Level","time":1.25,"frame":188}
//
// Strings are written byte for byte (UTF-8 stays UTF-8; only quotes, backslashes and control characters
// are escaped); a byte sequence that is not UTF-8 is replaced by U+FFFD so the line stays valid JSON.
// Doubles use the shortest form that reads back to the same value, with a '.' whatever the locale;
// NaN and infinities, which JSON lacks, are written as null.
//
// Every written line is also kept in memory (since the last Clear), whether or not a file is open; the
// capture keeps the newest 200,000 lines, Count stays exact.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class JournalEntry {
public:
    explicit JournalEntry(std::string kind);
    // Fields without a kind, to be set as one field's object value:
    //   JournalEntry("analytics").Set("params", JournalEntry::Object().Set("value", 0.0125))
    static JournalEntry Object();

    // Fields come out in the order first set; setting a key again replaces its value in place.
    // "kind", "time" and "frame" are the line's own and cannot be set as fields.
    JournalEntry& Set(std::string key, std::string value);
    JournalEntry& Set(std::string key, std::string_view value);
    JournalEntry& Set(std::string key, const char* value);
    JournalEntry& Set(std::string key, std::int64_t value);
    JournalEntry& Set(std::string key, std::uint64_t value);
    // Any other integer (int, size_t...), which would otherwise be ambiguous between the overloads.
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
    JournalEntry& Set(std::string key, I value) {
        if constexpr (std::is_signed_v<I>)
            return Set(std::move(key), static_cast<std::int64_t>(value));
        else
            return Set(std::move(key), static_cast<std::uint64_t>(value));
    }
    JournalEntry& Set(std::string key, double value);
    JournalEntry& Set(std::string key, bool value);
    JournalEntry& Set(std::string key, std::vector<std::pair<std::string, std::string>> object);  // ordered as given
    JournalEntry& Set(std::string key, const JournalEntry& object);  // its fields, its kind left out
    JournalEntry& SetNull(std::string key);

    // The line as it will be written (no newline), without the time and frame that Write adds.
    std::string ToLine() const;
    void Write() const;

private:
    JournalEntry& SetRaw(std::string key, std::string json);
    std::string FieldsJson(std::string line) const;

    std::string kind_;
    bool isObject_ = false;
    std::vector<std::pair<std::string, std::string>> fields_;  // key, value already in JSON form
};

class Journal {
public:
    // Starts writing to `file`, truncating it. On failure returns false with a one-line message naming
    // the file, and the journal keeps whatever file it had.
    static bool Open(const std::filesystem::path& file, std::string* error);
    // Writes out what is buffered, then stops writing.
    static void Close();
    static bool IsOpen();
    // The moment that lines written from now on carry.
    static void SetClock(double gameTime, std::uint64_t frame);
    // Writes the buffered lines to the file.
    static void Flush();

    static std::vector<std::string> Lines();
    static void Clear();
    static size_t Count(std::string_view kind);  // entries of that kind written since Clear

    // Writes a prepared line, one JSON object (JournalEntry::Write uses it); the time and frame are added.
    static void WriteLine(std::string_view kind, std::string line);
};

}  // namespace engine
