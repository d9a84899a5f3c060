/*
 * Splits marked-up UTF-8 text into runs of code points that each carry one style. ParseRichText
 * walks the bytes once, gathers plain ones in a buffer, and turns that buffer into a run through
 * DecodeUtf8 whenever a tag is about to change the style. Malformed input is not reported as an
 * error: an unrecognised tag stays in the text, an unreadable tag value keeps the style in force,
 * and broken bytes become U+FFFD.
 */
#include "frontend/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/TagColor.h"

namespace frontend {
namespace {

// substr shortens the count at the end of the text, so a cut-off tag compares unequal; `at` itself
// must not exceed s.size().
bool StartsWith(std::string_view s, size_t at, std::string_view prefix) { return s.substr(at, prefix.size()) == prefix; }

// The value of "<name=value>" at `at` and the tag's length; 0 when there is no such tag there. Mirrors
// the engine's rule: the value is not empty and holds no '<'.
size_t ValueTag(std::string_view s, size_t at, std::string_view open, std::string_view* value) {
    if (!StartsWith(s, at, open)) return 0;
    // For "<size=20>" at 0, the value starts at 6 and '>' is found at 8, giving "20" and a tag
    // length of 9.
    size_t end = s.find_first_of("<>", at + open.size());
    if (end == std::string_view::npos || s[end] != '>' || end == at + open.size()) return 0;
    *value = s.substr(at + open.size(), end - at - open.size());
    return end - at + 1;
}

// Red sits in the top byte and alpha in the lowest: 0xFF800040 gives about (1, 0.502, 0, 0.251).
engine::Vec4 FromRgba(std::uint32_t v) {
    return {static_cast<float>((v >> 24) & 0xff) / 255.0f, static_cast<float>((v >> 16) & 0xff) / 255.0f,
            static_cast<float>((v >> 8) & 0xff) / 255.0f, static_cast<float>(v & 0xff) / 255.0f};
}

bool ParseSize(std::string_view value, float base, float* out) {
    value = engine::UnquoteTagValue(value);
    bool percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    float v = 0.0f;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // The whole value must be a number, so "20px" fails; from_chars also accepts "inf" and "nan",
    // hence the finite check. With base 20, "150%" gives 30. On failure `out` stays untouched.
    if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(v) || v <= 0.0f) return false;
    *out = std::clamp(percent ? base * v / 100.0f : v, 1.0f, 1000.0f);
    return true;
}

}  // namespace

bool ParseTagColor(std::string_view value, engine::Vec4* out) {
    std::uint32_t rgba = 0;
    if (!engine::ParseTagColor(value, &rgba)) return false;
    *out = FromRgba(rgba);
    return true;
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text is malformed too.
        bool ok = i + static_cast<size_t>(extra) < s.size();
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // `extra` picks the smallest value that needs this length, so C0 80, which decodes to 0,
        // is rejected.
        if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Stepping past the lead byte guarantees progress. The skip stops at the first byte
            // that is no continuation, so E2 41 gives U+FFFD and then 'A'.
            ++i;
            // Skip the continuation bytes of the broken sequence.
            while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::vector<TextRun> ParseRichText(std::string_view s, const TextStyle& base, bool richText) {
    std::vector<TextRun> runs;
    // Plain text gives exactly one run even when empty, whereas the tag path gives none for empty
    // text.
    if (!richText) {
        runs.push_back(TextRun{DecodeUtf8(s), base});
        return runs;
    }
    // Colours and sizes nest as stacks, bold and italic as counters. `colors` and `colorTagged`
    // must be pushed and popped together.
    std::vector<engine::Vec4> colors;
    std::vector<bool> colorTagged;
    std::vector<float> sizes;
    int boldDepth = 0, italicDepth = 0;
    auto current = [&] {
        TextStyle st = base;
        if (!colors.empty()) {
            st.color = colors.back();
            st.colorFromTag = colorTagged.back();
        }
        if (!sizes.empty()) st.size = sizes.back();
        st.bold = base.bold || boldDepth > 0;
        st.italic = base.italic || italicDepth > 0;
        return st;
    };
    std::string pending;
    // Has to run before a tag alters the stacks or counters, because current() reads them at this
    // moment. An empty buffer adds no run, so adjacent tags leave no empty ones.
    auto flush = [&] {
        if (pending.empty()) return;
        runs.push_back(TextRun{DecodeUtf8(pending), current()});
        pending.clear();
    };
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            std::string_view value;
            size_t len = 0;
            if (StartsWith(s, i, "</color>")) {
                flush();
                // A closing tag without an opening one changes nothing, but is still removed from
                // the text.
                if (!colors.empty()) {
                    colors.pop_back();
                    colorTagged.pop_back();
                }
                len = 8;
            } else if (StartsWith(s, i, "<b>")) {
                flush();
                ++boldDepth;
                len = 3;
            } else if (StartsWith(s, i, "</b>")) {
                flush();
                boldDepth = std::max(0, boldDepth - 1);
                len = 4;
            } else if (StartsWith(s, i, "<i>")) {
                flush();
                ++italicDepth;
                len = 3;
            } else if (StartsWith(s, i, "</i>")) {
                flush();
                italicDepth = std::max(0, italicDepth - 1);
                len = 4;
            } else if (StartsWith(s, i, "</size>")) {
                flush();
                if (!sizes.empty()) sizes.pop_back();
                len = 7;
            } else if ((len = ValueTag(s, i, "<color=", &value)) != 0) {
                flush();
                engine::Vec4 c;
                if (ParseTagColor(value, &c)) {
                    colors.push_back(c);
                    colorTagged.push_back(true);
                } else {
                    // Unreadable: keep what was in force, so that the closing tag still pairs up.
                    TextStyle st = current();
                    colors.push_back(st.color);
                    colorTagged.push_back(st.colorFromTag);
                }
            } else if ((len = ValueTag(s, i, "<size=", &value)) != 0) {
                flush();
                float size = current().size;
                float parsed;
                // A percentage refers to the base size, not the enclosing tag's: with base 20,
                // "<size=50%>" inside "<size=40>" gives 10. An unreadable value pushes the current
                // size again, so "</size>" still pairs up.
                if (ParseSize(value, base.size, &parsed)) size = parsed;
                sizes.push_back(size);
            }
            // Zero means no tag matched, and the '<' is then kept as an ordinary character.
            if (len) {
                i += len;
                continue;
            }
        }
        pending.push_back(s[i++]);
    }
    flush();
    return runs;
}

}  // namespace frontend
