#include "engine/core/Guid.h"

#include "engine/core/Random.h"

namespace engine {

std::string NewGuid() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        int byte = Random::Range(0, 256);
        if (i == 6) byte = (byte & 0x0f) | 0x40;  // version 4
        if (i == 8) byte = (byte & 0x3f) | 0x80;  // the standard variant
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0f];
    }
    return out;
}

}  // namespace engine
