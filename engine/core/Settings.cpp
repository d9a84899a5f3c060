/*
 * Turns JSON text into a tree in which dotted names are expanded into nested objects, then answers
 * lookups by walking that tree along a dotted path. Load and FromText both go through Parse, which
 * has Unfold build the tree; the finished Data is then shared as const between copies of the
 * Settings. Getters without a fallback use Find and report a miss as nullopt, while those with one
 * pass that result to OrFallback, which logs the first miss of a key. The set of reported keys is
 * the only state that changes after loading, so only it needs the mutex.
 */
#include "engine/core/Settings.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

using nlohmann::json;

struct Settings::Data {
    // Stays an object even when empty, and no member name in it contains a dot, which lets Find
    // split a path at every dot.
    json root = json::object();
    std::string source;
    // Which keys have already been reported, so a setting read every frame warns once.
    mutable std::mutex mutex;
    // Mutable because the getters reach it through a pointer to const Data.
    mutable std::set<std::string, std::less<>> reported;
};

namespace {

// Takes one part per turn: "ads.appKey" gives "ads" from offset 0, then "appKey" from 4. An empty
// part, as in "ads." or "ads..x", or a step into anything but an object yields null, so array
// items cannot be reached. The result points into the tree and must not outlive it.
const json* Find(const json& root, std::string_view path) {
    if (path.empty()) return nullptr;
    const json* node = &root;
    size_t start = 0;
    while (true) {
        size_t dot = path.find('.', start);
        std::string_view part = path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (part.empty() || !node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string_view::npos) return node;
        start = dot + 1;
    }
}

// Only the position: nlohmann's own message quotes the text it choked on, which may be a secret.
std::string Position(std::string_view text, size_t byte) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Deeper than any setting goes; it bounds the walks below, which recurse once per level.
constexpr int kMaxSettingDepth = 32;

// Moves the members of `from` into `into`, a member named with dots ("ironSource.appKey") going to
// its nested place; false with the reason when a name is malformed, nests too deep or a setting is
// given twice. `depth` counts the parts of `prefix`.
bool Unfold(json& from, json& into, const std::string& prefix, int depth, std::string* why) {
    for (auto& [key, value] : from.items()) {
        json* place = &into;
        std::string path = prefix;
        int level = depth;
        size_t start = 0;
        while (true) {
            // Counted per name part, so a long dotted name is bounded just like real nesting: the
            // 33rd level fails before its member is created.
            if (++level > kMaxSettingDepth) {
                *why = "nests settings deeper than " + std::to_string(kMaxSettingDepth) + " levels";
                return false;
            }
            const size_t dot = key.find('.', start);
            const std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            path += (path.empty() ? "" : ".") + part;
            if (part.empty()) {
                *why = "has a malformed setting name \"" + prefix + (prefix.empty() ? "" : ".") + key + "\"";
                return false;
            }
            const bool last = dot == std::string::npos;
            // Indexing inserts a missing member as null, and the tests below take a null place as
            // free.
            json& next = (*place)[part];
            if (!last || value.is_object()) {
                // An existing object is reused, which merges both spellings: {"ads": {"x": 1},
                // "ads.y": 2} ends as one "ads" with x and y. With {"ads": 1, "ads.y": 2} the
                // place holds a number, so the file is refused.
                if (next.is_null()) next = json::object();
                if (!next.is_object()) {
                    *why = "gives the setting \"" + path + "\" twice";
                    return false;
                }
                if (last) {
                    // Objects are never moved over whole, because their own member names may
                    // contain dots and need the same splitting.
                    if (!Unfold(value, next, path, level, why)) return false;
                    break;
                }
            } else {
                if (!next.is_null()) {
                    *why = "gives the setting \"" + path + "\" twice";
                    return false;
                }
                next = std::move(value);
                break;
            }
            place = &next;
            start = dot + 1;
        }
    }
    return true;
}

// Parses a settings document; on failure says why without quoting any of it.
bool Parse(std::string_view text, json* out, std::string* why) {
    json parsed;
    try {
        parsed = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        *why = "is not valid JSON (" + Position(text, e.byte) + ")";
        return false;
    } catch (const json::exception&) {
        *why = "is not valid JSON";
        return false;
    }
    if (!parsed.is_object()) {
        *why = "must hold a JSON object";
        return false;
    }
    *out = json::object();
    // Unfold moves values out of the parsed tree, which is discarded here. On failure *out may
    // hold some of the settings, so callers must drop it, as Load and FromText do.
    return Unfold(parsed, *out, "", 0, why);
}

void CollectNames(const json& node, const std::string& prefix, std::vector<std::string>& names) {
    for (const auto& [key, value] : node.items()) {
        std::string path = prefix.empty() ? key : prefix + "." + key;
        // An empty object has no members to list, so it is named itself: {"ads": {}} gives "ads".
        if (value.is_object() && !value.empty()) CollectNames(value, path, names);
        else names.push_back(std::move(path));
    }
}

}  // namespace

// Even empty settings own a Data, so the getters dereference data_ without a null check.
Settings::Settings() : data_(std::make_shared<Data>()) {}

Settings::Settings(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

std::optional<Settings> Settings::Load(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Settings> {
        if (error) *error = "settings file " + file.string() + " " + why;
        return std::nullopt;
    };
    // With an error code these checks do not throw; a path that cannot be examined counts as not
    // existing.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return fail("does not exist");
    // Some platforms open a directory as a stream and fail only on reading, so it is refused
    // beforehand with a clearer reason.
    if (std::filesystem::is_directory(file, ec)) return fail("is a directory");
    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be read");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return fail("cannot be read");

    auto data = std::make_shared<Data>();
    data->source = file.string();
    std::string why;
    if (!Parse(text, &data->root, &why)) return fail(why);
    // Data is filled completely before it becomes const and shared, so reading the tree needs no
    // lock.
    return Settings(std::move(data));
}

Settings Settings::FromText(std::string_view text, std::string* error) {
    auto data = std::make_shared<Data>();
    std::string why;
    if (!Parse(text, &data->root, &why)) {
        if (error) *error = "settings text " + why;
        return Settings();
    }
    if (error) error->clear();
    return Settings(std::move(data));
}

const std::string& Settings::Source() const { return data_->source; }

std::vector<std::string> Settings::Names() const {
    std::vector<std::string> names;
    CollectNames(data_->root, "", names);
    return names;
}

bool Settings::Has(std::string_view path) const { return Find(data_->root, path) != nullptr; }

std::optional<std::string> Settings::GetString(std::string_view path) const {
    const json* v = Find(data_->root, path);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

std::optional<double> Settings::GetNumber(std::string_view path) const {
    const json* v = Find(data_->root, path);
    if (!v || !v->is_number()) return std::nullopt;
    return v->get<double>();
}

std::optional<bool> Settings::GetBool(std::string_view path) const {
    const json* v = Find(data_->root, path);
    if (!v || !v->is_boolean()) return std::nullopt;
    return v->get<bool>();
}

std::optional<std::vector<std::string>> Settings::GetStringList(std::string_view path) const {
    const json* v = Find(data_->root, path);
    if (!v || !v->is_array()) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(v->size());
    for (const json& item : *v) {
        // One item of another type rejects the whole list instead of shortening it; an empty array
        // is a valid, empty list.
        if (!item.is_string()) return std::nullopt;
        out.push_back(item.get<std::string>());
    }
    return out;
}

namespace {

// The fallback getters' one message per key. Names the key and what was expected, never the value.
template <class T>
T OrFallback(const Settings::Data& data, std::string_view path, std::optional<T> value, T fallback,
             bool present, const char* expected) {
    if (value) return std::move(*value);
    {
        // The lock covers only the insertion and is released before logging. The key is recorded
        // without its expected type, so a second getter of another type that misses on it stays
        // silent.
        std::lock_guard lock(data.mutex);
        if (!data.reported.emplace(path).second) return fallback;
    }
    std::string where = data.source.empty() ? std::string() : " in " + data.source;
    if (present)
        Log::Warning("setting \"" + std::string(path) + "\"" + where + " is not " + expected + "; using the default");
    else
        Log::Info("setting \"" + std::string(path) + "\" is not set" + where + "; using the default");
    return fallback;
}

}  // namespace

// Has separates a wrong type from a missing key. With {"fps": "60"}, GetNumber("fps", 30) finds a
// string, warns once and returns 30; without "fps" it logs an info line instead.
std::string Settings::GetString(std::string_view path, std::string fallback) const {
    return OrFallback(*data_, path, GetString(path), std::move(fallback), Has(path), "a string");
}

double Settings::GetNumber(std::string_view path, double fallback) const {
    return OrFallback(*data_, path, GetNumber(path), fallback, Has(path), "a number");
}

bool Settings::GetBool(std::string_view path, bool fallback) const {
    return OrFallback(*data_, path, GetBool(path), fallback, Has(path), "true or false");
}

std::vector<std::string> Settings::GetStringList(std::string_view path, std::vector<std::string> fallback) const {
    return OrFallback(*data_, path, GetStringList(path), std::move(fallback), Has(path), "a list of strings");
}

}  // namespace engine
