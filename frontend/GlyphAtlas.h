#pragma once
// Rasterised glyphs in one GL_R8 texture (core profile has no GL_ALPHA), packed in shelves and made on
// first use at the pixel size they are drawn at. When the texture is full it starts over; the caller then
// lays the frame's texts out again (generation() tells).

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "frontend/Font.h"
#include "frontend/Gl.h"

namespace frontend {

struct AtlasGlyph {
    // Texture coordinates of the bitmap.
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    // The bitmap's box in raster pixels, relative to the pen on the baseline, y down.
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

class GlyphAtlas {
public:
    static constexpr int kMaxPixelSize = 160;  // larger texts scale this raster up

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    void Init(int size = 2048);
    // Null only when the glyph cannot be placed even in an empty texture.
    const AtlasGlyph* Get(const FontSet& fonts, int face, int glyph, int pixelSize);
    GLuint texture() const { return texture_; }
    std::uint64_t generation() const { return generation_; }

private:
    void Clear();

    GLuint texture_ = 0;
    int size_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::uint64_t generation_ = 0;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace frontend
