#pragma once
// Pixels on the CPU side: screenshots, sprite files, test checks.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace frontend {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

// RGBA8, top row first (the order image files use).
struct ImageRgba {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
    // x from the left, y from the top.
    Rgba8 At(int x, int y) const;
    // y from the bottom, as the engine's screen points count.
    Rgba8 AtScreen(int x, int y) const { return At(x, height - 1 - y); }
};

std::optional<ImageRgba> LoadImageFile(const std::filesystem::path& file, std::string* error = nullptr);
bool WritePng(const ImageRgba& image, const std::filesystem::path& file, std::string* error = nullptr);
// Every pixel as a `factor` x `factor` block (a factor below 2 gives the image as it is).
ImageRgba Upscale(const ImageRgba& image, int factor);

}  // namespace frontend
