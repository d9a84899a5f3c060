/*
 * Reads TrueType metrics and bitmaps through stb_truetype and turns styled text runs into placed
 * glyphs. A FontFace must load before its queries mean anything; until then they answer zero or do
 * nothing. LayoutText works in two passes over shared lines of items: the first adds letters and
 * breaks lines that grow too wide, the second measures the lines and places their glyphs from the
 * top down. Alignment has to wait for the second pass, because it needs the final widths and the
 * height of the whole block.
 */
#include "frontend/Font.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace frontend {

// The stb info keeps a pointer into data, so the bytes must stay alive and unchanged for as long
// as the face is in use.
struct FontFace::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

FontFace::FontFace() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to destroy it.
FontFace::~FontFace() = default;

bool FontFace::Load(const std::filesystem::path& file, std::string* error) {
    // Cleared first, so a failed load leaves the face unloaded even if it held a font before, and
    // the other methods stay away from the old info.
    loaded_ = false;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = file.string() + ": cannot open the font";
        return false;
    }
    impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file gets -1 without asking stb to read it. Index 0 takes the first font if the
    // file is a collection.
    const int offset = impl_->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl_->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl_->info, impl_->data.data(), offset)) {
        if (error) *error = file.string() + ": not a TrueType font";
        impl_->data.clear();
        return false;
    }
    stbtt_GetFontVMetrics(&impl_->info, &ascent_, &descent_, &lineGap_);
    // Without either table Kerning returns 0 early and spares a lookup for each pair of letters.
    hasKerning_ = impl_->info.kern != 0 || impl_->info.gpos != 0;
    loaded_ = true;
    return true;
}

// For a font of 2048 units to the em, size 16 gives 16 / 2048, so an advance of 1024 units becomes
// 8 pixels. Ascent, Descent and LineHeight are 0 too while nothing is loaded.
float FontFace::Scale(float size) const { return loaded_ ? stbtt_ScaleForMappingEmToPixels(&impl_->info, size) : 0.0f; }

int FontFace::GlyphIndex(char32_t codepoint) const {
    return loaded_ ? stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) : 0;
}

float FontFace::Advance(int glyph, float size) const {
    if (!loaded_) return 0.0f;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
    return static_cast<float>(advance) * Scale(size);
}

float FontFace::Kerning(int left, int right, float size) const {
    if (!loaded_ || !hasKerning_) return 0.0f;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&impl_->info, left, right)) * Scale(size);
}

// Zeroed first so that an unloaded face reports an empty box and not whatever the caller had
// there.
void FontFace::BitmapBox(int glyph, float scale, int* x0, int* y0, int* x1, int* y1) const {
    *x0 = *y0 = *x1 = *y1 = 0;
    if (loaded_) stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, x0, y0, x1, y1);
}

// The stride is the bytes from one row of out to the next, so a glyph can be written into part of
// a wider image.
void FontFace::Rasterize(int glyph, float scale, std::uint8_t* out, int width, int height, int stride) const {
    if (loaded_) stbtt_MakeGlyphBitmap(&impl_->info, out, width, height, stride, scale, scale, glyph);
}

bool FontSet::LoadDefault(const std::filesystem::path& assetRoot, std::string* error) {
    const std::filesystem::path dirs[] = {assetRoot / "fonts", "/usr/share/fonts/truetype/dejavu",
                                          "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF"};
    std::string why;
    for (const auto& dir : dirs) {
        std::error_code ec;
        // The error_code overload keeps a folder that cannot be read from throwing; it is passed
        // over like a missing one.
        if (!std::filesystem::exists(dir / "DejaVuSans.ttf", ec)) continue;
        if (!regular.Load(dir / "DejaVuSans.ttf", &why)) continue;
        // The result is ignored on purpose: without a bold file, FontSet::Face hands out the
        // regular face.
        bold.Load(dir / "DejaVuSans-Bold.ttf");
        return true;
    }
    // Reports the last load error if some file was found but did not load, and "not found" only if
    // there was none.
    if (error) *error = why.empty() ? "DejaVuSans.ttf not found (install fonts-dejavu-core)" : why;
    return false;
}

namespace {

struct Item {
    char32_t cp;
    int run;
    int face;
    int glyph;
    float advance;  // including kerning with the previous letter on the line
    float size;
};

// Spaces are where lines may break, and they get no glyph. LayoutText looks them all up as U' ',
// so a tab is as wide as one space.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u3000'; }

}  // namespace

TextLayout LayoutText(const std::vector<TextRun>& runs, const FontSet& fonts, float width, float height,
                      engine::TextAnchor alignment) {
    TextLayout out;
    if (!fonts.loaded()) return out;

    // Lines of items; the size of an empty line is the size in force where it stands.
    struct Line {
        std::vector<Item> items;
        float size = 0.0f;
    };
    // Starting with one line keeps lines.back() valid, and makes empty text measure one line high.
    std::vector<Line> lines(1);
    float fallbackSize = runs.empty() ? 14.0f : runs.front().style.size;
    lines.back().size = fallbackSize;
    const bool wrap = width > 0.0f;

    auto lineWidth = [](const std::vector<Item>& items, size_t end) {
        float w = 0.0f;
        for (size_t i = 0; i < end; ++i) w += items[i].advance;
        return w;
    };

    for (size_t r = 0; r < runs.size(); ++r) {
        const TextStyle& st = runs[r].style;
        const FontFace& face = fonts.Face(st.bold);
        const int faceId = fonts.FaceId(st.bold);
        for (char32_t cp : runs[r].text) {
            // Dropped so that "\r\n" counts as a single line break.
            if (cp == U'\r') continue;
            if (cp == U'\n') {
                lines.emplace_back();
                lines.back().size = st.size;
                continue;
            }
            Line& line = lines.back();
            Item it{cp, static_cast<int>(r), faceId, face.GlyphIndex(IsSpace(cp) ? U' ' : cp), 0.0f, st.size};
            it.advance = face.Advance(it.glyph, st.size);
            // Kerning holds only between glyphs of the same face at the same size, so a change of
            // style starts without it.
            if (!line.items.empty() && line.items.back().face == faceId && line.items.back().size == st.size)
                it.advance += face.Kerning(line.items.back().glyph, it.glyph, st.size);
            line.items.push_back(it);
            // A space does not cause a break: it may hang past the edge, and the measuring below
            // leaves it out.
            if (!wrap || IsSpace(cp)) continue;
            // Past the edge: break after the last space, or between letters when the word alone is too long.
            // What moves down may itself be too long, hence the loop.
            while (lines.back().items.size() > 1 && lineWidth(lines.back().items, lines.back().items.size()) > width + 1e-3f) {
                Line& full = lines.back();
                size_t breakAt = 0;
                // breakAt is the first item to move down. With letters and spaces 10 wide and a
                // width of 45, "ab cd" reaches 50 at the d; the search finds the space before c,
                // so "ab " stays and "cd" moves.
                for (size_t k = full.items.size() - 1; k > 0; --k)
                    if (IsSpace(full.items[k - 1].cp)) {
                        breakAt = k;
                        break;
                    }
                if (breakAt == 0) {
                    // No space to break at: keep as many letters as fit, but at least one, so that
                    // the loop ends even when a single letter is too wide. At 10 a letter and a
                    // width of 35, "abcd" becomes "abc" and "d".
                    breakAt = 1;
                    while (breakAt + 1 < full.items.size() && lineWidth(full.items, breakAt + 1) <= width + 1e-3f) ++breakAt;
                }
                Line next;
                next.size = st.size;
                next.items.assign(full.items.begin() + static_cast<std::ptrdiff_t>(breakAt), full.items.end());
                full.items.resize(breakAt);
                // The first letter of a line has no kerning with what is now on the line above.
                Item& first = next.items.front();
                first.advance = fonts.Face(runs[static_cast<size_t>(first.run)].style.bold).Advance(first.glyph, first.size);
                // This can reallocate lines and leave full and line dangling, which is why the
                // loop condition asks for lines.back() again.
                lines.push_back(std::move(next));
            }
        }
    }

    // Measure: trailing spaces take no room; the tallest size on a line sets its height.
    struct Metrics {
        float width, size, lineHeight, ascent;
    };
    std::vector<Metrics> metrics;
    float blockHeight = 0.0f;
    for (Line& line : lines) {
        size_t end = line.items.size();
        while (end > 0 && IsSpace(line.items[end - 1].cp)) --end;
        float size = line.items.empty() ? line.size : 0.0f;
        for (const Item& it : line.items) size = std::max(size, it.size);
        // The regular face measures bold text too, so mixed styles on a line share one baseline
        // and line height.
        const FontFace& face = fonts.regular;
        Metrics m{lineWidth(line.items, end), size, face.LineHeight(size), face.Ascent(size)};
        metrics.push_back(m);
        blockHeight += m.lineHeight;
        out.width = std::max(out.width, m.width);
    }
    out.lines = static_cast<int>(lines.size());
    out.height = blockHeight;

    const float hf = engine::HorizontalFraction(alignment);
    const float vf = engine::VerticalFraction(alignment);
    // A fraction of 0 puts the block at the top, 1 at the bottom. A block of 40 in a height of 100
    // at 0.5 starts at 70 and ends at 30; in a height of 30 it runs from 35 to -5, past both edges
    // equally.
    float top = height - (height - blockHeight) * vf;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Metrics& m = metrics[l];
        const float baseline = top - m.ascent;
        float x = (width > 0.0f ? width - m.width : -m.width) * hf;
        for (const Item& it : lines[l].items) {
            if (!IsSpace(it.cp)) {
                const TextStyle& st = runs[static_cast<size_t>(it.run)].style;
                out.glyphs.push_back(PlacedGlyph{it.face, it.glyph, x, baseline, it.size, st.color, st.colorFromTag, st.italic});
            }
            x += it.advance;
        }
        top -= m.lineHeight;
    }
    return out;
}

}  // namespace frontend
