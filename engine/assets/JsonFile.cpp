/*
 * Reads a file as text, parses that text as JSON, or hands out a shared parsed document, each step
 * building on the one before. Failure comes back as false or null with the error text filled in.
 * LoadJsonFile adds a cache for the whole process; its mutex is held for lookups and stores but
 * not while parsing, so two threads may parse the same file and the later store wins.
 */
#include "engine/assets/JsonFile.h"

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace engine {

std::string JsonErrorMessage(const char* what) {
    std::string text = what;
    if (!text.empty() && text[0] == '[') {
        if (size_t end = text.find("] "); end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

bool ReadFileText(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot open the file";
        return false;
    }
    std::ostringstream ss;
    // An empty file inserts nothing and still returns true with an empty text; the JSON parser is
    // what then rejects it.
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
    std::string text;
    if (!ReadFileText(file, text, error)) return false;
    try {
        // Assigned only after parsing succeeds, so a failure leaves `out` as it was.
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number too large for a double (1e400) is the library's out-of-range error.
        error = file.string() + ": not valid JSON (" + JsonErrorMessage(e.what()) + ")";
        return false;
    }
    return true;
}

std::shared_ptr<const nlohmann::json> LoadJsonFile(const std::filesystem::path& file, std::string& error) {
    struct Entry {
        std::filesystem::file_time_type modified;
        std::uintmax_t size = 0;
        std::shared_ptr<const nlohmann::json> doc;
    };
    static std::mutex mutex;
    static std::map<std::string, Entry> cache;

    std::error_code ec;
    // Taken before the read: if the file changes in between, the entry holds the old stamp and the
    // next call parses again.
    const auto modified = std::filesystem::last_write_time(file, ec);
    const auto size = ec ? 0 : std::filesystem::file_size(file, ec);
    const std::string key = file.lexically_normal().string();
    // A file that cannot be examined bypasses the cache.
    if (!ec) {
        std::lock_guard lock(mutex);
        auto it = cache.find(key);
        if (it != cache.end() && it->second.modified == modified && it->second.size == size) return it->second.doc;
    }
    auto doc = std::make_shared<nlohmann::json>();
    if (!ReadJsonFile(file, *doc, error)) return nullptr;
    if (!ec) {
        std::lock_guard lock(mutex);
        cache[key] = Entry{modified, size, doc};
    }
    return doc;
}

}  // namespace engine
