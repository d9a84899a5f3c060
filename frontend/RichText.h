#pragma once
// Interface texts as runs of one style: the mark-up tags (<color=...>, <b>, <i>, <size=...> and their
// closing tags) become styles and are never drawn. The set of tags is exactly the one
// engine::Text::StripRichText removes, so a tag is either styled here or shown as written there, never
// both. A colour or size we cannot read drops its tag and keeps the style around it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace frontend {

struct TextStyle {
    engine::Vec4 color{1.0f};
    bool bold = false;
    bool italic = false;
    float size = 14.0f;
    bool colorFromTag = false;  // the colour came from a <color> tag (its alpha is the tag's)
};

struct TextRun {
    std::u32string text;
    TextStyle style;
};

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool richText);

// UTF-8 to code points; a malformed sequence becomes U+FFFD and decoding goes on.
std::u32string DecodeUtf8(std::string_view text);

// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name, optionally quoted.
bool ParseTagColor(std::string_view value, engine::Vec4* out);

}  // namespace frontend
