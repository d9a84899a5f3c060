/*
 * Exercises KeyValueStore, which keeps ints under string keys in an SQLite file, mostly by opening
 * a store in a fresh TempDir, closing it, changing the file or its folder from outside and opening
 * it again. Reads fall back to the caller's default, a failed write is told through the log and a
 * callback, and Open returns null with an error instead of altering a file it cannot use. Further
 * tests kill a writer process, drop privileges in a child and race several threads, to cover what
 * one well-behaved process cannot show.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"

// POSIX leaves this declaration to the program; posix_spawn needs it to hand the child our
// environment.
extern char** environ;

namespace fs = std::filesystem;
using engine::KeyValueStore;

namespace {

// Owns a new directory and deletes it with its contents at scope end. Tests declare it before
// their stores, so it is destroyed after they have closed.
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X characters in place, hence a writable string and not a
        // literal.
        std::string pattern = (fs::temp_directory_path() / "vosk-store-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // The error_code overload keeps a failed deletion from throwing out of a destructor, which
        // would end the program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // An empty name gives the directory itself, with a trailing separator.
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

// A file that cannot be opened reads as an empty string, so tests that compare contents before and
// after first assert that there are some.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

// Runs SQL on a file directly, as another program (or a curious player) would.
void RawSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // Creates the file when it is absent, which the foreign schema case relies on. A failed ASSERT
    // here leaves only this helper, not the calling test.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db);
}

// ASSERT macros need a void function, so this one can only record the failure and return null. A
// test that goes on to use the store must assert the pointer itself.
std::unique_ptr<KeyValueStore> MustOpen(const fs::path& file) {
    std::string error;
    auto store = KeyValueStore::Open(file, &error);
    EXPECT_TRUE(store) << error;
    return store;
}

}  // namespace

TEST(KeyValueStore, MissingKeyGivesDefaultAndStoresNothing) {
    auto store = KeyValueStore::OpenInMemory();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("level", 7), 7);
    // A second, different default shows that the first was not stored: otherwise this would give
    // 7.
    EXPECT_EQ(store->GetInt("level", -3), -3);
    EXPECT_FALSE(store->HasKey("level"));
    EXPECT_TRUE(store->All().empty());

    // Zero is a stored value like any other, so the next read gives 0 and not the default 7.
    store->SetInt("level", 0);
    EXPECT_TRUE(store->HasKey("level"));
    EXPECT_EQ(store->GetInt("level", 7), 0);
    store->DeleteKey("level");
    EXPECT_FALSE(store->HasKey("level"));
    EXPECT_EQ(store->GetInt("level", 5), 5);
    store->DeleteKey("never there");  // harmless
}

TEST(KeyValueStore, ValuesSurviveReopenAndCreateFolders) {
    TempDir dir;
    const fs::path file = dir / "nested/deeper/save.db";
    {
        auto store = MustOpen(file);
        ASSERT_TRUE(store);
        store->SetInt("coins", 120);
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        store->SetInt("coins", 125);  // overwrite, not a second row
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
    }
    auto store = MustOpen(file);
    ASSERT_TRUE(store);
    // All() returns keys in order, not in the order of writing: "max" comes before "min" though it
    // was set later.
    std::vector<std::pair<std::string, int>> expected{{"coins", 125}, {"max", INT_MAX}, {"min", INT_MIN}};
    EXPECT_EQ(store->All(), expected);
}

TEST(KeyValueStore, OddKeysAreKeptByteForByte) {
    TempDir dir;
    const fs::path file = dir / "save.db";
    // Each key could be mangled in its own way: quotes and SQL would act if pasted into a
    // statement, ?1 and :name look like parameters, and a loose comparison might fold case. The
    // length 12 is 8 letters, the zero byte and 3 more; without it the string would stop at the
    // zero.
    const std::vector<std::string> keys{
        "",
        "with 'single' and \"double\" quotes",
        "'); DROP TABLE saved_values;--",
        "\"; DELETE FROM saved_values; --",
        "Рівень_3 🚗 ключ",
        "percent % and underscore _ and ?1 :name @x $y",
        std::string("embedded\0nul", 12),
        "trailing space ",
        "Trailing space",
    };
    {
        auto store = MustOpen(file);
        ASSERT_TRUE(store);
        // Values start at 100, so no key can be confused with the -1 default used when reading
        // back.
        for (size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<int>(i) + 100);
    }
    auto store = MustOpen(file);
    ASSERT_TRUE(store);
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(store->HasKey(keys[i])) << keys[i];
        EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i) + 100) << keys[i];
    }
    EXPECT_FALSE(store->HasKey("embedded"));  // no truncation at the NUL
    auto all = store->All();
    ASSERT_EQ(all.size(), keys.size());
    // Strictly less also rules out duplicates. Strings compare as unsigned bytes, so the Cyrillic
    // key sorts after the ASCII ones.
    for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].first, all[i].first);  // byte order
}

TEST(KeyValueStore, HandEditedValuesReadAsDefaultWithWarning) {
    TempDir dir;
    const fs::path file = dir / "save.db";
    {
        auto store = MustOpen(file);
        ASSERT_TRUE(store);
        store->SetInt("text", 1);
        store->SetInt("real", 1);
        store->SetInt("huge", 1);
        store->SetInt("fine", 4);
    }
    // Each update breaks a different condition: SQLite keeps 'lots' as text and 2.5 as a real even
    // in an ordinary integer column, and 9000000000 is an integer but above INT_MAX.
    RawSql(file,
           "UPDATE saved_values SET value = 'lots' WHERE key = 'text';"
           "UPDATE saved_values SET value = 2.5 WHERE key = 'real';"
           "UPDATE saved_values SET value = 9000000000 WHERE key = 'huge';");
    engine::LogCapture log;
    auto store = MustOpen(file);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("text", 11), 11);
    EXPECT_EQ(store->GetInt("real", 12), 12);
    EXPECT_EQ(store->GetInt("huge", 13), 13);
    EXPECT_EQ(store->GetInt("fine", 0), 4);
    EXPECT_EQ(log.Count("saved value \"text\""), 1u);
    EXPECT_EQ(log.Count("saved value \"real\""), 1u);
    EXPECT_EQ(log.Count("saved value \"huge\""), 1u);
    // The three damaged rows are left out of the listing, not given as zero.
    std::vector<std::pair<std::string, int>> expected{{"fine", 4}};
    EXPECT_EQ(store->All(), expected);
    store->SetInt("text", 3);  // the game can mend it
    EXPECT_EQ(store->GetInt("text", 0), 3);
}

TEST(KeyValueStore, UnusableFilesAreReportedAndLeftUntouched) {
    TempDir dir;
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    std::string garbage;
    // 131 is odd, so the sequence 7, 138, 13 and so on passes through all 256 byte values before
    // it repeats. Being fixed, it makes a failure reproducible.
    for (int i = 0; i < 3000; ++i) garbage.push_back(static_cast<char>((i * 131 + 7) % 256));
    // The files range from no database at all to a good store with a higher version number. The
    // explicit 16 keeps the zero byte that ends SQLite's header string, so that file passes a
    // check of its first bytes and fails only later.
    const std::vector<Case> cases{
        {"garbage", [&](const fs::path& f) { WriteBytes(f, garbage); }},
        {"text", [](const fs::path& f) { WriteBytes(f, "coins=120\nlevel=4\n"); }},
        {"sqlite header then garbage",
         [&](const fs::path& f) { WriteBytes(f, std::string("SQLite format 3\0", 16) + garbage); }},
        {"foreign schema",
         [](const fs::path& f) {
             RawSql(f, "CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO users VALUES (1, 'a');");
         }},
        {"our table name, other columns",
         [](const fs::path& f) { RawSql(f, "CREATE TABLE saved_values (key TEXT PRIMARY KEY, value INT, extra);"); }},
        {"newer version",
         [](const fs::path& f) {
             // The temporary store closes at the end of this statement, before the version is
             // raised through another connection.
             KeyValueStore::Open(f, nullptr)->SetInt("coins", 5);
             RawSql(f, "PRAGMA user_version = 9;");
         }},
        {"truncated",
         [](const fs::path& f) {
             {
                 auto s = KeyValueStore::Open(f, nullptr);
                 for (int i = 0; i < 2000; ++i) s->SetInt("key number " + std::to_string(i), i);
             }
             // The inner scope has closed the store, so the size is final. With 2000 keys the file
             // spans many pages, and the half that stays still refers to pages that are gone.
             fs::resize_file(f, fs::file_size(f) / 2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / (std::string(c.name) + ".db");
        c.make(file);
        const std::string before = ReadBytes(file);
        ASSERT_FALSE(before.empty());
        std::string error;
        EXPECT_EQ(KeyValueStore::Open(file, &error), nullptr);
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(ReadBytes(file), before);
        // A leftover log is tolerated only if empty. The size is asked for only when the file
        // exists, as file_size would throw otherwise.
        EXPECT_FALSE(fs::exists(file.string() + "-wal") && fs::file_size(file.string() + "-wal") > 0);
    }

    // Not a file at all.
    std::string error;
    EXPECT_EQ(KeyValueStore::Open(dir / "", &error), nullptr);
    EXPECT_FALSE(error.empty());
    // A regular file stands where a folder is needed, so the folder cannot be created and the
    // error must name the obstacle.
    const fs::path blocker = dir / "blocker";
    WriteBytes(blocker, "x");
    EXPECT_EQ(KeyValueStore::Open(blocker / "save.db", &error), nullptr);
    EXPECT_NE(error.find("blocker"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(blocker), "x");
}

// SQLite takes a zero-length file for a new database, so this one is set up and not refused like
// the files with foreign content above.
TEST(KeyValueStore, EmptyFileBecomesAStore) {
    TempDir dir;
    const fs::path file = dir / "save.db";
    WriteBytes(file, "");
    auto store = MustOpen(file);
    ASSERT_TRUE(store);
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a", 0), 1);
}

TEST(KeyValueStore, FailedWriteIsLoggedAndTheGameGoesOn) {
    TempDir dir;
    const fs::path file = dir / "save.db";
    auto store = MustOpen(file);
    ASSERT_TRUE(store);
    store->SetInt("coins", 1);

    std::vector<std::string> told;
    store->OnFirstWriteFailure([&](const std::string& message) { told.push_back(message); });

    // Every write to a regular file now fails, as on a full disk.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Once ignored, the
    // write just returns an error that the store can handle.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit none = old;
    // Only the soft limit drops. Lowering the hard one could not be undone without privileges.
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
    // Nothing from here to the restore may return early, or later tests would run with file writes
    // blocked.
    engine::LogCapture log;
    store->SetInt("coins", 2);
    store->SetInt("fresh", 3);
    store->DeleteKey("coins");
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    // Three operations failed: each has its own log line below, but the callback ran once.
    ASSERT_EQ(told.size(), 1u) << "the first failure is told, once";
    EXPECT_EQ(told[0].rfind("cannot write saved data file " + file.string() + ": ", 0), 0u) << told[0];
    EXPECT_EQ(log.Count("could not save saved value \"coins\""), 1u);
    EXPECT_EQ(log.Count("could not save saved value \"fresh\""), 1u);
    EXPECT_EQ(log.Count("could not delete saved value \"coins\""), 1u);
    // The failed overwrite and the failed delete both left the old 1 in place.
    EXPECT_EQ(store->GetInt("coins", 0), 1);
    EXPECT_FALSE(store->HasKey("fresh"));
    // The same store works again once writes are possible. It is closed before reopening, so the 4
    // must come from the file.
    store->SetInt("coins", 4);
    store.reset();
    EXPECT_EQ(MustOpen(file)->GetInt("coins", 0), 4);
}

namespace {

// The environment variable wins without a check that the tool exists. Otherwise the folder of the
// running test is searched, tools first; if nothing is found, the tools path is returned so the
// caller's message can show where it was expected.
fs::path FindTool(const std::string& name) {
    if (const char* dir = std::getenv("VOSK_TEST_TOOLS"); dir && *dir) return fs::path(dir) / name;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec).parent_path();
    for (const fs::path& candidate : {self / "tools" / name, self / name})
        if (fs::exists(candidate)) return candidate;
    return self / "tools" / name;
}

}  // namespace

// A child process writes k0, k1 and so on, printing "ack i" for each. It is killed midway, and
// each write it acknowledged must be in the reopened store.
TEST(KeyValueStore, EveryAcknowledgedWriteSurvivesKill) {
    const fs::path tool = FindTool("store_writer");
    ASSERT_TRUE(fs::exists(tool)) << "build the store_writer tool first: " << tool;
    TempDir dir;
    const fs::path file = dir / "save.db";

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in this order in the child: the pipe becomes its standard output first, then
    // both original descriptors can go.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string toolArg = tool.string(), fileArg = file.string();
    char* argv[] = {toolArg.data(), fileArg.data(), nullptr};
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, toolArg.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // Our copy of the write end must close too, or fgets would never see the end of the pipe after
    // the child dies.
    close(fds[1]);
    ASSERT_EQ(spawned, 0);

    FILE* in = fdopen(fds[0], "r");
    ASSERT_NE(in, nullptr);
    constexpr int kKillAfter = 3000;
    int acked = -1;
    bool killed = false;
    char line[64];
    // Acks still in the pipe after the kill were printed after their write returned: they count too.
    while (std::fgets(line, sizeof line, in)) {
        int i = -1;
        ASSERT_EQ(std::sscanf(line, "ack %d", &i), 1) << line;
        // Acks must be consecutive from 0, so a skipped or repeated one fails here. That makes
        // acked + 1 the number of writes, and the kill follows "ack 2999".
        ASSERT_EQ(i, acked + 1);
        acked = i;
        if (!killed && acked + 1 >= kKillAfter) {
            kill(pid, SIGKILL);
            killed = true;
        }
    }
    std::fclose(in);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A writer that ended by itself would prove nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended early, status " << status;
    ASSERT_GE(acked + 1, kKillAfter);

    auto store = MustOpen(file);
    ASSERT_TRUE(store);
    int missing = 0;
    // Only keys up to the last ack are checked; a write whose ack was never printed may or may not
    // be there.
    for (int i = 0; i <= acked; ++i)
        if (store->GetInt("k" + std::to_string(i), -1) != i) ++missing;
    EXPECT_EQ(missing, 0) << "of " << acked + 1 << " acknowledged writes";
}

namespace {

// Opens a store and writes, with a leftover write-ahead log kept beside the file: the state a kill of
// the game leaves behind. Returns the paths of the copies of the database and its log.
void CopyWithLeftoverLog(const fs::path& from, const fs::path& to, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(from.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    // In WAL mode commits go to the -wal file, and with automatic checkpoints off they stay there.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;", nullptr, nullptr, &err), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    // Copied while the writer is still open, as if it had been killed here.
    fs::copy_file(from, to);
    // Both copies must precede the close, since the last connection to close merges the log into
    // the database and deletes it.
    fs::copy_file(from.string() + "-wal", to.string() + "-wal");
    sqlite3_close(db);
}

}  // namespace

TEST(KeyValueStore, AStoreFromANewerVersionKeepsItsLeftoverLog) {
    TempDir dir;
    const fs::path original = dir / "original.db", file = dir / "save.db";
    CopyWithLeftoverLog(original, file,
                        "CREATE TABLE saved_values (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
                        "INSERT INTO saved_values VALUES ('LVLPRGRS', 42); PRAGMA user_version = 7;");
    // The version number is in the log as well, so Open has to take the log into account to refuse
    // the store, yet leave both files byte for byte the same.
    const std::string db = ReadBytes(file), wal = ReadBytes(file.string() + "-wal");
    ASSERT_FALSE(wal.empty()) << "the progress is in the log only";
    std::string error;
    EXPECT_EQ(KeyValueStore::Open(file, &error), nullptr);
    EXPECT_NE(error.find("newer version"), std::string::npos) << error;
    EXPECT_NE(error.find("left untouched"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(file), db) << "no checkpoint into the file";
    EXPECT_EQ(ReadBytes(file.string() + "-wal"), wal) << "the log is neither merged nor deleted";
}

TEST(KeyValueStore, AStoreThatCannotBeWrittenIsRefusedAtOnce) {
    TempDir dir;
    const fs::path file = dir / "save.db";
    MustOpen(file)->SetInt("LVLPRGRS", 9);
    // SQLite opens a file whose header's write version it does not know for reading only.
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 19u);
    // Offset 18 is that write version, where 1 means a rollback journal and 2 WAL. Byte 19, the
    // read version, is unchanged, so reading still works.
    bytes[18] = 3;
    WriteBytes(file, bytes);
    std::string error;
    EXPECT_EQ(KeyValueStore::Open(file, &error), nullptr);
    EXPECT_NE(error.find(file.string() + " cannot be written"), std::string::npos) << error;
    EXPECT_NE(error.find("header"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(file), bytes);

    // An immutable file, where the file system and our rights allow one.
    bytes[18] = 2;
    WriteBytes(file, bytes);
    // With the byte put back, the store opens and still holds its value.
    ASSERT_EQ(MustOpen(file)->GetInt("LVLPRGRS", 0), 9);
    // chattr fails without the rights or file system support, and then this part is skipped.
    if (std::system(("chattr +i '" + file.string() + "' 2>/dev/null").c_str()) == 0) {
        EXPECT_EQ(KeyValueStore::Open(file, &error), nullptr);
        // The flag is cleared before the message is checked, or TempDir could not delete the file.
        std::system(("chattr -i '" + file.string() + "'").c_str());
        EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
    }
}

namespace {

// Runs `body` in a child process as an ordinary user (root may write anywhere); its exit status.
int AsOrdinaryUser(const std::function<int()>& body) {
    pid_t pid = fork();
    if (pid == 0) {
        // The group goes first: once the user id has changed, the process may no longer change its
        // group. 99 sets a failed switch apart from the body's own results.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
        // _exit skips exit handlers and static destructors, which belong to the parent's test run.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(KeyValueStore, ReadOnlyFilesAndFoldersAreNamedAsSuch) {
    TempDir dir;
    const fs::path readOnlyFolder = dir / "kept", fresh = dir / "fresh", openFolder = dir / "open";
    for (const fs::path& f : {readOnlyFolder, fresh, openFolder}) fs::create_directories(f);
    MustOpen(readOnlyFolder / "save.db")->SetInt("coins", 3);
    MustOpen(openFolder / "save.db")->SetInt("coins", 3);
    const auto readOnly = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                          fs::perms::others_exec;
    // mkdtemp gives access to the owner alone, so without this the child would fail at the outer
    // folder.
    fs::permissions(dir / "", fs::perms::all);  // the child may enter
    fs::permissions(readOnlyFolder, readOnly);
    fs::permissions(fresh, readOnly);
    fs::permissions(openFolder, fs::perms::all);
    // Here the folder is writable and only the file is not, so the error must blame the file.
    fs::permissions(openFolder / "save.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    struct Case {
        fs::path file;
        std::string says;
    };
    for (const Case& c : {Case{fresh / "save.db", "the data directory " + fresh.string() + " is not writable"},
                          Case{readOnlyFolder / "save.db", "the data directory " + readOnlyFolder.string() + " is not writable"},
                          Case{openFolder / "save.db", "cannot be written (writing to it is refused"}}) {
        SCOPED_TRACE(c.file.string());
        // A test failure recorded in the child would be lost, so the outcome travels as an exit
        // status: 1 if the store opened, 2 if the message was wrong.
        const int status = AsOrdinaryUser([&c] {
            std::string error;
            if (KeyValueStore::Open(c.file, &error)) return 1;
            if (error.find(c.says) != std::string::npos && error.find('\n') == std::string::npos) return 0;
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        });
        EXPECT_EQ(status, 0);
    }
    EXPECT_FALSE(fs::exists(fresh / "save.db"));
}

// Six threads open the same absent file through their own stores, so creation and table setup
// overlap. The clash depends on timing, hence 40 rounds, each with a new file.
TEST(KeyValueStore, CopiesSettingUpOneNewStoreAtOnceAllSucceed) {
    TempDir dir;
    for (int round = 0; round < 40; ++round) {
        const fs::path file = dir / ("save" + std::to_string(round) + ".db");
        std::vector<std::thread> copies;
        std::atomic<int> refused{0};
        std::string lastError;
        std::mutex m;
        for (int i = 0; i < 6; ++i)
            copies.emplace_back([&] {
                std::string error;
                auto store = KeyValueStore::Open(file, &error);
                if (!store) {
                    ++refused;
                    std::lock_guard lock(m);
                    lastError = error;
                    return;
                }
                store->SetInt("k", 1);
            });
        // The threads use this round's locals by reference, so they must finish before the round
        // ends. After the joins lastError can be read without the lock.
        for (auto& t : copies) t.join();
        ASSERT_EQ(refused.load(), 0) << "round " << round << ": " << lastError;
    }
}
