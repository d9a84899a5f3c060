#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Bumped when the layout changes; a file from a newer game is refused rather than misread.
constexpr int kSchemaVersion = 1;
// The SQL texts below spell this name out themselves, so they must change together with it.
constexpr const char* kTable = "saved_values";
// Long enough to ride out a second program peeking at the file, short enough not to freeze the game.
constexpr int kBusyTimeoutMs = 1000;

std::string Describe(const fs::path& file) { return file.empty() ? std::string("(in memory)") : file.string(); }

void SetError(std::string* error, std::string message) {
    if (error) *error = std::move(message);
}

// An empty string_view may carry a null pointer, which SQLite would bind as NULL rather than "".
int BindKey(sqlite3_stmt* stmt, std::string_view key) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's key need not outlive the call.
    // The length is passed because a string_view need not end in a zero byte.
    return sqlite3_bind_text(stmt, 1, key.empty() ? "" : key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Leaves a cached statement ready for the next call whichever way this one ends.
struct StatementReset {
    sqlite3_stmt* stmt;
    // Without the reset, a SELECT left on its first row would keep its read transaction open.
    // Callers declare this after the lock, so it runs before the mutex is released, and after any
    // failure message has been read.
    ~StatementReset() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// Runs the statements in turn and stops at the first failure, so a transaction begun in the text
// can be left open for the caller to roll back.
bool Exec(sqlite3* db, const char* sql, std::string* message) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        if (message) *message = err ? err : sqlite3_errstr(rc);
        // SQLite allocated the message, so SQLite must free it; null is accepted.
        sqlite3_free(err);
        return false;
    }
    return true;
}

// Runs a query, handing each row to `row`; false (with SQLite's message) when it fails.
template <class F>
bool Query(sqlite3* db, const char* sql, std::string* message, F&& row) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    // Read before the finalize below, which may change the connection's last error. Rows handed
    // over before a failure are not taken back.
    if (rc != SQLITE_OK && message) *message = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return rc == SQLITE_OK;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    // The text is fetched before its byte count, so the count describes the UTF-8 form. Using the
    // count also keeps zero bytes inside the text; NULL becomes an empty string.
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

// Reads only. Decides whether an existing database is ours, empty (ours to set up) or something else.
// Returns false with a reason when it must not be touched.
bool InspectSnapshot(sqlite3* db, bool* needsTable, std::string* reason) {
    std::string message;
    bool hasTable = false;
    bool hasOtherObjects = false;
    if (!Query(db, "SELECT type, name FROM sqlite_schema", &message, [&](sqlite3_stmt* s) {
            std::string name = ColumnText(s, 1);
            if (name == kTable) hasTable = true;
            else if (name.rfind("sqlite_", 0) != 0) hasOtherObjects = true;
        })) {
        *reason = "is not a usable database (" + message + ")";
        return false;
    }
    std::string check;
    if (!Query(db, "PRAGMA quick_check(1)", &message, [&](sqlite3_stmt* s) { check = ColumnText(s, 0); })) {
        *reason = "is damaged (" + message + ")";
        return false;
    }
    if (check != "ok") {
        *reason = "is damaged (integrity check failed)";
        return false;
    }
    int version = 0;
    Query(db, "PRAGMA user_version", nullptr, [&](sqlite3_stmt* s) { version = sqlite3_column_int(s, 0); });
    if (!hasTable) {
        if (hasOtherObjects || version != 0) {
            *reason = "holds another program's data, not saved values";
            return false;
        }
        *needsTable = true;  // a blank database (an empty file): nothing in it to lose
        return true;
    }
    if (version > kSchemaVersion) {
        *reason = "was written by a newer version of the game";
        return false;
    }
    bool keyColumn = false, valueColumn = false, extraColumn = false;
    Query(db, "PRAGMA table_info(saved_values)", nullptr, [&](sqlite3_stmt* s) {
        std::string name = ColumnText(s, 1);
        int pk = sqlite3_column_int(s, 5);
        if (name == "key" && pk == 1) keyColumn = true;
        else if (name == "value" && pk == 0) valueColumn = true;
        else extraColumn = true;
    });
    if (!keyColumn || !valueColumn || extraColumn) {
        *reason = "has an unexpected layout for saved values";
        return false;
    }
    *needsTable = false;
    return true;
}

// The schema and the version are read from one snapshot: a second copy of the game setting up a new
// store at the same moment is seen either before or after its set-up, never half-way.
bool InspectExisting(sqlite3* db, bool* needsTable, std::string* reason) {
    std::string message;
    if (!Exec(db, "BEGIN", &message)) {
        *reason = "is not a usable database (" + message + ")";
        return false;
    }
    const bool usable = InspectSnapshot(db, needsTable, reason);
    Exec(db, "COMMIT", nullptr);
    return usable;
}

// The table and the version number are committed together, so no file is left with only one of
// them. BEGIN IMMEDIATE takes the write lock at the start. The version is written as a literal and
// must match kSchemaVersion.
bool CreateTable(sqlite3* db, std::string* message) {
    return Exec(db,
                "BEGIN IMMEDIATE;"
                "CREATE TABLE IF NOT EXISTS saved_values (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
                "WITHOUT ROWID;"
                "PRAGMA user_version = 1;"
                "COMMIT;",
                message);
}

// Applied before the first query, so that even the inspection of an unknown file runs under these
// limits. Extended codes refine errors only; SQLITE_OK, SQLITE_ROW and SQLITE_DONE compare as
// before.
void LockDown(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Keeps views, triggers and the like stored in the file from calling functions or virtual
    // tables not marked harmless.
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // A locked database is retried for up to this long before a call fails, and a store method
    // holds its mutex meanwhile.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
}

// Why SQLite could open a file only for reading, for the player: a store that refuses writes would
// lose every level played from here on.
std::string WhyReadOnly(const fs::path& file) {
    if (::access(file.c_str(), W_OK) != 0) return std::string("writing to it is refused: ") + std::strerror(errno);
    unsigned char header[20] = {};
    if (FILE* f = std::fopen(file.c_str(), "rb")) {
        const size_t n = std::fread(header, 1, sizeof header, f);
        std::fclose(f);
        if (n == sizeof header && header[18] > 2)
            return "its header marks it read-only (file format write version " + std::to_string(header[18]) + ")";
    }
    return "SQLite can open it only for reading";
}

// The folder a store lives in must take new files (the store and its write-ahead log).
bool FolderWritable(const fs::path& file, std::string* why) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (::access(folder.c_str(), W_OK | X_OK) == 0) return true;
    *why = "the data directory " + folder.string() + " is not writable (" + std::strerror(errno) + ")";
    return false;
}

// Opens an existing file read-only and decides whether it is a store we may use. Nothing is written: no
// checkpoint of a leftover write-ahead log, so a refused file is truly left as it was.
bool InspectFile(const fs::path& file, bool* needsTable, std::string* reason) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr);
    bool usable = false;
    if (rc != SQLITE_OK) {
        *reason = std::string("cannot be opened (") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + ")";
    } else {
        LockDown(db);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        usable = InspectExisting(db, needsTable, reason);
    }
    sqlite3_close_v2(db);
    return usable;
}

}  // namespace

KeyValueStore::KeyValueStore(sqlite3* db, fs::path file) : db_(db), file_(std::move(file)) {}

// Statements go before the connection they belong to. Finalizing null does nothing, so a store
// whose Prepare stopped halfway can be destroyed as well.
KeyValueStore::~KeyValueStore() {
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(all_);
    sqlite3_close_v2(db_);
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const fs::path& file, std::string* error) {
    const std::string name = Describe(file);
    if (file.empty()) {
        SetError(error, "saved data file name is empty");
        return nullptr;
    }
    std::error_code ec;
    fs::file_status status = fs::status(file, ec);
    if (ec && ec != std::errc::no_such_file_or_directory) {
        SetError(error, "cannot read saved data file " + name + ": " + ec.message());
        return nullptr;
    }
    const bool exists = fs::exists(status);
    if (exists && !fs::is_regular_file(status)) {
        SetError(error, "saved data file " + name + " is not a regular file");
        return nullptr;
    }
    if (!exists && file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            SetError(error, "cannot create the folder for saved data file " + name + ": " + ec.message());
            return nullptr;
        }
    }

    // Look before touching anything: switching the journal mode or creating the table would write to a
    // file that may hold someone's progress in a form we cannot read.
    bool needsTable = true;
    std::string reason;
    if (exists && !InspectFile(file, &needsTable, &reason)) {
        // Reading a store in write-ahead mode needs its index file beside it: a folder that refuses new
        // files shows up here as "readonly" or "unable to open".
        if (reason.find("readonly") != std::string::npos || reason.find("unable to open") != std::string::npos)
            FolderWritable(file, &reason);
        SetError(error, "saved data file " + name + " " + reason + "; it was left untouched");
        return nullptr;
    }

    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (exists ? 0 : SQLITE_OPEN_CREATE);
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = std::string(": ") + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        if (std::string folder; !FolderWritable(file, &folder)) why = ": " + folder;
        SetError(error, "cannot open saved data file " + name + why);
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, file));
    LockDown(db);
    // SQLite falls back to reading only when it cannot write (permissions, an immutable file, a header
    // that forbids writing); it knows once it has read the header.
    Query(db, "PRAGMA user_version", nullptr, [](sqlite3_stmt*) {});
    if (sqlite3_db_readonly(db, "main") == 1) {
        SetError(error, "saved data file " + name + " cannot be written (" + WhyReadOnly(file) +
                            "), so progress could not be kept; it was left untouched");
        return nullptr;
    }

    std::string message;
    std::string mode;
    if (!Query(db, "PRAGMA journal_mode = WAL", &message, [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); }) ||
        mode != "wal") {
        // Still readable; writes will report their own failures.
        Log::Warning("saved data file " + name + " could not switch to write-ahead logging" +
                     (message.empty() ? std::string() : ": " + message));
    }
    Exec(db, "PRAGMA synchronous = NORMAL", nullptr);
    if (needsTable && !CreateTable(db, &message)) {
        Exec(db, "ROLLBACK", nullptr);
        SetError(error, "cannot set up saved data file " + name + ": " + message);
        return nullptr;
    }
    if (!store->Prepare(&message)) {
        SetError(error, "cannot use saved data file " + name + ": " + message);
        return nullptr;
    }
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenInMemory() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    // The empty path marks the store as in memory for Describe. The data lasts only as long as
    // this connection.
    std::unique_ptr<KeyValueStore> store(new KeyValueStore(db, {}));
    LockDown(db);
    std::string message;
    if (!CreateTable(db, &message) || !store->Prepare(&message)) {
        Log::Error("cannot set up an in-memory store: " + message);
        return nullptr;
    }
    return store;
}

// Needs the table to exist, since SQLite resolves names while preparing. The insert turns into an
// update when the key is present, so SetInt needs no lookup first.
bool KeyValueStore::Prepare(std::string* error) {
    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } const statements[] = {
        {&get_, "SELECT value FROM saved_values WHERE key = ?1"},
        {&set_, "INSERT INTO saved_values (key, value) VALUES (?1, ?2) "
                "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&delete_, "DELETE FROM saved_values WHERE key = ?1"},
        {&all_, "SELECT key, value FROM saved_values ORDER BY key"},
    };
    for (const auto& s : statements) {
        // The persistent flag tells SQLite that the statement will be kept and reused for a long
        // time.
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
            if (error) *error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

void KeyValueStore::ReportWriteFailure(std::string_view what, std::string_view key) {
    const std::string why = sqlite3_errmsg(db_);
    Log::Error("could not " + std::string(what) + " saved value \"" + std::string(key) + "\" in " + Describe(file_) +
               ": " + why);
    if (writeFailed_) return;
    writeFailed_ = true;
    if (firstWriteFailure_) firstWriteFailure_("cannot write saved data file " + Describe(file_) + ": " + why);
}

void KeyValueStore::LogReadFailure(std::string_view key) const {
    Log::Error("could not read saved value \"" + std::string(key) + "\" from " + Describe(file_) + ": " +
               sqlite3_errmsg(db_));
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    StatementReset reset{get_};
    BindKey(get_, key);
    int rc = sqlite3_step(get_);
    // No row means the key was never saved or was deleted, which is ordinary and not logged.
    if (rc == SQLITE_DONE) return defaultValue;
    if (rc != SQLITE_ROW) {
        LogReadFailure(key);
        return defaultValue;
    }
    // SQLite lets a column hold other types than declared, and integers of 64 bits. A stored
    // 3000000000 exceeds INT_MAX (2147483647), so it takes the default with a warning instead of
    // being cut down.
    if (sqlite3_column_type(get_, 0) == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(get_, 0);
        if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    }
    Log::Warning("saved value \"" + std::string(key) + "\" in " + Describe(file_) +
                 " is not an integer; using the default");
    return defaultValue;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    StatementReset reset{set_};
    BindKey(set_, key);
    sqlite3_bind_int(set_, 2, value);
    if (sqlite3_step(set_) != SQLITE_DONE) ReportWriteFailure("save", key);
}

// Shares the statement of GetInt but looks only for a row, so it is also true for a value GetInt
// would reject. A failed read counts as absent.
bool KeyValueStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    StatementReset reset{get_};
    BindKey(get_, key);
    int rc = sqlite3_step(get_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogReadFailure(key);
    return rc == SQLITE_ROW;
}

void KeyValueStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    StatementReset reset{delete_};
    BindKey(delete_, key);
    if (sqlite3_step(delete_) != SQLITE_DONE) ReportWriteFailure("delete", key);
}

std::vector<std::pair<std::string, int>> KeyValueStore::All() const {
    std::lock_guard lock(mutex_);
    StatementReset reset{all_};
    std::vector<std::pair<std::string, int>> out;
    int rc;
    while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
        std::string key = ColumnText(all_, 0);
        // The type must be read before the value: reading converts it.
        const bool integer = sqlite3_column_type(all_, 1) == SQLITE_INTEGER;
        sqlite3_int64 v = sqlite3_column_int64(all_, 1);
        // The same rule as in GetInt, so the list holds only values GetInt would return.
        if (!integer || v < INT_MIN || v > INT_MAX) {
            Log::Warning("saved value \"" + key + "\" in " + Describe(file_) + " is not an integer; left out");
            continue;
        }
        out.emplace_back(std::move(key), static_cast<int>(v));
    }
    // The loop ends on an error as well as on the last row. After an error the pairs read so far
    // are still returned.
    if (rc != SQLITE_DONE) Log::Error("could not list saved values in " + Describe(file_) + ": " + sqlite3_errmsg(db_));
    return out;
}

}  // namespace engine
