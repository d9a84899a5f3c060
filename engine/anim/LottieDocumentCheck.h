#pragma once
// The gate in front of the vector-animation player. rlottie trusts its input: deep nesting overflows its
// stack, and negative dashes, big repeaters, huge coordinates or long parent chains hang its render for
// good. So a document reaches it only when this check accepts it, and the check is an allow-list: what it
// does not know it refuses.
//
// Accepted: a document of at most 512 KiB and 48 levels of JSON nesting, with no duplicate keys, strings
// of at most 256 bytes, every number finite; w and h integers 1 to 1024, fr 1 to 120, 0 <= ip < op,
// op - ip <= 600; at most 48 shape (4) and solid (1) layers whose parents exist without cycles; shape
// items "gr", "sh", "rc", "el", "fl", "st" and "tr" ("ty" first), groups at most 16 deep, paths of at
// most 256 points with matching arrays; dashes only static, each length at least 1; no assets, precomps,
// images, texts, masks, mattes, effects, expressions or 3D. Every value an animated property can reach,
// easing overshoot included (a cubic easing stays within its control points' hull), stays within bounds
// (coordinates 4096, scale 1000 %, stroke width 256, opacity and colours in range), and so does every
// drawn point once all transforms up the groups and the parent chain are applied (100,000).
//
// Depends on the standard library and the JSON reader only, so that the fuzz target can build it alone.

#include <string>
#include <string_view>

namespace engine {

// True when the document may be given to the player; otherwise false with the reason in *reason.
bool CheckLottieDocument(std::string_view text, std::string* reason = nullptr);

}  // namespace engine
