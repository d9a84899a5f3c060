/*
 * Draws 16 random bytes, stamps the version and variant bits into them and writes them as
 * hyphenated hexadecimal.
 */
#include "engine/core/Guid.h"

#include <array>
#include <cstdint>
#include <random>

namespace engine {

std::string NewGuid() {
    std::random_device entropy;
    std::array<std::uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = entropy();
        // Low byte first; four words fill the 16 bytes.
        for (size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    // 0xa7 becomes 0x47, so the third group starts with a 4.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);  // version 4: random
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);  // the standard variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Each byte gives two digits, so the break at byte 4 comes after 8 of them.
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(kHex[bytes[i] >> 4]);
        out.push_back(kHex[bytes[i] & 0x0f]);
    }
    return out;
}

}  // namespace engine
