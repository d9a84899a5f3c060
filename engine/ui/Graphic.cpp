/*
 * Registers the scene fields of the visible elements with their range checks, sizes run-time
 * textures and strips mark-up from text. Setters and validators split the work: a fill amount is
 * clamped, while a bad fill origin or font size is reported as an error. Stripping runs from left
 * to right with two small matchers, one for fixed tags and one for tags carrying a value.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

const bool kGraphicEnumNames = [] {
    RegisterEnumNames<ImageType>({"Simple", "Filled"});
    RegisterEnumNames<FillMethod>({"Horizontal", "Vertical", "Radial360"});
    RegisterEnumNames<TextAnchor>({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                   "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"});
    return true;
}();

// `at` must not exceed the length, or substr throws; a prefix cut off by the end of the text
// compares unequal.
bool StartsWith(std::string_view s, size_t at, std::string_view prefix) { return s.substr(at, prefix.size()) == prefix; }

// Length of a tag "<name=value>" at `at` (value non-empty, no '<' inside), or 0.
size_t ValueTagLength(std::string_view s, size_t at, std::string_view open) {
    if (!StartsWith(s, at, open)) return 0;
    // For "<color=red>" the search starts at 7 and finds '>' at 10, giving a length of 11.
    // "<color=>" ends where the value should begin and gives 0, as does a second '<' before the
    // '>'.
    size_t end = s.find_first_of("<>", at + open.size());
    if (end == std::string_view::npos || s[end] != '>' || end == at + open.size()) return 0;
    return end - at + 1;
}

}  // namespace

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return RootCanvasOf(gameObject()); }

void Graphic::Describe(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }

void Image::Describe(TypeBuilder<Image>& t) {
    t.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)  // "type" names the component itself in scene files
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Property<float>("fillAmount", [](Image& i, float v) { i.SetFillAmount(v); })
        .Validate([](Image& i, std::string& error) {
            // The range depends on the method: four sides for a radial fill, two ends for a
            // straight one.
            const int origins = i.fillMethod == FillMethod::Radial360 ? 4 : 2;
            if (i.fillOrigin < 0 || i.fillOrigin >= origins) {
                error = "fillOrigin must be from 0 to " + std::to_string(origins - 1) + " for this fillMethod";
                return false;
            }
            return true;
        });
}

void TextureData::Resize(int newWidth, int newHeight) {
    width = std::max(0, newWidth);
    height = std::max(0, newHeight);
    // Multiplied as size_t, since the product of two large ints could overflow. The old pixels are
    // cleared even when the size stays the same; 64 by 32 gives 8192 zero bytes.
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 0);
    MarkChanged();
}

void RawImage::Describe(TypeBuilder<RawImage>& t) {
    t.Base<Graphic>().Property<Vec4>("uvRect", [](RawImage& r, Vec4 v) { r.uvRect = Rect(v.x, v.y, v.z, v.w); });
}

void Text::Describe(TypeBuilder<Text>& t) {
    t.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("richText", &Text::richText)
        .Validate([](Text& text, std::string& error) {
            if (text.fontSize < 0) {
                error = "fontSize must not be negative";
                return false;
            }
            return true;
        });
}

// One pass, and the output is not scanned again: "<<b>b>" loses the inner tag and comes out as
// "<b>". Tags need no partner and must match in exact case.
std::string Text::StripRichText(std::string_view s) {
    static constexpr std::string_view kPlainTags[] = {"</color>", "<b>", "</b>", "<i>", "</i>", "</size>"};
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            size_t skip = 0;
            for (std::string_view tag : kPlainTags)
                if (StartsWith(s, i, tag)) skip = tag.size();
            if (!skip) skip = ValueTagLength(s, i, "<color=");
            if (!skip) skip = ValueTagLength(s, i, "<size=");
            if (skip) {
                i += skip;
                continue;
            }
        }
        // Copying byte by byte keeps UTF-8 whole, as '<' never occurs inside a multi-byte
        // character.
        out.push_back(s[i++]);
    }
    return out;
}

ENGINE_REGISTER_COMPONENT(Image);
ENGINE_REGISTER_COMPONENT(RawImage);
ENGINE_REGISTER_COMPONENT(Text);

}  // namespace engine
