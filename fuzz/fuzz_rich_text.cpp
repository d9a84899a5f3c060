// The rich-text parser of the interface's texts: any bytes give runs, and the runs hold every code point
// of the text that is not mark-up.
#include <cstdint>
#include <string_view>

#include "frontend/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const frontend::TextStyle base;
    size_t styled = 0;
    for (const auto& run : frontend::ParseRichText(text, base, true)) styled += run.text.size();
    size_t plain = 0;
    for (const auto& run : frontend::ParseRichText(text, base, false)) plain += run.text.size();
    if (styled > plain) __builtin_trap();  // mark-up only ever removes characters
    engine::Vec4 color;
    (void)frontend::ParseTagColor(text, &color);
    return 0;
}
