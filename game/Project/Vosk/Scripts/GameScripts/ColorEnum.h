#pragma once
// The eight colours shared by vehicles, passengers and the power-ups. The names are also how materials
// are matched to colours, so their order matters: "LightBlue" must be tried before "Blue".

#include <array>
#include <cstdint>
#include <string_view>

namespace Project::Vosk::Scripts {

enum class ColorEnum : std::int32_t {
    Red = 0,
    Green = 1,
    LightBlue = 2,
    Blue = 3,
    Yellow = 4,
    Orange = 5,
    Pink = 6,
    Purple = 7,
};

inline constexpr int kColorCount = 8;

inline constexpr std::array<ColorEnum, kColorCount> kAllColors = {
    ColorEnum::Red,    ColorEnum::Green,  ColorEnum::LightBlue, ColorEnum::Blue,
    ColorEnum::Yellow, ColorEnum::Orange, ColorEnum::Pink,      ColorEnum::Purple,
};

inline constexpr std::array<std::string_view, kColorCount> kColorNames = {
    "Red", "Green", "LightBlue", "Blue", "Yellow", "Orange", "Pink", "Purple",
};

inline std::string_view ColorName(ColorEnum c) {
    auto i = static_cast<std::size_t>(c);
    return i < kColorNames.size() ? kColorNames[i] : std::string_view("Unknown");
}

}  // namespace Project::Vosk::Scripts
