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
    float kern;     // kerning with the letter before it on the line: moves this letter
    float advance;  // the pen's move past it
    float size;
};

// Spaces are where lines may break, and they get no glyph. LayoutText looks them all up as U' ',
// so a tab is as wide as one space.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u3000'; }

constexpr float kSlack = 1e-3f;

// The room items [begin, end) take on one line: the first has nothing before it to kern with.
float Width(const std::vector<Item>& items, size_t begin, size_t end) {
    float w = 0.0f;
    for (size_t i = begin; i < end; ++i) w += (i == begin ? 0.0f : items[i].kern) + items[i].advance;
    return w;
}

// Where the lines of a paragraph start when it wraps at `width` (0 or less: it never does): after the
// last space that keeps the line within the width, or between letters when a word alone is too long.
// Spaces at the end of a line take no room.
std::vector<size_t> BreakLines(const std::vector<Item>& items, float width) {
    std::vector<size_t> starts{0};
    if (width <= 0.0f) return starts;
    size_t start = 0, breakAt = 0;  // breakAt: where a line could start after a space; 0 for none
    for (size_t i = 0; i < items.size(); ++i) {
        if (IsSpace(items[i].cp)) continue;
        if (i > start && IsSpace(items[i - 1].cp)) breakAt = i;
        // What moves down may itself be too long, hence the loop.
        while (i > start && Width(items, start, i + 1) > width + kSlack) {
            size_t next = breakAt > start ? breakAt : start + 1;
            if (next == start + 1)
                while (next < i && Width(items, start, next + 1) <= width + kSlack) ++next;
            starts.push_back(next);
            start = next;
            breakAt = 0;
        }
    }
    return starts;
}

// A wrapped paragraph keeps its number of lines at the narrowest width that allows it, so that its lines
// come out of even length and no word is left alone on the last one.
std::vector<size_t> BalancedLines(const std::vector<Item>& items, float width) {
    std::vector<size_t> starts = BreakLines(items, width);
    if (starts.size() < 2) return starts;
    float lo = 0.0f, hi = width;
    for (int step = 0; step < 14 && hi - lo > 0.25f; ++step) {
        const float mid = 0.5f * (lo + hi);
        if (BreakLines(items, mid).size() <= starts.size()) hi = mid;
        else lo = mid;
    }
    return BreakLines(items, hi);
}

}  // namespace

TextLayout LayoutText(const std::vector<TextRun>& runs, const FontSet& fonts, float width, float height,
                      engine::TextAnchor alignment) {
    TextLayout out;
    if (!fonts.loaded()) return out;

    // Paragraphs ("\n" ends one) of items; the size of an empty one is the size in force where it stands.
    struct Paragraph {
        std::vector<Item> items;
        float size = 0.0f;
    };
    std::vector<Paragraph> paragraphs(1);
    paragraphs.back().size = runs.empty() ? 14.0f : runs.front().style.size;
    for (size_t r = 0; r < runs.size(); ++r) {
        const TextStyle& st = runs[r].style;
        const FontFace& face = fonts.Face(st.bold);
        const int faceId = fonts.FaceId(st.bold);
        for (char32_t cp : runs[r].text) {
            if (cp == U'\r') continue;
            if (cp == U'\n') {
                paragraphs.emplace_back();
                paragraphs.back().size = st.size;
                continue;
            }
            std::vector<Item>& items = paragraphs.back().items;
            Item it{cp, static_cast<int>(r), faceId, face.GlyphIndex(IsSpace(cp) ? U' ' : cp), 0.0f, 0.0f, st.size};
            it.advance = face.Advance(it.glyph, st.size);
            if (!items.empty() && items.back().face == faceId && items.back().size == st.size)
                it.kern = face.Kerning(items.back().glyph, it.glyph, st.size);
            items.push_back(it);
        }
    }

    // Lines: a paragraph's items from one start to the next.
    struct Line {
        const std::vector<Item>* items;
        size_t begin, end;
        float size, width, lineHeight, ascent;
    };
    std::vector<Line> lines;
    float blockHeight = 0.0f;
    for (const Paragraph& p : paragraphs) {
        const std::vector<size_t> starts = BalancedLines(p.items, width);
        for (size_t k = 0; k < starts.size(); ++k) {
            const size_t begin = starts[k], end = k + 1 < starts.size() ? starts[k + 1] : p.items.size();
            // Measure: trailing spaces take no room; the tallest size on a line sets its height.
            size_t inked = end;
            while (inked > begin && IsSpace(p.items[inked - 1].cp)) --inked;
            float size = begin == end ? p.size : 0.0f;
            for (size_t i = begin; i < end; ++i) size = std::max(size, p.items[i].size);
            const FontFace& face = fonts.regular;
            lines.push_back(Line{&p.items, begin, end, size, Width(p.items, begin, inked), face.LineHeight(size), face.Ascent(size)});
            blockHeight += lines.back().lineHeight;
            out.width = std::max(out.width, lines.back().width);
        }
    }
    out.lines = static_cast<int>(lines.size());
    out.height = blockHeight;

    const float hf = engine::HorizontalFraction(alignment);
    const float vf = engine::VerticalFraction(alignment);
    float top = height - (height - blockHeight) * vf;
    for (const Line& line : lines) {
        const float baseline = top - line.ascent;
        float x = (width > 0.0f ? width - line.width : -line.width) * hf;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Item& it = (*line.items)[i];
            if (i > line.begin) x += it.kern;
            if (!IsSpace(it.cp)) {
                const TextStyle& st = runs[static_cast<size_t>(it.run)].style;
                out.glyphs.push_back(PlacedGlyph{it.face, it.glyph, x, baseline, it.size, st.color, st.colorFromTag, st.italic});
            }
            x += it.advance;
        }
        top -= line.lineHeight;
    }
    return out;
}

}  // namespace frontend
