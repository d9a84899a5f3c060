// Interface texts on the CPU side: mark-up, UTF-8 and layout with the DejaVu font.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/ui/Graphic.h"
#include "frontend/Font.h"
#include "frontend/RichText.h"

using frontend::DecodeUtf8;
using frontend::ParseRichText;
using frontend::TextRun;
using frontend::TextStyle;

namespace {

// Style is dropped and the text of the runs is glued in order, so a comparison sees which
// characters survive and not where one run ends and the next begins.
std::u32string Joined(const std::vector<TextRun>& runs) {
    std::u32string s;
    for (const auto& r : runs) s += r.text;
    return s;
}

// The first caller loads the set and later callers share it. It is allocated with new and kept for
// the whole process, so no destructor runs at exit. A failed load is recorded against the test
// that called first, and the set is still returned.
const frontend::FontSet& Fonts() {
    static frontend::FontSet* fonts = [] {
        auto* f = new frontend::FontSet();
        std::string error;
        EXPECT_TRUE(f->LoadDefault(engine::DefaultAssetRoot(), &error)) << error;
        return f;
    }();
    return *fonts;
}

}  // namespace

// Whatever the engine strips is styled here and nothing else is: a tag is never drawn as text, and text
// that only looks like a tag is never lost.
TEST(RichText, DrawsExactlyTheTextTheEngineStripsTo) {
    const char* cases[] = {
        "plain",
        "<color=#ff0000>red</color> and <b>bold</b>",
        "<b><i>both</i></b>",
        "<size=60>big</size> small",
        "<size=50%>half</size>",
        "<color=\"#00ff00\">quoted</color>",
        "<color=nonsense>kept style</color>",
        "<color=#12>bad hex</color>",
        "</b></color></size> closing tags alone",
        "<u>unknown tag stays</u>",
        "<color=>empty value stays",
        "a < b > c",
        "<color=#fff<b>nested open</b>",
        "Рівень <b>5</b> — <color=yellow>монети</color>",
        "<size=abc>bad size</size>",
        "",
    };
    TextStyle base;
    base.size = 40.0f;
    // StripRichText supplies the expected text, so a new case needs just its input. Both sides are
    // compared as code points.
    for (const char* text : cases) {
        const auto runs = ParseRichText(text, base, true);
        EXPECT_EQ(Joined(runs), DecodeUtf8(engine::Text::StripRichText(text))) << text;
        // With mark-up off, the text is drawn as written.
        EXPECT_EQ(Joined(ParseRichText(text, base, false)), DecodeUtf8(text)) << text;
    }
}

TEST(RichText, TagsBecomeStyles) {
    TextStyle base;
    // The alpha of 0.5 marks an inherited colour: the tag below gives 128/255, about 0.502, and
    // the 1e-6 tolerance tells the two apart.
    base.color = {1, 1, 1, 0.5f};
    base.size = 40.0f;
    // A run ends wherever the style changes, so the letters a to g land in runs 0 to 6 in order.
    // The checks below rely on that numbering: c sits inside both colour and bold, and g inside a
    // colour that can't be read.
    const auto runs = ParseRichText("a<color=#ff000080>b<b>c</b></color><size=20>d</size><size=50%>e</size><i>f</i><color=bogus>g</color>",
                                    base, true);
    ASSERT_EQ(runs.size(), 7u);
    EXPECT_FALSE(runs[0].style.colorFromTag);
    EXPECT_FLOAT_EQ(runs[0].style.color.a, 0.5f);
    EXPECT_TRUE(runs[1].style.colorFromTag);
    EXPECT_FLOAT_EQ(runs[1].style.color.r, 1.0f);
    EXPECT_FLOAT_EQ(runs[1].style.color.g, 0.0f);
    EXPECT_NEAR(runs[1].style.color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(runs[2].style.bold && runs[2].style.colorFromTag) << "styles nest";
    EXPECT_FALSE(runs[1].style.bold);
    EXPECT_FLOAT_EQ(runs[3].style.size, 20.0f);
    // Half of the base size 40 is 20, the same as the absolute size in run 3. Taking the
    // percentage of the preceding 20 would give 10.
    EXPECT_FLOAT_EQ(runs[4].style.size, 20.0f) << "percent of the element's own size";
    EXPECT_TRUE(runs[5].style.italic);
    EXPECT_FALSE(runs[6].style.colorFromTag) << "an unreadable colour keeps the colour around it";
    EXPECT_EQ(runs[6].text, U"g");
}

TEST(RichText, Colours) {
    struct Case {
        const char* value;
        bool ok;
        engine::Vec4 rgba;
    };
    // Short forms double their digits: the last 8 of #0f08 becomes 0x88, which is 136/255. In
    // #336699 the pairs are 51, 102 and 153, giving 0.2, 0.4 and 0.6. Names match whatever their
    // case, and quotes around a value are ignored. Five digits, non-hex digits, unknown names and
    // an empty value are refused.
    const Case cases[] = {
        {"#f00", true, {1, 0, 0, 1}},           {"#0f08", true, {0, 1, 0, 136 / 255.0f}},
        {"#336699", true, {0.2f, 0.4f, 0.6f, 1}}, {"#33669900", true, {0.2f, 0.4f, 0.6f, 0}},
        {"Yellow", true, {1, 1, 0, 1}},           {"'red'", true, {1, 0, 0, 1}},
        {"#12345", false, {}},                    {"#ggg", false, {}},
        {"chartreuse-ish", false, {}},            {"", false, {}},
    };
    for (const Case& c : cases) {
        // Starting from -1, which no expected colour contains, exposes a component that the parser
        // left unwritten.
        engine::Vec4 got(-1.0f);
        EXPECT_EQ(frontend::ParseTagColor(c.value, &got), c.ok) << c.value;
        if (!c.ok) continue;
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.rgba[i], 1e-6f) << c.value;
    }
}

TEST(Utf8, DecodesCyrillicAndReplacesMalformedBytes) {
    EXPECT_EQ(DecodeUtf8("Рівень"), U"Рівень");
    // The literal is split before b because b is itself a hex digit and would otherwise be read as
    // part of the \x80 escape.
    EXPECT_EQ(DecodeUtf8("a\xF0\x9F\x98\x80" "b"), U"a\U0001F600b");
    // A lone continuation byte, a cut-off sequence, an overlong slash, a surrogate, past U+10FFFF.
    EXPECT_EQ(DecodeUtf8("a\x80z"), U"a\uFFFDz");
    EXPECT_EQ(DecodeUtf8("a\xD0"), U"a\uFFFD");
    // C0 AF would spell the slash 0x2F in two bytes. The pair gives one replacement character, not
    // two, and x follows untouched.
    EXPECT_EQ(DecodeUtf8("\xC0\xAFx"), U"\uFFFDx");
    // These three bytes encode U+D800, again replaced as one unit.
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80y"), U"\uFFFDy");
    EXPECT_EQ(DecodeUtf8("\xF4\x90\x80\x80"), U"\uFFFD");
    // E2 announces two continuation bytes and gets just 82. One replacement stands for both, and x
    // is kept as a letter.
    EXPECT_EQ(DecodeUtf8("\xE2\x82x"), U"\uFFFDx") << "the byte that broke the sequence is read again";
}

TEST(TextLayout, DejaVuHasTheGlyphsTheGameWrites) {
    const auto& fonts = Fonts();
    // Fonts() does not stop a test when loading fails, so this one stops itself before asking for
    // glyphs.
    ASSERT_TRUE(fonts.loaded());
    ASSERT_TRUE(fonts.bold.loaded());
    // The string object leaves out the terminating zero, which a loop over the bare literal would
    // also visit. Index 0 is the font's missing glyph, so a nonzero index means the character can
    // be drawn.
    for (char32_t c : std::u32string(U"Рівень ЇїЄєҐґ Level 0123456789 ×✕")) {
        if (c == U' ') continue;
        EXPECT_NE(fonts.regular.GlyphIndex(c), 0) << static_cast<unsigned>(c);
        EXPECT_NE(fonts.bold.GlyphIndex(c), 0) << static_cast<unsigned>(c);
    }
}

TEST(TextLayout, WrapsAlignsAndBreaksLines) {
    const auto& fonts = Fonts();
    TextStyle base;
    base.size = 40.0f;
    auto layout = [&](const char* text, float w, float h, engine::TextAnchor a) {
        return frontend::LayoutText(ParseRichText(text, base, true), fonts, w, h, a);
    };
    const float lineHeight = fonts.regular.LineHeight(40.0f);

    // One line, centred both ways.
    auto one = layout("Level 12", 400, 100, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(one.lines, 1);
    EXPECT_EQ(one.glyphs.size(), 7u) << "spaces place no glyph";
    EXPECT_NEAR(one.glyphs.front().x, (400 - one.width) / 2, 0.01f);
    EXPECT_NEAR(one.height, lineHeight, 0.01f);

    // Words wrap at the width; nothing starts past the right edge.
    auto wrapped = layout("one two three four five six", 200, 300, engine::TextAnchor::UpperLeft);
    EXPECT_GT(wrapped.lines, 1);
    EXPECT_LE(wrapped.width, 200.0f + 0.01f);
    EXPECT_NEAR(wrapped.glyphs.front().x, 0.0f, 0.01f);
    // Baselines are measured upwards from the bottom of the box, so the first one lies an ascent
    // below the top edge at 300.
    EXPECT_NEAR(wrapped.glyphs.front().baseline, 300 - fonts.regular.Ascent(40.0f), 0.01f);

    // A word longer than the line is broken between letters.
    auto longWord = layout("Антидисестаблішментаріанство", 150, 100, engine::TextAnchor::LowerRight);
    EXPECT_GT(longWord.lines, 2);
    EXPECT_LE(longWord.width, 150.0f + 0.01f);
    for (const auto& g : longWord.glyphs) EXPECT_LT(g.x, 150.0f);

    // "\n" breaks; lower alignment puts the last line at the bottom.
    auto two = layout("a\nb", 100, 200, engine::TextAnchor::LowerLeft);
    EXPECT_EQ(two.lines, 2);
    ASSERT_EQ(two.glyphs.size(), 2u);
    // The last line fills the strip from 0 to lineHeight, and its baseline is an ascent below the
    // top of that strip.
    EXPECT_NEAR(two.glyphs[1].baseline, lineHeight - fonts.regular.Ascent(40.0f), 0.01f);
    EXPECT_NEAR(two.glyphs[0].baseline - two.glyphs[1].baseline, lineHeight, 0.01f);

    // Bigger mark-up makes a taller line; a zero width never wraps.
    auto sized = layout("a<size=80>B</size>", 0, 100, engine::TextAnchor::UpperLeft);
    EXPECT_EQ(sized.lines, 1);
    // The tallest run decides the height of a shared line, so the 40 of the letter a has no effect
    // here.
    EXPECT_NEAR(sized.height, fonts.regular.LineHeight(80.0f), 0.01f);
    EXPECT_EQ(layout("", 100, 100, engine::TextAnchor::MiddleCenter).glyphs.size(), 0u);
}

// The pen moves by each letter's advance, and kerning moves a letter against the one before it: a kerned
// pair that moved the letter after it instead made "FAILED" read "FA ILED" with the A and I touching.
TEST(TextLayout, KerningMovesTheLetterItPairsWith) {
    const auto& fonts = Fonts();
    for (bool bold : {false, true}) {
        const frontend::FontFace& face = fonts.Face(bold);
        ASSERT_LT(face.Kerning(face.GlyphIndex(U'F'), face.GlyphIndex(U'A'), 54.0f), -1.0f) << "DejaVu kerns F and A";
        for (const char* text : {"LEVEL FAILED", "AVATAR", "To Wave, Ty"}) {
            TextStyle base;
            base.size = 54.0f;
            base.bold = bold;
            const auto layout = frontend::LayoutText(ParseRichText(text, base, false), fonts, 0, 100, engine::TextAnchor::LowerLeft);
            // Where each letter's pen stands, from the font's own metrics.
            std::vector<float> pens;
            float pen = 0.0f;
            int previous = -1;
            for (char32_t c : DecodeUtf8(text)) {
                const int glyph = face.GlyphIndex(c);
                if (previous >= 0) pen += face.Kerning(previous, glyph, 54.0f);
                if (c != U' ') pens.push_back(pen);
                pen += face.Advance(glyph, 54.0f);
                previous = glyph;
            }
            ASSERT_EQ(layout.glyphs.size(), pens.size()) << text;
            for (size_t i = 0; i < pens.size(); ++i) EXPECT_NEAR(layout.glyphs[i].x, pens[i], 0.01f) << text << " letter " << i;
            EXPECT_NEAR(layout.width, pen, 0.01f) << text;
        }
    }
}

// A message that wraps keeps its lines even: no word alone on the last line, every line within the width.
TEST(TextLayout, WrappedLinesAreBalanced) {
    const auto& fonts = Fonts();
    struct Case {
        const char* text;
        float size, width;
        bool bold;
    };
    const Case cases[] = {
        {"No room left! Take one more slot", 32, 540, true},
        {"No parking slot left for the queue", 32, 520, false},
        {"one two three four five six seven eight nine ten eleven", 40, 420, false},
    };
    for (const Case& c : cases) {
        TextStyle base;
        base.size = c.size;
        base.bold = c.bold;
        const auto runs = ParseRichText(c.text, base, false);
        const auto layout = frontend::LayoutText(runs, fonts, c.width, 200, engine::TextAnchor::MiddleCenter);
        ASSERT_GT(layout.lines, 1) << c.text << " fits one line: the case shows nothing";
        // Letters per line, and each line's reach.
        std::map<float, std::pair<int, float>, std::greater<>> rows;  // baseline: letters, right end
        for (const auto& g : layout.glyphs) {
            auto& row = rows[g.baseline];
            ++row.first;
            row.second = std::max(row.second, g.x + fonts.Face(c.bold).Advance(g.glyph, g.size));
        }
        ASSERT_EQ(rows.size(), static_cast<size_t>(layout.lines)) << c.text;
        int fewest = 1 << 30, most = 0;
        for (const auto& [baseline, row] : rows) {
            fewest = std::min(fewest, row.first);
            most = std::max(most, row.first);
            EXPECT_LE(row.second, (c.width + layout.width) / 2 + 0.5f) << c.text << ": a line past the width";
        }
        EXPECT_GE(fewest * 3, most * 2) << c.text << ": lines of " << fewest << " and " << most << " letters";
        EXPECT_LE(layout.width, c.width + 0.01f) << c.text;
        // Balancing keeps the number of lines greedy wrapping gives.
        EXPECT_EQ(layout.lines, c.size == 40 ? 3 : 2) << c.text;
    }
    // Text that fits stays on one line, and a word longer than the line is still broken between letters.
    TextStyle base;
    base.size = 40.0f;
    EXPECT_EQ(frontend::LayoutText(ParseRichText("Level 12", base, false), fonts, 400, 100, engine::TextAnchor::MiddleCenter).lines, 1);
    const auto longWord = frontend::LayoutText(ParseRichText("Антидисестаблішментаріанство", base, false), fonts, 150, 100,
                                               engine::TextAnchor::MiddleCenter);
    EXPECT_GT(longWord.lines, 2);
    EXPECT_LE(longWord.width, 150.0f + 0.01f);
}
