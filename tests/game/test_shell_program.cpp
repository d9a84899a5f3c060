// The vosk program end to end: the first launch, later launches, and bad input.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/storage/KeyValueStore.h"
#include "program_support.h"

namespace fs = std::filesystem;
using namespace program_support;

namespace {

// Scans the whole journal and keeps the index of the last scene entry, so a run that loads scene 0
// and then scene 1 gives 1. A journal without a scene entry gives -1, which matches no expected
// index. The entries are const, so operator[] cannot add a missing key: each entry must have
// "kind", and a scene entry must have "index".
int SceneAfterBoot(const std::vector<nlohmann::json>& journal) {
    int last = -1;
    for (const auto& j : journal)
        if (j["kind"] == "scene") last = j["index"].get<int>();
    return last;
}

// An empty value counts every Firebase entry with that event name. Otherwise the value is searched
// for in the entry's dumped text, wherever it stands in the entry. dump() without an indent writes
// no spaces, so a fragment must be spelled "ButtonName":"1Open", with nothing after the colon.
size_t FirebaseEvents(const std::vector<nlohmann::json>& journal, const std::string& event, const std::string& value = "") {
    size_t n = 0;
    for (const auto& j : journal)
        if (j["kind"] == "analytics" && j.value("service", "") == "Firebase" && j.value("event", "") == event &&
            (value.empty() || j.dump().find(value) != std::string::npos))
            ++n;
    return n;
}

// The three runs share one data directory, so each starts from the save the one before left. They
// also share the journal path; the second run's count of zero FirstLaunch events therefore holds
// only if a run does not keep the earlier run's lines.
TEST(Program, FirstLaunchThenLaterLaunchesThenARandomisedCounter) {
    TempDir dir;
    fs::path data = dir.path / "data", journal = dir.path / "journal.jsonl";
    ProgramRun first = Vosk({"--headless", "--seconds", "10", "--data-dir", data.string(), "--journal", journal.string()});
    // A failed run stops the test here, because everything below reads the journal and the save
    // that this run leaves behind.
    ASSERT_EQ(first.status, 0) << first.output;
    auto j1 = Journal(journal);
    EXPECT_EQ(FirebaseEvents(j1, "FirstLaunch"), 1u);
    EXPECT_EQ(FirebaseEvents(j1, "Level", "\"ButtonName\":\"1Open\""), 1u);
    EXPECT_EQ(SceneAfterBoot(j1), 1);
    {
        std::string error;
        // The inner block ends the store's life before the next run of the program opens the same
        // save.db.
        auto store = engine::KeyValueStore::Open(data / "save.db", &error);
        ASSERT_TRUE(store) << error;
        // The fallback is 1, so a missing key fails the check as well; only a stored 0 passes.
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
        // A stored progress of 20 lies beyond the scene range checked below, so the next run has
        // to draw a level instead of loading the one with that number. The value must be in the
        // file before the third run starts, which is why the store is again confined to a block.
        store->SetInt("LVLPRGRS", 20);
    }
    ProgramRun third = Vosk({"--headless", "--seconds", "10", "--data-dir", data.string(), "--journal", journal.string(),
                      "--verbose"});
    // This run alone is verbose, because its output is searched for the "Next level" line further
    // down.
    ASSERT_EQ(third.status, 0) << third.output;
    // The draw differs from run to run, so the test cannot name one index. It checks the bounds 2
    // to 15 and then that the logged number equals the scene the journal says was loaded.
    int index = SceneAfterBoot(Journal(journal));
    EXPECT_GE(index, 2);
    EXPECT_LE(index, 15);
    EXPECT_NE(third.output.find("Next level: " + std::to_string(index)), std::string::npos)
        << "the loaded scene is the drawn level number";
}

// Every spoiled input is prepared first, then each case must end with status 2 and exactly one
// line of output that contains its fragment.
TEST(Program, BadInputGetsAMessageAndStatusTwo) {
    TempDir dir;
    fs::path badSettings = dir.path / "settings.json";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before any program run reads it. The JSON breaks off after the key, so it cannot be
    // parsed.
    std::ofstream(badSettings) << "{ \"ads\": ";
    fs::path badStoreDir = dir.path / "badstore";
    // An ofstream does not create directories, so this one must exist before save.db can be
    // written into it.
    fs::create_directories(badStoreDir);
    std::ofstream(badStoreDir / "save.db") << "this is not a database, it is someone's saved progress";
    fs::path badAssets = dir.path / "assets";
    // The spoiling is done on a copy, which keeps the real assets intact for the other tests.
    // Without the recursive option the subdirectories, scenes among them, would be left out.
    fs::copy(fs::path(VOSK_ASSET_DIR), badAssets, fs::copy_options::recursive);
    // This file is well-formed JSON, so the failure must come from the unknown component type and
    // not from the parser.
    std::ofstream(badAssets / "scenes" / "loading.json") << "{\"objects\": [{\"name\": \"X\", \"components\": [{\"type\": \"NoSuchThing\"}]}]}";

    struct Case {
        std::vector<std::string> args;
        std::string fragment;
    };
    // The first two cases fail on the command line itself, the other three on a file. The settings
    // and assets cases have data directories of their own, d1 and d2, so no save but the
    // deliberately broken one plays a part.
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
        // Counting newlines catches both extra lines and a message that lacks its line end.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << "one line: " << r.output;
    }
    // Without a display, the way to run under Xvfb, as the README gives it.
    ProgramRun noDisplay = VoskWith("-u DISPLAY -u WAYLAND_DISPLAY", {"--data-dir", (dir.path / "d3").string()});
    // Neither --headless nor a display variable is given here, so the program has to stop with
    // advice. The full text is compared, so any change to the message's wording, screen size or
    // program path must be made here too.
    EXPECT_EQ(noDisplay.status, 2);
    EXPECT_EQ(noDisplay.output, std::string("vosk: no display found; run with --headless, or under Xvfb: xvfb-run -s \"-screen 0 1280x1400x24\" ") +
                                    VOSK_BINARY + "\n");

    // Read only after all the runs, so that a change by any of them would show. A deleted file
    // would give an empty string and fail the comparison as well.
    std::ifstream kept(badStoreDir / "save.db");
    std::stringstream ss;
    ss << kept.rdbuf();
    EXPECT_EQ(ss.str(), "this is not a database, it is someone's saved progress") << "saved data is never overwritten";
}

// Searches depth first and tests an object before its children, so the first match in that order
// wins. The pointer leads into the tree passed in: writing through it edits that document, and it
// is valid only as long as the tree is not restructured. Null means no such id; the callers below
// dereference the result at once, so the level scene must contain the ids they ask for.
nlohmann::json* FindById(nlohmann::json& node, const std::string& id) {
    if (node.is_object()) {
        if (node.contains("id") && node["id"] == id) return &node;
        for (auto& [key, value] : node.items())
            if (nlohmann::json* found = FindById(value, id)) return found;
    } else if (node.is_array()) {
        // Arrays have no id of their own and are only passed through; strings, numbers and other
        // plain values fall to the null return.
        for (auto& item : node)
            if (nlohmann::json* found = FindById(item, id)) return found;
    }
    return nullptr;
}

// Mended: a level scene that did not load left the game on the loading screen with status 0 and, without
// --verbose, no word. Now one line names the file and the fault, status 2, headless and in a window.
TEST(Program, ALevelSceneThatDoesNotLoadEndsTheRunWithItsLine) {
    TempDir dir;
    const fs::path assets = dir.path / "assets";
    fs::copy(fs::path(VOSK_ASSET_DIR), assets, fs::copy_options::recursive);
    // Both paths lie in the copied assets. Each case rewrites these two files, never the source
    // tree's.
    const fs::path level = assets / "scenes" / "level01.json", build = assets / "scenes" / "build.json";
    nlohmann::json good, goodBuild;
    // The intact documents stay in memory, both as the base for the edits and for restoring the
    // files before each case.
    std::ifstream(level) >> good;
    std::ifstream(build) >> goodBuild;
    const std::string levelLine = "vosk: scene file " + level.string() + ": ";
    struct Case {
        const char* what;
        std::function<void()> spoil;
        std::string line;   // how the message starts
        const char* fault;  // and what it says
        bool windowed = false;
    };
    // Builds a spoiler that edits a fresh copy of the good level, so one case's change never
    // reaches the next. The change is captured by value because the parameter refers to a
    // temporary that is gone once spoilLevel has returned; the rest is captured by reference and
    // lives until the test ends.
    auto spoilLevel = [&](const std::function<void(nlohmann::json&)>& change) {
        return [&, change] {
            nlohmann::json spoilt = good;
            change(spoilt);
            std::ofstream(level) << spoilt.dump(1);
        };
    };
    auto notJson = [&] { std::ofstream(level) << "{\"objects\": ["; };
    // The message starts with the level file's path, except where build.json lists only the
    // loading scene: index 1 then has no file to name, so the line begins with the scene number.
    const std::vector<Case> cases = {
        {"not JSON", notJson, levelLine, "not valid JSON"},
        {"a dangling reference", spoilLevel([](nlohmann::json& s) { (*FindById(s, "parking"))["components"][0]["_exitPoint"] = "@nowhere"; }),
         levelLine, "nowhere"},
        {"a failed check",
         spoilLevel([](nlohmann::json& s) { (*FindById(s, "v1"))["set"] = {{"Vehicle", {{"_seats", nlohmann::json::array()}}}}; }),
         levelLine, "at least one seat"},
        {"a missing file", [&] { fs::remove(level); }, levelLine, "cannot open"},
        {"no scene at the index", [&] { std::ofstream(build) << R"({"scenes": ["scenes/loading.json"]})"; }, "vosk: scene 1: ",
         "no scene with build index 1"},
        {"not JSON, in a window", notJson, levelLine, "not valid JSON", true},
    };
    // Iterates by reference because the data directory's number below is computed from the
    // element's address.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are written anew before the spoiling, since the case before may have deleted
        // the level or shortened the build list. Reversing the order would undo the fault under
        // test.
        std::ofstream(level) << good.dump(1);
        std::ofstream(build) << goodBuild.dump(1);
        c.spoil();
        // The element's offset in the vector gives data-0 to data-5, so no run finds a save left
        // by another.
        const fs::path data = dir.path / (std::string("data-") + std::to_string(&c - cases.data()));
        const fs::path journal = dir.path / "journal.jsonl";
        std::vector<std::string> args = {"--seconds", "30", "--assets", assets.string(), "--data-dir", data.string(),
                                         "--journal", journal.string()};
        if (!c.windowed) args.insert(args.begin(), "--headless");
        // A window nobody sees: SDL's offscreen driver, with a display named so that the game tries one
        // (and Mesa's own allocations kept out of a sanitizer's leak report).
        ProgramRun r = c.windowed ? VoskWith("DISPLAY=:vosk-test SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0", args)
                                  : Vosk(args);
        EXPECT_EQ(r.status, 2) << r.output;
        // rfind with position 0 can match only at the very start, so this is a prefix test: the
        // message must open with the expected words, not merely contain them.
        EXPECT_EQ(r.output.rfind(c.line, 0), 0u) << r.output;
        EXPECT_NE(r.output.find(c.fault), std::string::npos) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << "one line: " << r.output;
        size_t failures = 0;
        // The journal has to tell the same story as the output: a single failed load, for scene 1,
        // with the same fault in its error text.
        for (const auto& j : Journal(journal))
            if (j["kind"] == "sceneLoadFailed") {
                ++failures;
                EXPECT_EQ(j["index"], 1);
                EXPECT_NE(j["error"].get<std::string>().find(c.fault), std::string::npos);
            }
        // Without this count a journal with no failure entry would pass, as the checks in the loop
        // would never run.
        EXPECT_EQ(failures, 1u);
    }
}

}  // namespace

namespace {

// A played level's journal: every line with its game time and frame, in order; the sounds, vibrations
// and taps on interface elements of the input script; an unknown name is a line on stderr.
TEST(Program, APlayedLevelsJournalHasTimesSoundsAndVibrations) {
    TempDir dir;
    const fs::path script = dir.path / "input.txt", journal = dir.path / "journal.jsonl";
    // The unknown button is the script's fourth line, which is the number the error message must
    // carry.
    std::ofstream(script) << "3.5 tap-object HelpOk\n"  // the first level opens its help window at 3.1 s
                             "4.0 tap-object Vehicle 1\n"
                             "5.0 tap-object FreeCoinsOpen\n"
                             "5.5 tap-object NoSuchButton\n";
    ProgramRun r = Vosk({"--headless", "--seconds", "7", "--data-dir", (dir.path / "data").string(), "--input", script.string(),
                         "--journal", journal.string()});
    // A tap on an unknown name is reported but does not end the run, so the status stays 0. The
    // run lasts 7 s to leave time after the last tap at 5.5 s.
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "vosk: " + script.string() + ":4: no active object named \"NoSuchButton\"\n");
    const auto lines = Journal(journal);
    ASSERT_FALSE(lines.empty());
    double lastTime = 0.0;
    std::uint64_t lastFrame = 0;
    size_t sounds = 0, vibrations = 0;
    double vibrationAt = -1.0;
    for (const auto& j : lines) {
        ASSERT_TRUE(j.contains("time") && j.contains("frame")) << j.dump();
        // Equal values are allowed, because several entries may be written in the same frame; only
        // a step backwards fails.
        EXPECT_GE(j["frame"].get<std::uint64_t>(), lastFrame) << j.dump();
        EXPECT_GE(j["time"].get<double>(), lastTime) << j.dump();
        lastFrame = j["frame"].get<std::uint64_t>();
        lastTime = j["time"].get<double>();
        if (j["kind"] == "sound") {
            ++sounds;
            EXPECT_TRUE(j["clip"].is_string() && j["oneShot"].is_boolean() && j["source"].is_string()) << j.dump();
        }
        if (j["kind"] == "vibration") {
            // The post-increment yields 0 only for the first vibration, so only that one sets the
            // time. lastTime already holds this entry's own time, so this check must stay after
            // the update above.
            if (!vibrations++) vibrationAt = lastTime;
            EXPECT_GT(j["milliseconds"].get<int>(), 0);
        }
    }
    EXPECT_GT(sounds, 0u) << "the level's music at least";
    EXPECT_GE(vibrations, 1u) << "the tapped vehicle's at least";
    // Accepts 3.95 to 4.05 s. The starting value of -1 fails if nothing vibrated.
    EXPECT_NEAR(vibrationAt, 4.0, 0.05) << "at the tap";
    EXPECT_EQ(FirebaseEvents(lines, "FreeCoins", "\"ButtonName\":\"Click\""), 1u) << "an interface element tapped by name";
}

}  // namespace

namespace {

// Mended: the README's dotted names were not read. Both forms are, and a setting the game does not know
// is a warning on stderr, --verbose or not; the game still runs.
TEST(Program, SettingsInBothFormsAndAWordOnUnknownOnes) {
    TempDir dir;
    const fs::path settings = dir.path / "settings.json", journal = dir.path / "journal.jsonl";
    // The keys mix a dotted name, a nested object under the same first word and a null value, all
    // of which are known settings. The misspelled pair, one nested and one dotted, are the only
    // ones that should draw a warning.
    std::ofstream(settings) << R"({"ironSource.rewarded.reward": "none", "ironSource": {"showSeconds": 2},)"
                               R"( "ironSource.revenue.banner": null, "device": {"networkReachabel": false},)"
                               R"( "amplitude.apiKee": "x"})";
    ProgramRun r = Vosk({"--headless", "--seconds", "1", "--data-dir", (dir.path / "data").string(), "--settings",
                         settings.string(), "--journal", journal.string()});
    EXPECT_EQ(r.status, 0) << r.output;
    const std::string prefix = "vosk: warning: settings file " + settings.string() + ": ";
    // Comparing the whole output also proves that the known settings raise no warning. The
    // warnings come in alphabetical order, amplitude before device, although the file has them the
    // other way round.
    EXPECT_EQ(r.output, prefix + "\"amplitude.apiKee\" is not a setting the game knows; it is ignored\n" + prefix +
                            "\"device.networkReachabel\" is not a setting the game knows; it is ignored\n");
}

}  // namespace

namespace {

// Mended: the game found its assets only at the source tree's path compiled in. An installed build
// (cmake --install: bin/, share/vosk/, a desktop entry and its icon) and a copied one (the program with
// assets/ beside it) use their own. Each copy's level 1 is broken, so the failure line shows whose
// assets were read.
TEST(Program, AnInstalledOrACopiedBuildUsesItsOwnAssets) {
    TempDir dir;
    const fs::path prefix = dir.path / "prefix";
    // Installs from the existing build directory into a temporary prefix, so nothing outside the
    // test's directory is installed to. The quotes keep paths with spaces in one piece.
    const ProgramRun install =
        RunCommand(std::string("'") + VOSK_CMAKE + "' --install '" + VOSK_BUILD_DIR + "' --prefix '" + prefix.string() + "'");
    ASSERT_EQ(install.status, 0) << install.output;
    for (const char* file : {"bin/vosk", "bin/vosk-sim", "share/vosk/scenes/build.json", "share/vosk/scenes/level01.json",
                             "share/applications/vosk.desktop", "share/icons/hicolor/scalable/apps/vosk.svg"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    std::ifstream entry(prefix / "share/applications/vosk.desktop");
    std::stringstream text;
    text << entry.rdbuf();
    // The newlines on both sides make this a match of the whole line: Exec=vosk-sim or a full path
    // would not pass.
    EXPECT_NE(text.str().find("\nExec=vosk\n"), std::string::npos);
    EXPECT_NE(text.str().find("\nIcon=vosk\n"), std::string::npos);

    const fs::path copy = dir.path / "copy";
    fs::create_directories(copy);
    fs::copy_file(VOSK_BINARY, copy / "vosk");
    fs::copy(fs::path(VOSK_ASSET_DIR), copy / "assets", fs::copy_options::recursive);

    // Pairs each program with the directory it should find by itself: share/vosk for the installed
    // one, assets beside the copied one.
    for (const auto& [program, assets] : {std::pair{prefix / "bin" / "vosk", prefix / "share" / "vosk"},
                                          std::pair{copy / "vosk", copy / "assets"}}) {
        SCOPED_TRACE(program.string());
        // The text is no valid JSON, so loading level 1 fails and the message names the file that
        // was read.
        std::ofstream(assets / "scenes" / "level01.json") << "broken";
        ProgramRun r = VoskWith("-u VOSK_ASSET_DIR", {"--headless", "--seconds", "10", "--data-dir", (dir.path / "data").string()},
                                program.string());
        // The environment variable VOSK_ASSET_DIR is removed for this run and no --assets option
        // is given, so the program has only its own location to go by.
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_EQ(r.output.rfind("vosk: scene file " + (assets / "scenes" / "level01.json").string() + ": ", 0), 0u) << r.output;
    }
}

}  // namespace
