/*
 * Fills one square single-channel texture with glyph bitmaps as they are asked for and remembers
 * where they went. Init makes the texture and needs a current GL context. After that Get looks a
 * glyph up by face, pixel size and index and, on a miss, rasterises it, uploads it and places it
 * on the current shelf. A full texture empties the map and raises the generation, which makes
 * coordinates handed out earlier stale.
 */
#include "frontend/GlyphAtlas.h"

#include <algorithm>

namespace frontend {

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void GlyphAtlas::Init(int size) {
    size_ = size;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    std::vector<std::uint8_t> zeros(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, zeros.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    Clear();
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    // Texel (0,0) stays empty: the start of the first shelf is one pixel in.
    shelfX_ = 1;
    shelfY_ = 1;
    shelfHeight_ = 0;
    ++generation_;
}

const AtlasGlyph* GlyphAtlas::Get(const FontSet& fonts, int face, int glyph, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // Face from bit 48, pixel size from bit 32, glyph index in the low 32 bits. The clamp above
    // keeps the size far below 16 bits, so it cannot run into the face.
    const std::uint64_t key = (static_cast<std::uint64_t>(face) << 48) | (static_cast<std::uint64_t>(pixelSize) << 32) |
                              static_cast<std::uint32_t>(glyph);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

    const FontFace& font = face == 1 ? fonts.Face(true) : fonts.regular;
    const float scale = font.Scale(static_cast<float>(pixelSize));
    AtlasGlyph g;
    font.BitmapBox(glyph, scale, &g.x0, &g.y0, &g.x1, &g.y1);
    const int w = g.x1 - g.x0, h = g.y1 - g.y0;
    if (w > 0 && h > 0) {
        if (w + 2 > size_ || h + 2 > size_) return nullptr;
        // Neighbours are one texel apart: with w = 10 at shelfX_ = 1 the bitmap covers texels 1 to
        // 10 and the next one starts at 12.
        if (shelfX_ + w + 1 > size_) {
            shelfY_ += shelfHeight_ + 1;
            shelfX_ = 1;
            shelfHeight_ = 0;
        }
        if (shelfY_ + h + 1 > size_) {
            Clear();  // full: start over; the caller sees the new generation and lays out again
        }
        scratch_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
        font.Rasterize(glyph, scale, scratch_.data(), w, h, w);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, w, h, GL_RED, GL_UNSIGNED_BYTE, scratch_.data());
        const float inv = 1.0f / static_cast<float>(size_);
        g.u0 = static_cast<float>(shelfX_) * inv;
        g.v0 = static_cast<float>(shelfY_) * inv;
        g.u1 = static_cast<float>(shelfX_ + w) * inv;
        g.v1 = static_cast<float>(shelfY_ + h) * inv;
        shelfX_ += w + 1;
        shelfHeight_ = std::max(shelfHeight_, h);
    }
    // Boxes without area are stored too, so a blank glyph is measured once. The pointer holds
    // until the map is next cleared.
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace frontend
