/*
 * Checks how Settings reads JSON: typed lookups by dotted path, getters with fallbacks, load
 * errors, and documents shared by copies and threads. A getter without a fallback returns an
 * optional and one with a fallback returns a plain value, logging when it had to fall back. A
 * marker value sits in the documents under right and wrong types, so that error and log text can
 * be searched for it. Broken documents go through both a file and plain text, which holds the two
 * ways in to the same rules.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace fs = std::filesystem;
using engine::Settings;

namespace {

// Also written out by hand inside kDocument, where a raw string cannot take the constant. The two
// must stay equal, or the searches for leaked values would look for text the document does not
// hold.
constexpr const char* kSecret = "s3cr3t-K3Y";

// The wrong* entries each hold a type their name does not promise. Changing the 12 also means
// changing the search for it in the fallback test.
const char* kDocument = R"({
    "ads": {"appKey": "s3cr3t-K3Y", "interval": 45, "enabled": true, "units": ["banner", "reward"],
            "nested": {"deep": {"id": "ios-1"}}},
    "analytics": {"enabled": false, "rate": 0.25, "tags": ["a", 3]},
    "wrongString": 12, "wrongNumber": "s3cr3t-K3Y", "wrongBool": "s3cr3t-K3Y", "nothing": null,
    "Рядок": "значення"
})";

std::string Repeat(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

// The process id in the name keeps test runs at the same time from sharing a file. The caller
// removes the file.
fs::path WriteTemp(const std::string& name, const std::string& text) {
    fs::path file = fs::temp_directory_path() / ("vosk-settings-" + std::to_string(::getpid()) + "-" + name);
    // Binary mode writes the bytes as given, malformed ones included. The stream is a temporary,
    // so it is flushed and closed before the path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

}  // namespace

TEST(Settings, ReadsTypedValuesByDottedPath) {
    // Starts non-empty to show that a successful parse clears an old message.
    std::string error = "stale";
    Settings s = Settings::FromText(kDocument, &error);
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(s.GetString("ads.appKey"), kSecret);
    EXPECT_EQ(s.GetNumber("ads.interval"), 45.0);
    EXPECT_EQ(s.GetNumber("analytics.rate"), 0.25);
    EXPECT_EQ(s.GetBool("ads.enabled"), true);
    // Compared with false rather than tested for truth: an optional that holds false is itself
    // true, and a missing setting would give nullopt.
    EXPECT_EQ(s.GetBool("analytics.enabled"), false);
    EXPECT_EQ(s.GetStringList("ads.units"), (std::vector<std::string>{"banner", "reward"}));
    EXPECT_EQ(s.GetString("ads.nested.deep.id"), "ios-1");
    EXPECT_EQ(s.GetString("Рядок"), "значення");
    EXPECT_TRUE(s.Has("ads.nested"));
    // A null entry counts as present, yet reads as nullopt through the typed getter below.
    EXPECT_TRUE(s.Has("nothing"));

    // Missing, wrongly typed or malformed paths all read as nullopt.
    for (const char* path : {"ads.missing", "missing.appKey", "ads.appKey.more", "", ".ads", "ads.", "ads..appKey"}) {
        SCOPED_TRACE(path);
        // "ads.appKey.more" tries to step into a string; the last four paths have an empty part.
        EXPECT_FALSE(s.Has(path));
        EXPECT_EQ(s.GetString(path), std::nullopt);
    }
    EXPECT_EQ(s.GetString("wrongString"), std::nullopt);
    EXPECT_EQ(s.GetString("ads"), std::nullopt);
    EXPECT_EQ(s.GetString("nothing"), std::nullopt);
    EXPECT_EQ(s.GetNumber("wrongNumber"), std::nullopt);
    // Types are not converted: true is no number, 45 is no bool and 12 is no string.
    EXPECT_EQ(s.GetNumber("ads.enabled"), std::nullopt);
    EXPECT_EQ(s.GetBool("wrongBool"), std::nullopt);
    EXPECT_EQ(s.GetBool("ads.interval"), std::nullopt);
    EXPECT_EQ(s.GetStringList("analytics.tags"), std::nullopt);  // one item is not a string
    // A lone string is not taken for a list of one.
    EXPECT_EQ(s.GetStringList("ads.appKey"), std::nullopt);
}

TEST(Settings, FallbacksWarnOncePerKeyAndNeverShowValues) {
    engine::LogCapture log;
    Settings s = Settings::FromText(kDocument);
    EXPECT_EQ(s.GetString("ads.appKey", "x"), kSecret);
    EXPECT_EQ(s.GetNumber("ads.interval", 1), 45.0);
    EXPECT_TRUE(log.Lines().empty());  // present and right: silent

    for (int i = 0; i < 3; ++i) {  // read every frame: still one message per key
        EXPECT_EQ(s.GetNumber("wrongNumber", 7), 7.0);
        EXPECT_EQ(s.GetBool("wrongBool", true), true);
        EXPECT_EQ(s.GetString("wrongString", "fb"), "fb");
        EXPECT_EQ(s.GetString("ads.absent", "fb"), "fb");
        EXPECT_EQ(s.GetStringList("analytics.tags", {"x"}), (std::vector<std::string>{"x"}));
    }
    EXPECT_EQ(log.Count("\"wrongNumber\""), 1u);
    EXPECT_EQ(log.Count("\"wrongBool\""), 1u);
    EXPECT_EQ(log.Count("\"wrongString\""), 1u);
    EXPECT_EQ(log.Count("\"ads.absent\""), 1u);
    EXPECT_EQ(log.Count("\"analytics.tags\""), 1u);
    // Five keys are logged but only four are warnings: the three wrong* ones and analytics.tags.
    size_t warnings = 0;
    for (const auto& line : log.Lines()) {
        if (line.level == engine::LogLevel::Warning) ++warnings;
        EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;
        // The value of wrongString. The digits may not appear for any other reason either, so a
        // message carrying a count such as 120 would fail here.
        EXPECT_EQ(line.text.find("12"), std::string::npos) << line.text;
    }
    EXPECT_EQ(warnings, 4u);  // the missing key is an info line
}

TEST(Settings, BadFilesAndTextNameTheFileButNoValue) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Not all of these are broken JSON: some parse but are refused for their shape, such as a list
    // at the top level, one setting given twice, or a name used both as a value and as a parent.
    // All but the empty text hold the marker, so a leak would show.
    const std::vector<Case> cases{
        {"truncated.json", std::string("{\"ads\": {\"appKey\": \"") + kSecret},
        {"garbage.json", std::string("appKey=") + kSecret},
        {"list.json", std::string("[\"") + kSecret + "\"]"},
        {"trailing.json", std::string("{\"a\": \"") + kSecret + "\",}"},
        {"badutf8.json", std::string("{\"a\": \"") + kSecret + "\xC3\x28\"}"},
        {"empty.json", ""},
        // Given twice, in the two forms; and a dotted name with an empty part.
        {"twice.json", std::string("{\"ads\": {\"appKey\": \"") + kSecret + "\"}, \"ads.appKey\": \"" + kSecret + "\"}"},
        {"twice_under.json", std::string("{\"ads.appKey\": \"") + kSecret + "\", \"ads.appKey.x\": 1}"},
        {"empty_part.json", std::string("{\"ads..appKey\": \"") + kSecret + "\"}"},
        // Nested past any setting, in either form.
        {"deep.json", Repeat("{\"a\": ", 40) + "\"" + kSecret + "\"" + std::string(40, '}')},
        {"deep_name.json", "{\"a" + Repeat(".a", 40) + "\": \"" + kSecret + "\"}"},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = WriteTemp(c.name, c.text);
        std::string error;
        EXPECT_FALSE(Settings::Load(file, &error).has_value());
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_EQ(error.find(kSecret), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;

        std::string textError;
        // FromText hands back an object even on failure, so the message is what tells the caller.
        Settings fromText = Settings::FromText(c.text, &textError);
        EXPECT_FALSE(textError.empty());
        EXPECT_EQ(textError.find(kSecret), std::string::npos) << textError;
        // Failure is all or nothing: in trailing.json "a" is complete before the fault, and still
        // must not be readable.
        EXPECT_FALSE(fromText.Has("ads") || fromText.Has("a"));
        // Reached even after a failed check, because the loop uses EXPECT and not ASSERT, which
        // would return early.
        fs::remove(file);
    }
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(kSecret), std::string::npos) << line.text;

    std::string error;
    fs::path missing = fs::temp_directory_path() / "vosk-settings-does-not-exist.json";
    EXPECT_FALSE(Settings::Load(missing, &error));
    EXPECT_NE(error.find(missing.string()), std::string::npos);
    // A directory exists but cannot be loaded as a document, so it has to fail like a missing
    // file.
    EXPECT_FALSE(Settings::Load(fs::temp_directory_path(), &error));
    EXPECT_FALSE(error.empty());
}

// The README lists settings by their dotted names: a file may use those names, nested objects, or both.
TEST(Settings, DottedNamesAndNestedObjectsAreTheSameSettings) {
    // The same three settings fully nested, fully dotted, and mixed, with a dotted name inside a
    // nested object.
    const char* forms[] = {
        R"({"ads": {"appKey": "k", "rewarded": {"reward": "none"}}, "device": {"networkReachable": false}})",
        R"({"ads.appKey": "k", "ads.rewarded.reward": "none", "device.networkReachable": false})",
        R"({"ads": {"appKey": "k", "rewarded.reward": "none"}, "device.networkReachable": false})",
    };
    for (const char* text : forms) {
        SCOPED_TRACE(text);
        std::string error;
        Settings s = Settings::FromText(text, &error);
        EXPECT_TRUE(error.empty()) << error;
        EXPECT_EQ(s.GetString("ads.appKey"), "k");
        EXPECT_EQ(s.GetString("ads.rewarded.reward"), "none");
        EXPECT_EQ(s.GetBool("device.networkReachable"), false);
        EXPECT_EQ(s.Names(), (std::vector<std::string>{"ads.appKey", "ads.rewarded.reward", "device.networkReachable"}));
    }
    // An empty object, a list and a null are each listed under their own name. Lists are not
    // walked, so there is no name for the "c" inside "b".
    EXPECT_EQ(Settings::FromText(R"({"a": {}, "b": [1, {"c": 2}], "d": null})").Names(), (std::vector<std::string>{"a", "b", "d"}));
}

TEST(Settings, LoadsAFileAndCopiesShareIt) {
    fs::path file = WriteTemp("good.json", kDocument);
    std::string error;
    std::optional<Settings> loaded = Settings::Load(file, &error);
    // Removed before the ASSERT, which would leave the test and the file behind; the reads below
    // then work without the file.
    fs::remove(file);
    ASSERT_TRUE(loaded) << error;
    Settings copy = *loaded;
    loaded.reset();  // the copy keeps the document alive
    EXPECT_EQ(copy.GetString("ads.appKey"), kSecret);

    // Readers on several threads, including the fallback getters' bookkeeping.
    std::vector<std::thread> threads;
    // Each thread captures its own copy of the Settings object, all sharing one document. The
    // wrongBool read falls back each time, so 4000 calls pass through the record of keys already
    // reported.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([copy] {
            for (int i = 0; i < 500; ++i) {
                EXPECT_EQ(copy.GetNumber("ads.interval", 0), 45.0);
                EXPECT_EQ(copy.GetBool("wrongBool", false), false);
            }
        });
    // Joined before the vector goes out of scope, since destroying a running std::thread ends the
    // program.
    for (auto& t : threads) t.join();

    // A default-made object is usable: it holds no settings and gives back the fallback.
    Settings empty;
    EXPECT_FALSE(empty.Has("ads"));
    EXPECT_EQ(empty.GetNumber("ads.interval", 3), 3.0);
}
