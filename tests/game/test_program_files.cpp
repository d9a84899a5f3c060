// The program with broken asset files and saved data it cannot use: a clear line and status 2 at start,
// or, once playing, a word to the player that progress is not being kept. Never a crash, never a loss.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/storage/DirectoryLock.h"
#include "engine/storage/KeyValueStore.h"
#include "program_support.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace program_support;

namespace {

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int Lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// A store with one saved level, written as the game writes it.
void SaveLevel(const fs::path& dataDir, int level) {
    std::string error;
    auto store = engine::KeyValueStore::Open(dataDir / "save.db", &error);
    ASSERT_TRUE(store) << error;
    store->SetInt("LVLPRGRS", level);
}

}  // namespace

TEST(ProgramFiles, ANumberTooLargeForADoubleInAnyAssetFileIsAClearError) {
    TempDir dir;
    // Every kind of file the game reads from its asset folder at start, and those the first level reads.
    const std::vector<std::string> files = {
        "scenes/build.json",  "scenes/loading.json",      "templates/ProjectContext.json", "templates/AdsService.json",
        "sprites.json",       "scenes/level01.json",      "templates/Car4.json",           "materials.json",
        "data/GameConstants.json",
    };
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        const fs::path assets = dir.path / "assets", data = dir.path / "data";
        fs::remove_all(assets);
        fs::remove_all(data);
        fs::copy(fs::path(VOSK_ASSET_DIR), assets, fs::copy_options::recursive);
        std::string text = ReadText(assets / name);
        const size_t brace = text.find('{');
        ASSERT_NE(brace, std::string::npos);
        text.insert(brace + 1, "\"huge\": 1e400, ");
        std::ofstream(assets / name, std::ios::binary | std::ios::trunc) << text;

        ProgramRun run = Vosk({"--headless", "--seconds", "6", "--assets", assets.string(), "--data-dir", data.string()});
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_EQ(Lines(run.output), 1) << run.output;
        EXPECT_NE(run.output.find(name), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("1e400"), std::string::npos) << run.output;
    }
}

TEST(ProgramFiles, ASaveFileThatCannotBeWrittenStopsTheStart) {
    TempDir dir;
    const fs::path data = dir.path / "data";
    SaveLevel(data, 7);
    std::string bytes = ReadText(data / "save.db");
    bytes[18] = 3;  // the header's write version: SQLite then opens it for reading only
    std::ofstream(data / "save.db", std::ios::binary | std::ios::trunc) << bytes;

    ProgramRun run = Vosk({"--headless", "--seconds", "3", "--data-dir", data.string()});
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_EQ(Lines(run.output), 1) << run.output;
    EXPECT_NE(run.output.find((data / "save.db").string() + " cannot be written"), std::string::npos) << run.output;
    EXPECT_EQ(ReadText(data / "save.db"), bytes) << "left untouched";

    // An immutable file, where the file system allows one.
    bytes[18] = 2;
    std::ofstream(data / "save.db", std::ios::binary | std::ios::trunc) << bytes;
    if (std::system(("chattr +i '" + (data / "save.db").string() + "' 2>/dev/null").c_str()) == 0) {
        ProgramRun immutable = Vosk({"--headless", "--seconds", "3", "--data-dir", data.string()});
        std::system(("chattr -i '" + (data / "save.db").string() + "'").c_str());
        EXPECT_EQ(immutable.status, 2) << immutable.output;
        EXPECT_NE(immutable.output.find("cannot be written"), std::string::npos) << immutable.output;
    }
}

TEST(ProgramFiles, AReadOnlyDataDirectoryIsNamed) {
    TempDir dir;
    const fs::path data = dir.path / "data";
    fs::create_directories(data);
    fs::permissions(dir.path, fs::perms::all);
    fs::permissions(data, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    // As an ordinary user: root may write anywhere.
    const std::string cmd = "setpriv --reuid=65534 --regid=65534 --clear-groups --reset-env '" + std::string(VOSK_BINARY) +
                            "' --headless --seconds 3 --data-dir '" + data.string() + "' 2>&1";
    ProgramRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) run.output.append(buf, n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("the data directory " + data.string() + " is not writable"), std::string::npos) << run.output;
    EXPECT_EQ(Lines(run.output), 1) << run.output;
}

TEST(ProgramFiles, ASecondCopyOnTheSameDataDirectoryStopsAtOnce) {
    TempDir dir;
    const fs::path data = dir.path / "data";
    fs::create_directories(data);
    // The first copy plays a long headless run.
    std::string binary = VOSK_BINARY, dataArg = data.string();
    std::vector<std::string> args = {binary, "--headless", "--seconds", "100000", "--data-dir", dataArg};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t first = 0;
    ASSERT_EQ(posix_spawn(&first, binary.c_str(), nullptr, nullptr, argv.data(), environ), 0);
    // Until it holds the directory.
    bool held = false;
    for (int i = 0; i < 500 && !held; ++i) {
        std::string error;
        if (fs::exists(data / engine::DirectoryLock::kFileName) && !engine::DirectoryLock::Acquire(data, &error)) held = true;
        else std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(held);

    const auto start = std::chrono::steady_clock::now();
    ProgramRun second = Vosk({"--headless", "--seconds", "3", "--data-dir", data.string()});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    EXPECT_EQ(second.status, 2) << second.output;
    EXPECT_EQ(Lines(second.output), 1) << second.output;
    EXPECT_NE(second.output.find("another copy of the game is using the data directory " + data.string()), std::string::npos)
        << second.output;
    EXPECT_LT(seconds, 5.0) << "at once, without waiting for the first copy";

    ProgramRun after = Vosk({"--headless", "--seconds", "3", "--data-dir", data.string()});
    EXPECT_EQ(after.status, 0) << "a killed copy leaves no lock behind: " << after.output;
}

TEST(ProgramFiles, AWriteThatFailsInPlayIsToldOnceWhateverTheFlags) {
    TempDir dir;
    const fs::path data = dir.path / "data";
    fs::create_directories(data);
    {
        std::string error;
        ASSERT_TRUE(engine::KeyValueStore::Open(data / "save.db", &error)) << error;
    }
    // Another program holds the store's write lock for the whole run: every write of the game fails.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((data / "save.db").c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE; INSERT INTO saved_values VALUES ('held', 1);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The first launch writes "IsFirstLaunch" when its loading bar completes, then plays on.
    ProgramRun run = Vosk({"--headless", "--seconds", "8", "--data-dir", data.string()});
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Lines(run.output), 1) << run.output;
    EXPECT_NE(run.output.find("progress is not being saved (data directory " + data.string() + ")"), std::string::npos)
        << run.output;
}
