/*
 * Reads a colour from a tag value into one 32-bit number with red in the top byte and alpha in the
 * lowest. ParseTagColor strips quotes first, then treats a value starting with '#' as hex digits
 * and anything else as a name in the table. The output is written only on success.
 */
#include "engine/core/TagColor.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {
namespace {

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

// Names must be lower case here, because the lookup lowers the input before comparing.
constexpr NamedColor kNames[] = {
    {"aqua", 0x00ffffff},   {"black", 0x000000ff},     {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},   {"gray", 0x808080ff},      {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},    {"olive", 0x808000ff},
    {"orange", 0xffa500ff}, {"purple", 0x800080ff},    {"red", 0xff0000ff},     {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},   {"white", 0xffffffff},     {"yellow", 0xffff00ff},
};

}  // namespace

std::string_view UnquoteTagValue(std::string_view v) {
    // Only a matching pair is removed, and the size test keeps a lone quote from counting as both
    // ends. The result is a view into the caller's text.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

bool ParseTagColor(std::string_view value, std::uint32_t* out) {
    value = UnquoteTagValue(value);
    if (value.empty()) return false;
    if (value.front() == '#') {
        std::string_view hex = value.substr(1);
        // This check also keeps the digits within d[8].
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
        int d[8];
        for (size_t i = 0; i < hex.size(); ++i)
            if ((d[i] = HexDigit(hex[i])) < 0) return false;
        std::uint32_t rgba = 0;
        if (hex.size() <= 4) {
            for (size_t i = 0; i < 4; ++i) {
                // Multiplying by 17 doubles a digit (f becomes ff), and a missing alpha becomes
                // 255: "#f80" gives 0xff8800ff.
                int v = i < hex.size() ? d[i] * 17 : 255;
                rgba = (rgba << 8) | static_cast<std::uint32_t>(v);
            }
        } else {
            for (size_t i = 0; i < 4; ++i) {
                // Digits pair up, high one first: "#ff8000" gives 255, 128, 0, and with no fourth
                // pair alpha is 255.
                int v = i * 2 < hex.size() ? d[i * 2] * 16 + d[i * 2 + 1] : 255;
                rgba = (rgba << 8) | static_cast<std::uint32_t>(v);
            }
        }
        *out = rgba;
        return true;
    }
    std::string lower(value);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const NamedColor& n : kNames)
        if (n.name == lower) {
            *out = n.rgba;
            return true;
        }
    return false;
}

}  // namespace engine
