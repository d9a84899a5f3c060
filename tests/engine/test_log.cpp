// The log's echo to a terminal: colour tags become the terminal's colours, or are left out.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

using engine::Log;

TEST(LogEcho, ColourTagsBecomeTerminalColoursOrAreLeftOut) {
    struct Case {
        const char* text;
        const char* plain;
        const char* coloured;
    };
    const Case cases[] = {
        {"<color=#3AF9B3>Parking slot reached</color>", "Parking slot reached", "\x1b[38;2;58;249;179mParking slot reached\x1b[0m"},
        {"<color=Green>Win</color> now", "Win now", "\x1b[38;2;0;128;0mWin\x1b[0m now"},
        {"a <color=red>b <color=#fff>c</color> d</color> e", "a b c d e",
         "a \x1b[38;2;255;0;0mb \x1b[38;2;255;255;255mc\x1b[38;2;255;0;0m d\x1b[0m e"},
        // An unreadable colour keeps the one in force; an unclosed one is reset at the end.
        {"<color=sunset>x</color>", "x", "\x1b[0mx\x1b[0m"},
        {"<color=yellow>left open", "left open", "\x1b[38;2;255;255;0mleft open\x1b[0m"},
        // Not colour tags: kept as written.
        {"List<int> and </color> and <color=>", "List<int> and </color> and <color=>", "List<int> and </color> and <color=>"},
        {"Рівень <b>1</b>", "Рівень <b>1</b>", "Рівень <b>1</b>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Log::ForTerminal(c.text, false), c.plain);
        EXPECT_EQ(Log::ForTerminal(c.text, true), c.coloured);
    }
    // The capture keeps the text as it was written.
    engine::LogCapture capture;
    Log::Info("<color=red>as written</color>");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "<color=red>as written</color>");
}
