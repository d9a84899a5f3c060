// The vosk program end to end: the first launch, later launches, and bad input.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/storage/KeyValueStore.h"
#include "program_support.h"

namespace fs = std::filesystem;
using namespace program_support;

namespace {

int SceneAfterBoot(const std::vector<nlohmann::json>& journal) {
    int last = -1;
    for (const auto& j : journal)
        if (j["kind"] == "scene") last = j["index"].get<int>();
    return last;
}

size_t FirebaseEvents(const std::vector<nlohmann::json>& journal, const std::string& event, const std::string& value = "") {
    size_t n = 0;
    for (const auto& j : journal)
        if (j["kind"] == "analytics" && j.value("service", "") == "Firebase" && j.value("event", "") == event &&
            (value.empty() || j.dump().find(value) != std::string::npos))
            ++n;
    return n;
}

TEST(Program, FirstLaunchThenLaterLaunchesThenARandomisedCounter) {
    TempDir dir;
    fs::path data = dir.path / "data", journal = dir.path / "journal.jsonl";
    ProgramRun first = Vosk({"--headless", "--seconds", "10", "--data-dir", data.string(), "--journal", journal.string()});
    ASSERT_EQ(first.status, 0) << first.output;
    auto j1 = Journal(journal);
    EXPECT_EQ(FirebaseEvents(j1, "FirstLaunch"), 1u);
    EXPECT_EQ(FirebaseEvents(j1, "Level", "\"ButtonName\":\"1Open\""), 1u);
    EXPECT_EQ(SceneAfterBoot(j1), 1);
    {
        std::string error;
        auto store = engine::KeyValueStore::Open(data / "save.db", &error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->GetInt("IsFirstLaunch", 1), 0);
    }

    ProgramRun second = Vosk({"--headless", "--seconds", "10", "--data-dir", data.string(), "--journal", journal.string()});
    ASSERT_EQ(second.status, 0) << second.output;
    auto j2 = Journal(journal);
    EXPECT_EQ(FirebaseEvents(j2, "FirstLaunch"), 0u);

    {
        std::string error;
        auto store = engine::KeyValueStore::Open(data / "save.db", &error);
        ASSERT_TRUE(store) << error;
        store->SetInt("LVLPRGRS", 20);
    }
    ProgramRun third = Vosk({"--headless", "--seconds", "10", "--data-dir", data.string(), "--journal", journal.string(),
                      "--verbose"});
    ASSERT_EQ(third.status, 0) << third.output;
    int index = SceneAfterBoot(Journal(journal));
    EXPECT_GE(index, 2);
    EXPECT_LE(index, 15);
    EXPECT_NE(third.output.find("Next level: " + std::to_string(index)), std::string::npos)
        << "the loaded scene is the drawn level number";
}

TEST(Program, BadInputGetsAMessageAndStatusTwo) {
    TempDir dir;
    fs::path badSettings = dir.path / "settings.json";
    std::ofstream(badSettings) << "{ \"ads\": ";
    fs::path badStoreDir = dir.path / "badstore";
    fs::create_directories(badStoreDir);
    std::ofstream(badStoreDir / "save.db") << "this is not a database, it is someone's saved progress";
    fs::path badAssets = dir.path / "assets";
    fs::copy(fs::path(VOSK_ASSET_DIR), badAssets, fs::copy_options::recursive);
    std::ofstream(badAssets / "scenes" / "loading.json") << "{\"objects\": [{\"name\": \"X\", \"components\": [{\"type\": \"NoSuchThing\"}]}]}";

    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    };
    const std::vector<Case> cases = {
        {{"--headless", "--bogus"}, "unknown option \"--bogus\""},
        {{"--headless", "--seconds", "soon"}, "--seconds"},
        {{"--headless", "--settings", badSettings.string(), "--data-dir", (dir.path / "d1").string()}, "settings.json"},
        {{"--headless", "--data-dir", badStoreDir.string()}, "save.db"},
        {{"--headless", "--assets", badAssets.string(), "--data-dir", (dir.path / "d2").string()}, "NoSuchThing"},
    };
    for (const auto& c : cases) {
        ProgramRun r = Vosk(c.args);
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find(c.fragment), std::string::npos) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << "one line: " << r.output;
    }
    std::ifstream kept(badStoreDir / "save.db");
    std::stringstream ss;
    ss << kept.rdbuf();
    EXPECT_EQ(ss.str(), "this is not a database, it is someone's saved progress") << "saved data is never overwritten";
}

}  // namespace
