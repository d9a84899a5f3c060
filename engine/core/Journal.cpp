/*
 * Builds journal lines as JSON and keeps them in memory and, when a file is open, in that file. A
 * JournalEntry stores each field as finished JSON text; Write() joins the fields into a line, and
 * Journal::WriteLine stamps it with the clock last given to SetClock, so the clock must be set
 * before a frame's entries are written. Lines for the file wait in a buffer until Flush, Open,
 * Close or a full buffer writes them. The shared state sits behind one mutex, and failures are
 * logged only after it is released.
 */
#include "engine/core/Journal.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Length of the well-formed UTF-8 sequence starting at s[i], 0 when it is not one (overlong forms,
// surrogates and code points past U+10FFFF included).
size_t Utf8Length(std::string_view s, size_t i) {
    // Reads past the end give 0, which is no continuation byte, so a sequence cut off by the end
    // of the string is rejected without a separate length check.
    auto at = [&](size_t k) -> unsigned { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
    auto cont = [&](size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) { return at(k) >= lo && at(k) <= hi; };
    unsigned c = at(0);
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED, further down, one above
    // 0x9F would be a surrogate.
    if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1) && cont(2) ? 3 : 0;
    if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    // The same idea for four bytes: 0xF0 needs at least 0x90 to avoid an overlong form, and 0xF4
    // at most 0x8F to stay within U+10FFFF.
    if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
}

std::string Quote(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                default:
                    if (c < 0x20) {
                        char buf[8];
                        std::snprintf(buf, sizeof buf, "\\u%04x", c);
                        out += buf;
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
            continue;
        }
        if (size_t len = Utf8Length(s, i)) {
            out.append(s.substr(i, len));
            i += len;
        } else {
            // The replacement character U+FFFD stands in for one bad byte, and scanning resumes at
            // the next. The bytes E2 82 followed by 'A' give two replacements and then the 'A', so
            // no valid character after the damage is lost.
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    out += '"';
    return out;
}

template <class N>
std::string Number(N value) {
    // Ample for any 64-bit integer and for the shortest form of a double, so the conversion cannot
    // run out of room.
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

// A double in JSON: "3.0", not "3", so that readers keep it a double, and -0.0 keeps its sign; NaN and
// infinities, which JSON lacks, as null.
std::string DoubleJson(double value) {
    if (!std::isfinite(value)) return "null";
    std::string text = Number(value);
    // A text with an exponent, such as 1e+30, already reads as a double and stays as it is.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

struct JournalState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::string path;
    bool failed = false;  // a write to the current file failed; reported once
    std::string pending;  // lines of this frame not yet written to the file
    double time = 0.0;    // the game time and frame that lines are stamped with
    std::uint64_t frame = 0;
    // Captured whether or not a file is open. Trimming shortens this list but leaves the counts
    // alone.
    std::vector<std::string> lines;
    // std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, size_t, std::less<>> counts;
};

// Created on first use, so an entry written during static initialisation still finds a constructed
// state.
JournalState& State() {
    static JournalState state;
    return state;
}

constexpr size_t kMaxCapturedLines = 200000;
// A frame that journals more than this writes it out early (whole lines still).
constexpr size_t kMaxPendingBytes = 1 << 20;

}  // namespace

JournalEntry::JournalEntry(std::string kind) : kind_(std::move(kind)) {}

// An entry without a kind, meant as a nested value. The flag also frees the reserved names, since
// nothing else in a nested object writes them.
JournalEntry JournalEntry::Object() {
    JournalEntry object("");
    object.isObject_ = true;
    return object;
}

// `json` must already be valid JSON, because it goes into the line unchanged. Fields appear in the
// order they were first set.
JournalEntry& JournalEntry::SetRaw(std::string key, std::string json) {
    // ToLine() writes the kind and WriteLine() the time and frame, so a field of the same name
    // would put the key in the line twice.
    if (!isObject_ && (key == "kind" || key == "time" || key == "frame")) {
        Log::Warning("journal entry \"" + kind_ + "\": the field name \"" + key + "\" is reserved; field dropped");
        return *this;
    }
    for (auto& field : fields_) {
        if (field.first == key) {
            // Setting a key again replaces the value but keeps the field's place.
            field.second = std::move(json);
            return *this;
        }
    }
    fields_.emplace_back(std::move(key), std::move(json));
    return *this;
}

JournalEntry& JournalEntry::Set(std::string key, std::string value) { return SetRaw(std::move(key), Quote(value)); }
JournalEntry& JournalEntry::Set(std::string key, std::string_view value) {
    return SetRaw(std::move(key), Quote(value));
}
// A null pointer becomes JSON null. Without this overload a string literal would pick the bool
// one, as pointer to bool is a standard conversion and is preferred to building a string.
JournalEntry& JournalEntry::Set(std::string key, const char* value) {
    return value ? SetRaw(std::move(key), Quote(value)) : SetNull(std::move(key));
}
JournalEntry& JournalEntry::Set(std::string key, std::int64_t value) { return SetRaw(std::move(key), Number(value)); }
JournalEntry& JournalEntry::Set(std::string key, std::uint64_t value) { return SetRaw(std::move(key), Number(value)); }
JournalEntry& JournalEntry::Set(std::string key, double value) { return SetRaw(std::move(key), DoubleJson(value)); }
JournalEntry& JournalEntry::Set(std::string key, bool value) {
    return SetRaw(std::move(key), value ? "true" : "false");
}
// Pairs keep their order, and a repeated key is written each time.
JournalEntry& JournalEntry::Set(std::string key, std::vector<std::pair<std::string, std::string>> object) {
    std::string json = "{";
    for (size_t i = 0; i < object.size(); ++i) {
        if (i) json += ',';
        json += Quote(object[i].first);
        json += ':';
        json += Quote(object[i].second);
    }
    json += '}';
    return SetRaw(std::move(key), std::move(json));
}
// The nested object is turned into text now, so later changes to it do not reach this entry; its
// kind, if it has one, is left out.
JournalEntry& JournalEntry::Set(std::string key, const JournalEntry& object) {
    return SetRaw(std::move(key), object.FieldsJson("{"));
}
JournalEntry& JournalEntry::SetNull(std::string key) { return SetRaw(std::move(key), "null"); }

// `line` is what comes before the fields: "{" or the kind's opening.
std::string JournalEntry::FieldsJson(std::string line) const {
    // After a bare "{" the first field takes no comma; after the kind's opening it needs one. Kind
    // "sound" with clip "pop" gives {"kind":"sound","clip":"pop"}.
    bool first = line == "{";
    for (const auto& [key, json] : fields_) {
        if (!std::exchange(first, false)) line += ',';
        line += Quote(key);
        line += ':';
        line += json;
    }
    line += '}';
    return line;
}

std::string JournalEntry::ToLine() const { return FieldsJson(isObject_ ? "{" : "{\"kind\":" + Quote(kind_)); }

void JournalEntry::Write() const { Journal::WriteLine(kind_, ToLine()); }

namespace {

// Writes the buffered lines out; with the state's lock held. Returns the failure to report, if any.
std::string WritePending(JournalState& s) {
    // After a failure the lines are discarded instead of retried, so a full disk neither grows the
    // buffer nor repeats the error.
    if (!s.file || s.failed || s.pending.empty()) {
        s.pending.clear();
        return {};
    }
    // A short write counts as a failure, and the flush brings out errors that buffering would
    // otherwise hide.
    const bool ok = std::fwrite(s.pending.data(), 1, s.pending.size(), s.file) == s.pending.size() && std::fflush(s.file) == 0;
    s.pending.clear();
    if (ok) return {};
    s.failed = true;
    return "cannot write journal file " + s.path + ": " + std::strerror(errno);
}

void Report(const std::string& failure) {
    // Outside the lock: the log may itself feed the journal.
    if (!failure.empty()) Log::Error(failure);
}

}  // namespace

void Journal::WriteLine(std::string_view kind, std::string line) {
    std::string failure;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // The moment goes in as the last two fields, so every other field keeps its place.
        if (!line.empty() && line.back() == '}') {
            // The closing brace is reopened for the stamp: {"kind":"sound"} at time 1.5 in frame
            // 90 becomes {"kind":"sound","time":1.5,"frame":90}. A line that does not end in a
            // brace is stored as given.
            line.pop_back();
            line += ",\"time\":" + DoubleJson(s.time) + ",\"frame\":" + Number(s.frame) + "}";
        }
        if (s.file && !s.failed) {
            // Copied before the line is moved into the captured list below.
            s.pending += line;
            s.pending += '\n';
            if (s.pending.size() >= kMaxPendingBytes) failure = WritePending(s);
        }
        // At 200000 lines the older half goes in one step, so the cost of shifting the rest is
        // paid rarely and not on every line.
        if (s.lines.size() >= kMaxCapturedLines)
            s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxCapturedLines / 2);
        s.lines.push_back(std::move(line));
        auto it = s.counts.find(kind);
        if (it == s.counts.end()) it = s.counts.emplace(std::string(kind), 0).first;
        ++it->second;
    }
    Report(failure);
}

// Affects only lines written from now on; buffered ones already carry their stamp.
void Journal::SetClock(double gameTime, std::uint64_t frame) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.time = gameTime;
    s.frame = frame;
}

void Journal::Flush() {
    std::string failure;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        failure = WritePending(s);
    }
    Report(failure);
}

bool Journal::Open(const std::filesystem::path& file, std::string* error) {
    // Mode "w" empties an existing file. The new file is opened before the state is touched, so a
    // failed Open leaves the current journal running.
    std::FILE* f = std::fopen(file.c_str(), "we");  // 'e': children started by tests do not inherit it
    if (!f) {
        if (error) *error = "cannot open journal file " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    std::FILE* old = nullptr;
    std::string failure;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // The buffered lines belong to the previous file and must reach it before the switch.
        failure = WritePending(s);
        old = s.file;
        s.file = f;
        s.path = file.string();
        // A new file starts with a clean record, whatever happened to the one before.
        s.failed = false;
    }
    // No other thread can reach the old handle once the state has let go of it, so closing it
    // needs no lock.
    if (old) std::fclose(old);
    Report(failure);
    return true;
}

// Captured lines and counts survive; only the file is let go. Closing with no file open changes
// nothing.
void Journal::Close() {
    std::FILE* old = nullptr;
    std::string failure;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        failure = WritePending(s);
        old = s.file;
        s.file = nullptr;
        s.path.clear();
    }
    if (old) std::fclose(old);
    Report(failure);
}

bool Journal::IsOpen() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.file != nullptr;
}

// Returns a copy, since a reference would be read while other threads append.
std::vector<std::string> Journal::Lines() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.lines;
}

// Clears only what is held in memory; lines waiting for the file are still written.
void Journal::Clear() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
    s.counts.clear();
}

// Counts every line of the kind since the last Clear(), including those already trimmed from
// Lines(); an unknown kind gives 0.
size_t Journal::Count(std::string_view kind) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.counts.find(kind);
    return it == s.counts.end() ? 0 : it->second;
}

}  // namespace engine
