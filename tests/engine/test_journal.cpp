/*
 * Checks the journal's JSON lines: their exact bytes, their numbers under another locale, writing
 * from many threads, opening and closing the file, and the frame stamps. The journal is shared by
 * the whole process, so each test first clears the captured lines and sets the clock to zero, by
 * hand or through JournalFile. Most checks compare two views of the same entries:
 * Journal::Lines(), filled at once, and the file, filled by a flush, the end of a frame or a
 * close.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Journal.h"
#include "engine/core/World.h"
#include "engine/platform/Haptics.h"
#include "locale_support.h"

namespace fs = std::filesystem;
using engine::Journal;
using engine::JournalEntry;

namespace {

// A line as written before the first frame: stamped with time 0 and frame 0.
std::string Stamped(std::string line) {
    // Swaps the closing brace for the stamp: {"kind":"event"} becomes
    // {"kind":"event","time":0.0,"frame":0}. It holds only while the clock is still at the zero
    // the test has set.
    line.pop_back();
    return line + R"(,"time":0.0,"frame":0})";
}

// A file that can't be opened gives an empty list as well, so an empty result alone does not prove
// that the file exists.
std::vector<std::string> FileLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Gives a test an open journal on a file of its own and undoes it afterwards. The process id in
// the name keeps test programs running side by side off each other's file.
struct JournalFile {
    fs::path path = fs::temp_directory_path() / ("vosk-journal-" + std::to_string(::getpid()) + ".jsonl");
    JournalFile() {
        Journal::Clear();
        Journal::SetClock(0.0, 0);
        std::string error;
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function and can't
        // be used in a constructor.
        EXPECT_TRUE(Journal::Open(path, &error)) << error;
    }
    ~JournalFile() {
        // Closed before the file is removed, since closing still writes out pending lines.
        Journal::Close();
        Journal::Clear();
        fs::remove(path);
    }
};

}  // namespace

// Covers each kind of value. The big integer is -(2^53 + 1), which a double can't hold, and the
// size is the largest 64-bit unsigned value; either would change if it were written by way of a
// double.
TEST(Journal, FieldsInOrderAndTextByteForByte) {
    JournalFile journal;
    JournalEntry("scene")
        .Set("name", std::string("Рівень 1 🚗"))
        .Set("index", 3)
        .Set("big", std::int64_t{-9007199254740993})
        .Set("size", size_t{18446744073709551615u})
        .Set("ratio", 0.1)
        .Set("ok", true)
        .Set("escapes", "q\"b\\n\n\t\x01\x7f")
        .Set("params", std::vector<std::pair<std::string, std::string>>{{"z", "1"}, {"a", "Ж"}})
        .SetNull("none")
        .Write();
    JournalEntry entry("ad");
    // A field set twice keeps its first position and takes the last value, so "placement" stays
    // ahead of "shown" but reads "second". The later "kind" does not replace the entry's own.
    entry.Set("placement", "first").Set("shown", false).Set("placement", "second").Set("kind", "other");
    entry.Set("time", 5.0).Set("frame", 9);  // the line's own, like "kind"
    // The reserved names belong to the line itself only; inside a nested object "kind" is an
    // ordinary field and is kept.
    entry.Set("params", JournalEntry::Object().Set("value", 0.0125).Set("n", 2).Set("kind", "a field here").SetNull("x"));
    entry.Write();
    // Invalid UTF-8: each bad byte becomes one U+FFFD (EF BF BD), so the three groups give 1, 2
    // and 3 of them. The literals are split because a hex escape would otherwise swallow the
    // letter b or c after it.
    JournalEntry("bad").Set("bytes", std::string("a\xff" "b\xC0\xAF" "c\xED\xA0\x80" "d")).Write();

    const std::vector<std::string> expected{
        Stamped(R"({"kind":"scene","name":"Рівень 1 🚗","index":3,"big":-9007199254740993,"size":18446744073709551615,)"
                R"("ratio":0.1,"ok":true,"escapes":"q\"b\\n\n\t\u0001)" "\x7f" R"(","params":{"z":"1","a":"Ж"},"none":null})"),
        Stamped(R"({"kind":"ad","placement":"second","shown":false,"params":{"value":0.0125,"n":2,"kind":"a field here","x":null}})"),
        Stamped("{\"kind\":\"bad\",\"bytes\":\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD" "c\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD" "d\"}"),
    };
    EXPECT_EQ(Journal::Lines(), expected);
    EXPECT_TRUE(FileLines(journal.path).empty());  // until the frame ends
    Journal::Flush();
    EXPECT_EQ(FileLines(journal.path), expected);
    // Parsed by a separate library, so the expected text itself is shown to be valid JSON.
    for (const auto& line : expected) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    EXPECT_EQ(Journal::Count("scene"), 1u);
    EXPECT_EQ(Journal::Count("ad"), 1u);
    EXPECT_EQ(Journal::Count("service"), 0u);
}

// The values include very large and very small ones, a repeating fraction and negative zero; each
// has to come back exactly, not nearly.
TEST(Journal, DoublesRoundTripWhateverTheLocale) {
    const std::vector<double> values{0.1, -2.5, 3.0, 1.0 / 3.0, 1e-300, 6.02214076e23, 123456789.125,
                                     std::numeric_limits<double>::max(), -0.0};
    std::vector<std::string> lines;
    {
        // The locale covers the writing alone; the parsing and comparing below run after it has
        // been restored.
        enginetest::CommaLocale comma;
        Journal::Clear();
        Journal::SetClock(0.0, 0);
        for (double v : values) JournalEntry("n").Set("v", v).Write();
        JournalEntry("n").Set("nan", std::nan("")).Set("inf", std::numeric_limits<double>::infinity()).Write();
        lines = Journal::Lines();
    }
    ASSERT_EQ(lines.size(), values.size() + 1);
    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        // Cuts out just the field "v", up to the comma before "time", so a comma found inside can
        // only be a decimal comma.
        const size_t from = lines[i].find("\"v\":"), to = lines[i].find(",\"time\"");
        EXPECT_EQ(lines[i].substr(from, to - from).find(','), std::string::npos);
        double back = nlohmann::json::parse(lines[i])["v"].get<double>();
        EXPECT_EQ(back, values[i]);
        // Needed for -0.0, which compares equal to 0.0 and would pass the check above with its
        // sign lost.
        EXPECT_EQ(std::signbit(back), std::signbit(values[i]));
    }
    // A whole number keeps its ".0". The last line covers NaN and infinity, which JSON can't
    // express and which are written as null.
    EXPECT_EQ(lines[2], Stamped(R"({"kind":"n","v":3.0})"));
    EXPECT_EQ(lines.back(), Stamped(R"({"kind":"n","nan":null,"inf":null})"));
    Journal::Clear();
}

// Eight writers of 2000 lines each compete with a thread that keeps flushing; no line may be lost,
// torn, doubled or put out of order.
TEST(Journal, ManyThreadsGiveWholeLines) {
    JournalFile journal;
    constexpr int kThreads = 8, kPerThread = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            // Each thread has its own letter and length, from 100 characters for thread 0 to 359
            // for thread 7, so text mixed in from another thread would show.
            const std::string padding(100 + t * 37, static_cast<char>('a' + t));
            for (int i = 0; i < kPerThread; ++i)
                JournalEntry("service").Set("thread", t).Set("i", i).Set("pad", padding).Write();
        });
    // Frames ending meanwhile.
    std::atomic<bool> writing{true};
    std::thread frames([&] {
        while (writing) Journal::Flush();
    });
    // The writers are joined first, so flushing goes on until the last line is written. The Flush
    // after both joins picks up what the loop had not yet written.
    for (auto& t : threads) t.join();
    writing = false;
    frames.join();
    Journal::Flush();

    auto captured = Journal::Lines();
    auto written = FileLines(journal.path);
    ASSERT_EQ(captured.size(), size_t{kThreads * kPerThread});
    // Compares order as well as content: the file has to follow the order of capture across all
    // threads and flushes.
    EXPECT_EQ(written, captured);
    EXPECT_EQ(Journal::Count("service"), size_t{kThreads * kPerThread});
    std::set<std::pair<int, int>> seen;
    std::vector<int> next(kThreads, 0);
    for (const auto& line : written) {
        auto j = nlohmann::json::parse(line);  // throws on a torn line
        int t = j["thread"], i = j["i"];
        ASSERT_EQ(j["pad"].get<std::string>(), std::string(100 + t * 37, static_cast<char>('a' + t)));
        EXPECT_EQ(i, next[t]++);  // each thread's lines in its own order
        seen.emplace(t, i);
    }
    // 16000 distinct pairs of thread and index: together with the equal line count, no entry is
    // missing or repeated.
    EXPECT_EQ(seen.size(), size_t{kThreads * kPerThread});
}

TEST(Journal, OpenFailsCleanlyAndCaptureWorksWithoutAFile) {
    Journal::Close();
    Journal::Clear();
    Journal::SetClock(0.0, 0);
    std::string error;
    // The parent directory must not exist for this case to fail as intended.
    fs::path bad = fs::temp_directory_path() / "vosk-no-such-dir" / "journal.jsonl";
    EXPECT_FALSE(Journal::Open(bad, &error));
    EXPECT_NE(error.find(bad.string()), std::string::npos) << error;
    EXPECT_FALSE(Journal::Open(fs::temp_directory_path(), &error));  // a directory
    EXPECT_FALSE(Journal::IsOpen());

    JournalEntry("event").Set("name", "level_start").Write();
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{Stamped(R"({"kind":"event","name":"level_start"})")}));
    EXPECT_EQ(Journal::Count("event"), 1u);

    // Open truncates what an earlier run left.
    fs::path file = fs::temp_directory_path() / ("vosk-journal-trunc-" + std::to_string(::getpid()) + ".jsonl");
    // The temporary stream closes at the end of the statement, so the old text is in the file
    // before Open runs.
    std::ofstream(file) << "old line\nother\n";
    ASSERT_TRUE(Journal::Open(file, &error)) << error;
    JournalEntry("event").Write();
    Journal::Close();
    EXPECT_EQ(FileLines(file), (std::vector<std::string>{Stamped(R"({"kind":"event"})")}));  // Close writes it out
    JournalEntry("event").Write();  // closed: captured only
    EXPECT_EQ(FileLines(file).size(), 1u);
    // One entry from before the file was opened, one written to it and one after the close:
    // neither Open nor Close clears what was captured.
    EXPECT_EQ(Journal::Count("event"), 3u);
    Journal::Clear();
    EXPECT_EQ(Journal::Count("event"), 0u);
    EXPECT_TRUE(Journal::Lines().empty());
    fs::remove(file);
}

// Every line carries the game time and frame it was written in; the file gets a frame's lines, in their
// order, when the frame ends, and a line from another thread between frames goes with the next.
TEST(Journal, LinesCarryTheirFrameAndReachTheFileWhenTheFrameEnds) {
    JournalFile journal;
    engine::World world;
    std::vector<size_t> inFileDuringTheFrame;
    const auto hook = world.AddFrameHook([&] {
        JournalEntry("tick").Set("n", 1).Write();
        JournalEntry("tick").Set("n", 2).Write();
        // Taken inside the frame, after its two entries, so it counts only lines from earlier
        // frames: 0, 2, 4, then 6.
        inFileDuringTheFrame.push_back(FileLines(journal.path).size());
    });
    world.Step(3);
    // Joined at once, which puts this entry between the third and fourth frames. It is not yet in
    // the file during frame 4, hence 6 there and not 7.
    std::thread([] { JournalEntry("sdk").Write(); }).join();
    world.Step();
    world.RemoveFrameHook(hook);

    EXPECT_EQ(inFileDuringTheFrame, (std::vector<size_t>{0, 2, 4, 6}));
    const auto lines = FileLines(journal.path);
    // Four frames of two lines each, and the thread's one.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines, Journal::Lines());
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const auto j = nlohmann::json::parse(lines[i]);
        // The thread's line (6) carries the moment of the frame before it.
        const std::uint64_t frame = i < 6 ? i / 2 + 1 : i == 6 ? 3 : 4;
        EXPECT_EQ(j["frame"].get<std::uint64_t>(), frame);
        EXPECT_NEAR(j["time"].get<double>(), static_cast<double>(frame) * world.frameSeconds(), 1e-9);
        if (i != 6) {
            EXPECT_EQ(j["n"].get<int>(), i < 6 ? static_cast<int>(i % 2) + 1 : static_cast<int>(i - 6));
        }
    }
}

// What the player hears and feels is journaled: each sound with its clip, how it was played and its
// source's object, each vibration with its length.
TEST(Journal, SoundsAndVibrations) {
    JournalFile journal;
    engine::World world;
    const engine::AudioClip music{"music", {}}, tap{"tap", {}};
    auto& source = world.CreateObject("Speaker").AddComponent<engine::AudioSource>();
    source.clip = &music;
    world.Step();
    // Drops whatever the set-up and the first step recorded, so only the three calls below are
    // compared.
    Journal::Clear();
    source.Play();
    source.PlayOneShot(&tap);
    world.haptics().Vibrate(60);
    std::vector<std::string> got;
    for (const auto& line : Journal::Lines()) {
        // This JSON type sorts its keys, so the expected strings are in alphabetical order, not in
        // the order written. The stamp is erased because only the event's own fields matter here.
        auto j = nlohmann::json::parse(line);
        j.erase("time");
        j.erase("frame");
        got.push_back(j.dump());
    }
    EXPECT_EQ(got, (std::vector<std::string>{R"({"clip":"music","kind":"sound","oneShot":false,"source":"Speaker"})",
                                             R"({"clip":"tap","kind":"sound","oneShot":true,"source":"Speaker"})",
                                             R"({"kind":"vibration","milliseconds":60})"}));
}
