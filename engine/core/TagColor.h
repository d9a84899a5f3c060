#pragma once
// The colours that mark-up names in <color=...> tags, in interface texts and in log lines: "#rgb",
// "#rgba", "#rrggbb", "#rrggbbaa" or a colour name ("red", "Green"), optionally quoted.

#include <cstdint>
#include <string_view>

namespace engine {

// As 0xRRGGBBAA; false, with *rgba untouched, for a colour it cannot read.
bool ParseTagColor(std::string_view value, std::uint32_t* rgba);
// A tag value without the quotes around it, if it has them.
std::string_view UnquoteTagValue(std::string_view value);

}  // namespace engine
