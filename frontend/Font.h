#pragma once
// Fonts and text layout on the CPU side: metrics from a TrueType file (stb_truetype) and the placement
// of every glyph of an interface text inside its rectangle. Drawing is the renderer's.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "frontend/RichText.h"

namespace frontend {

class FontFace {
public:
    FontFace();
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool Load(const std::filesystem::path& file, std::string* error = nullptr);
    bool loaded() const { return loaded_; }

    // Font units to pixels for an em of `size` pixels.
    float Scale(float size) const;
    // In pixels for an em of `size`: ascent above the baseline (positive), descent below (negative),
    // and the distance between two baselines.
    float Ascent(float size) const { return static_cast<float>(ascent_) * Scale(size); }
    float Descent(float size) const { return static_cast<float>(descent_) * Scale(size); }
    float LineHeight(float size) const { return static_cast<float>(ascent_ - descent_ + lineGap_) * Scale(size); }

    // 0 when the font has no glyph for the code point.
    int GlyphIndex(char32_t codepoint) const;
    float Advance(int glyph, float size) const;
    float Kerning(int left, int right, float size) const;

    // The glyph's bitmap box at `scale` (pixels, y down from the baseline), and its coverage rendered into
    // `out` (width * height bytes).
    void BitmapBox(int glyph, float scale, int* x0, int* y0, int* x1, int* y1) const;
    void Rasterize(int glyph, float scale, std::uint8_t* out, int width, int height, int stride) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool loaded_ = false;
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    bool hasKerning_ = false;
};

// The regular and the bold face; a missing bold face falls back to the regular one.
struct FontSet {
    FontFace regular;
    FontFace bold;
    const FontFace& Face(bool wantBold) const { return wantBold && bold.loaded() ? bold : regular; }
    int FaceId(bool wantBold) const { return wantBold && bold.loaded() ? 1 : 0; }
    bool loaded() const { return regular.loaded(); }
    // Loads DejaVu Sans from the asset folder's fonts/ or the system's font folders.
    bool LoadDefault(const std::filesystem::path& assetRoot, std::string* error = nullptr);
};

// A glyph placed in the text's rectangle: its pen position on the baseline, in the rectangle's units
// with the origin at its bottom left and y up.
struct PlacedGlyph {
    int face = 0;
    int glyph = 0;
    float x = 0.0f, baseline = 0.0f;
    float size = 14.0f;  // em size in the rectangle's units
    engine::Vec4 color{1.0f};
    bool colorFromTag = false;
    bool italic = false;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    int lines = 0;
    float width = 0.0f;   // the widest line
    float height = 0.0f;  // all lines
};

// Words wrap at the rectangle's width (a word longer than the line is broken between letters), and a
// wrapped paragraph is balanced: it keeps its number of lines at the narrowest width that allows it, so
// that no word is left alone on its last line. Lines may run past the top or bottom. "\n" starts a new
// paragraph. A width of 0 or less never wraps. Kerning moves a letter against the one before it.
TextLayout LayoutText(const std::vector<TextRun>& runs, const FontSet& fonts, float width, float height,
                      engine::TextAnchor alignment);

}  // namespace frontend
