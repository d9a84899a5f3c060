/*
 * Turns marked-up UTF-8 into runs of code points that share one style. ParseRichText walks the
 * bytes once and gathers plain text in a buffer; a recognised tag first flushes that buffer under
 * the style in force, then changes the stacks and counters the next style is computed from. Tag
 * values pass through ValueTag and then ParseTagColor or ParseSize, and flushed text through
 * DecodeUtf8. No state outlives a call.
 */
#include "frontend/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace frontend {
namespace {

// Needs at <= s.size(), since substr throws beyond that. A prefix longer than the rest of the text
// simply compares unequal, because substr clips.
bool StartsWith(std::string_view s, size_t at, std::string_view prefix) { return s.substr(at, prefix.size()) == prefix; }

// The value of "<name=value>" at `at` and the tag's length; 0 when there is no such tag there. Mirrors
// the engine's rule: the value is not empty and holds no '<'.
size_t ValueTag(std::string_view s, size_t at, std::string_view open, std::string_view* value) {
    if (!StartsWith(s, at, open)) return 0;
    // Stopping at either bracket keeps a value from running into the next tag: in "<color=<b>" the
    // search ends at the second '<' and the tag is refused.
    size_t end = s.find_first_of("<>", at + open.size());
    if (end == std::string_view::npos || s[end] != '>' || end == at + open.size()) return 0;
    *value = s.substr(at + open.size(), end - at - open.size());
    // For "<size=20>" at 0 the opening part is 6 long and end is 8, so the value is "20" and the
    // length 9.
    return end - at + 1;
}

std::string_view Unquote(std::string_view v) {
    // A lone quote character is its own front and back, so the size test is what stops it from
    // being stripped as a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    std::string_view name;
    std::uint32_t rgba;
};
// Names are lower case because ParseTagColor lowers its input before comparing. Values are packed
// with red in the top byte and alpha in the lowest, the order FromRgba unpacks.
constexpr NamedColor kNames[] = {
    {"aqua", 0x00ffffff},   {"black", 0x000000ff},     {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},   {"gray", 0x808080ff},      {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},    {"olive", 0x808000ff},
    {"orange", 0xffa500ff}, {"purple", 0x800080ff},    {"red", 0xff0000ff},     {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},   {"white", 0xffffffff},     {"yellow", 0xffff00ff},
};

engine::Vec4 FromRgba(std::uint32_t v) {
    return {static_cast<float>((v >> 24) & 0xff) / 255.0f, static_cast<float>((v >> 16) & 0xff) / 255.0f,
            static_cast<float>((v >> 8) & 0xff) / 255.0f, static_cast<float>(v & 0xff) / 255.0f};
}

// Reads an absolute size or a percentage of base, clamped to 1..1000: with base 20, "150%" gives
// 30 and "0.5" gives 1. On false *out is left untouched.
bool ParseSize(std::string_view value, float base, float* out) {
    value = Unquote(value);
    bool percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    float v = 0.0f;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    // from_chars stops quietly at the first character it cannot use, so the end test is what
    // refuses "12px". It also accepts "inf" and "nan", hence isfinite.
    if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(v) || v <= 0.0f) return false;
    *out = std::clamp(percent ? base * v / 100.0f : v, 1.0f, 1000.0f);
    return true;
}

}  // namespace

// Writes *out only on success, so a caller may test the result and keep its own colour otherwise.
bool ParseTagColor(std::string_view value, engine::Vec4* out) {
    value = Unquote(value);
    if (value.empty()) return false;
    if (value.front() == '#') {
        std::string_view hex = value.substr(1);
        // This test also bounds the loop below to the eight entries of d.
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
        int d[8];
        for (size_t i = 0; i < hex.size(); ++i)
            if ((d[i] = HexDigit(hex[i])) < 0) return false;
        std::uint32_t rgba = 0;
        if (hex.size() <= 4) {
            for (size_t i = 0; i < 4; ++i) {
                // A short form doubles each digit: 8 becomes 8 * 17 = 136, which is 0x88. With
                // three digits the fourth channel, alpha, becomes 255.
                int v = i < hex.size() ? d[i] * 17 : 255;
                rgba = (rgba << 8) | static_cast<std::uint32_t>(v);
            }
        } else {
            for (size_t i = 0; i < 4; ++i) {
                // Two digits make a channel, so "#ff8000" gives 255, 128, 0 and, for want of a
                // fourth pair, an opaque alpha.
                int v = i * 2 < hex.size() ? d[i * 2] * 16 + d[i * 2 + 1] : 255;
                rgba = (rgba << 8) | static_cast<std::uint32_t>(v);
            }
        }
        *out = FromRgba(rgba);
        return true;
    }
    std::string lower(value);
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // above 0x7F can be as plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const NamedColor& n : kNames)
        if (n.name == lower) {
            *out = FromRgba(n.rgba);
            return true;
        }
    return false;
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    // Every code point consumes at least one byte, so the byte count is an upper bound.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        // The high bits of the first byte tell how many continuation bytes follow; the mask keeps
        // its payload. E2 82 AC goes 0x2, 0x82, 0x20AC.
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
            // A continuation byte without a lead, or a byte from F8 up, starts nothing. Stepping
            // by one guarantees progress.
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text is malformed too.
        bool ok = i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        // kMin is indexed by the number of continuation bytes: C0 80 decodes to 0, below the 0x80
        // a two-byte form must reach.
        if (ok && (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Step over the lead byte only, so that a valid character right after the break
            // survives: E2 82 41 becomes U+FFFD and then 'A'.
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
    if (!richText) {
        // Without mark-up there is always exactly one run, even for empty text; the tagged path
        // returns no runs for that.
        runs.push_back(TextRun{DecodeUtf8(s), base});
        return runs;
    }
    // colors and colorTagged are one stack in two vectors and must be pushed and popped together.
    std::vector<engine::Vec4> colors;
    std::vector<bool> colorTagged;
    std::vector<float> sizes;
    // Bold and italic carry no value, so a nesting depth is enough. A base style that is already
    // bold stays so whatever the tags say.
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
    // Holds raw bytes, not code points. Cutting at '<' cannot split a character, since UTF-8 uses
    // ASCII bytes for nothing else.
    std::string pending;
    // Must run before a tag changes the stacks or depths, because current() is read here;
    // otherwise the text before a tag would take the tag's style. Adjacent tags produce no empty
    // run.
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
                // A stray closing tag must not push the depth below zero, or the next opening tag
                // would have no effect.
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
                // Percentages refer to the base size, not the enclosing tag's: with base 20, "50%"
                // inside "<size=40>" gives 10. An unreadable size pushes the current one, so its
                // closing tag still has an entry to pop.
                if (ParseSize(value, base.size, &parsed)) size = parsed;
                sizes.push_back(size);
            }
            // A zero length means no known tag starts here, so the '<' is kept as ordinary text.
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
