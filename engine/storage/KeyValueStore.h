#pragma once
// The player's saved values: integers under string keys in an SQLite database (WAL, synchronous NORMAL).
// Every write is committed before it returns, so a crash or a kill of the game loses nothing that was
// written. Keys are any UTF-8 text, kept byte for byte and always bound as parameters, never spliced
// into SQL. A file that is not a usable store is reported and left exactly as it is: saved progress is
// never overwritten or deleted to make room for a fresh store.
//
// Thread-safe (one connection behind a mutex), though the game only uses it from the main thread.

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    // Opens the store, creating the file and its parent directories when missing. On a file that is not
    // a usable store (garbage, truncated or damaged, another program's database, a directory,
    // unreadable) returns nullptr and puts a one-line message naming the file into *error.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& file, std::string* error);
    // A private store that lives as long as the object (tests).
    static std::unique_ptr<KeyValueStore> OpenInMemory();

    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A missing key gives the default and stores nothing. A stored value that is not a 32-bit integer
    // (the file was edited by hand) also gives the default, with a warning naming the key.
    int GetInt(std::string_view key, int defaultValue) const;
    // Committed before it returns. A write that fails (disk full, read-only file) logs an error and the
    // game goes on.
    void SetInt(std::string_view key, int value);
    // Called once, at the first write that fails, with a one-line message naming the file and SQLite's
    // reason, so that the program can tell the player that progress is not being kept. It runs inside the
    // failed call and must not use the store.
    void OnFirstWriteFailure(std::function<void(const std::string&)> handler) { firstWriteFailure_ = std::move(handler); }
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    // Every readable entry, sorted by key bytes (diagnostics, tests). Entries whose value is not a
    // 32-bit integer are left out with a warning.
    std::vector<std::pair<std::string, int>> All() const;

    const std::filesystem::path& File() const { return file_; }

private:
    KeyValueStore(sqlite3* db, std::filesystem::path file);
    bool Prepare(std::string* error);
    void ReportWriteFailure(std::string_view what, std::string_view key);
    void LogReadFailure(std::string_view key) const;

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;  // empty for an in-memory store
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
    std::function<void(const std::string&)> firstWriteFailure_;
    bool writeFailed_ = false;
    mutable std::mutex mutex_;
};

}  // namespace engine
