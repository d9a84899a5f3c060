/*
 * Builds one JSON line per entry and hands it to a store shared by the whole process. The Set
 * overloads turn a value into JSON text for SetRaw, ToLine joins the pieces, and Write passes the
 * line to WriteLine, which feeds the open file, the in-memory capture and the per-kind counts. The
 * Journal functions share one state behind one mutex; a JournalEntry has no lock, so building one
 * is up to a single thread at a time.
 */
#include "engine/core/Journal.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Length of the well-formed UTF-8 sequence starting at s[i], 0 when it is not one (overlong forms,
// surrogates and code points past U+10FFFF included).
size_t Utf8Length(std::string_view s, size_t i) {
    // Reads past the end give 0, which is below every lower bound cont uses, so a sequence cut off
    // by the end of the string is rejected without a separate length check.
    auto at = [&](size_t k) -> unsigned { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
    auto cont = [&](size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) { return at(k) >= lo && at(k) <= hi; };
    unsigned c = at(0);
    // The narrowed second-byte ranges do the filtering: after E0 it starts at A0 and after F0 at
    // 90 (no overlong forms), after ED it stops at 9F (no surrogates), after F4 at 8F (nothing
    // past U+10FFFF). C3 A9 gives 2; C0 and C1 match no case and give 0.
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1) && cont(2) ? 3 : 0;
    if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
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
            // Only one byte is skipped, so decoding resumes at the next possible start: E2 82
            // followed by 'a' becomes two U+FFFD and then the 'a'.
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    out += '"';
    return out;
}

template <class N>
std::string Number(N value) {
    // 64 bytes hold a 64-bit integer (at most 20 characters) or the shortest form of a double, so
    // to_chars cannot run out of room.
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

struct JournalState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::string path;
    bool failed = false;  // a write to the current file failed; reported once
    std::vector<std::string> lines;
    // Kept apart from lines so that trimming the capture leaves the totals intact; std::less<>
    // lets find take a string_view without building a string.
    std::map<std::string, size_t, std::less<>> counts;
};

JournalState& State() {
    static JournalState state;
    return state;
}

constexpr size_t kMaxCapturedLines = 200000;

}  // namespace

JournalEntry::JournalEntry(std::string kind) : kind_(std::move(kind)) {}

JournalEntry& JournalEntry::SetRaw(std::string key, std::string json) {
    // ToLine writes the kind itself, so a field of that name would put the key in the object
    // twice.
    if (key == "kind") {
        Log::Warning("journal entry \"" + kind_ + "\": the field name \"kind\" is reserved; field dropped");
        return *this;
    }
    for (auto& field : fields_) {
        if (field.first == key) {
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
// Without this overload a string literal would pick bool, because pointer to bool is a standard
// conversion and beats one to a string class. A null pointer becomes JSON null.
JournalEntry& JournalEntry::Set(std::string key, const char* value) {
    return value ? SetRaw(std::move(key), Quote(value)) : SetNull(std::move(key));
}
JournalEntry& JournalEntry::Set(std::string key, std::int64_t value) { return SetRaw(std::move(key), Number(value)); }
JournalEntry& JournalEntry::Set(std::string key, std::uint64_t value) { return SetRaw(std::move(key), Number(value)); }
JournalEntry& JournalEntry::Set(std::string key, double value) {
    if (!std::isfinite(value)) return SetRaw(std::move(key), "null");
    // "3.0", not "3": readers keep it a double, and -0.0 keeps its sign.
    std::string text = Number(value);
    // 1e300 comes out as 1e+300, which already reads as a double, so an exponent counts as much as
    // a point.
    if (text.find_first_of(".e") == std::string::npos) text += ".0";
    return SetRaw(std::move(key), std::move(text));
}
JournalEntry& JournalEntry::Set(std::string key, bool value) {
    return SetRaw(std::move(key), value ? "true" : "false");
}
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
JournalEntry& JournalEntry::SetNull(std::string key) { return SetRaw(std::move(key), "null"); }

std::string JournalEntry::ToLine() const {
    std::string line = "{\"kind\":" + Quote(kind_);
    for (const auto& [key, json] : fields_) {
        line += ',';
        line += Quote(key);
        line += ':';
        line += json;
    }
    line += '}';
    return line;
}

void JournalEntry::Write() const { Journal::WriteLine(kind_, ToLine()); }

void Journal::WriteLine(std::string_view kind, std::string line) {
    std::string failure;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (s.file && !s.failed) {
            bool ok = std::fwrite(line.data(), 1, line.size(), s.file) == line.size() && std::fputc('\n', s.file) != EOF &&
                      std::fflush(s.file) == 0;
            if (!ok) {
                // From here the file is left alone until Open resets the flag, so a full disk
                // gives one error, not one per line; capture and counts carry on.
                s.failed = true;
                failure = "cannot write journal file " + s.path + ": " + std::strerror(errno);
            }
        }
        // Erasing from the front shifts the rest, so half goes at once: at 200,000 lines the
        // oldest 100,000 are dropped, and the shift is paid once per 100,000 lines.
        if (s.lines.size() >= kMaxCapturedLines)
            s.lines.erase(s.lines.begin(), s.lines.begin() + kMaxCapturedLines / 2);
        s.lines.push_back(std::move(line));
        auto it = s.counts.find(kind);
        if (it == s.counts.end()) it = s.counts.emplace(std::string(kind), 0).first;
        ++it->second;
    }
    // Outside the lock: the log may itself feed the journal.
    if (!failure.empty()) Log::Error(failure);
}

bool Journal::Open(const std::filesystem::path& file, std::string* error) {
    std::FILE* f = std::fopen(file.c_str(), "we");  // 'e': children started by tests do not inherit it
    if (!f) {
        if (error) *error = "cannot open journal file " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    std::FILE* old = nullptr;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        old = s.file;
        s.file = f;
        s.path = file.string();
        s.failed = false;
    }
    // Writers touch the file only under the lock, so once the pointer is swapped none can still be
    // using the old one, and closing it need not hold them up.
    if (old) std::fclose(old);
    return true;
}

void Journal::Close() {
    std::FILE* old = nullptr;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        old = s.file;
        s.file = nullptr;
        s.path.clear();
    }
    if (old) std::fclose(old);
}

bool Journal::IsOpen() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.file != nullptr;
}

std::vector<std::string> Journal::Lines() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.lines;
}

void Journal::Clear() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
    s.counts.clear();
}

size_t Journal::Count(std::string_view kind) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.counts.find(kind);
    return it == s.counts.end() ? 0 : it->second;
}

}  // namespace engine
