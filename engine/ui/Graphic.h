#pragma once
// What an interface element shows: a sprite or shape (Image), a texture written at run time (RawImage)
// or a text (Text). The front end draws them; this layer keeps their state and answers hit tests.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
struct Sprite;
template <class T>
class TypeBuilder;

class Graphic : public Component {
public:
    Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    // Whether the element catches clicks (and hides what lies behind it from them).
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The outermost canvas above this element; null when it is on none.
    Canvas* canvas() const;

    static void Describe(TypeBuilder<Graphic>& t);

protected:
    Graphic() = default;
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    const Sprite* sprite = nullptr;  // null: a plain rectangle of the colour
    ImageType type = ImageType::Simple;  // "imageType" in a scene file
    FillMethod fillMethod = FillMethod::Radial360;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1

    static void Describe(TypeBuilder<Image>& t);

private:
    float fillAmount_ = 1.0f;
};

enum class PixelFormat {
    Rgba8,                // bytes R, G, B, A; straight alpha
    PremultipliedArgb32,  // 32-bit words 0xAARRGGBB in the machine's byte order, colour times alpha
};

// Pixels written at run time (the animated emoji view). The writer changes the pixels and then calls
// MarkChanged(); the front end uploads again whenever `version` differs from what it uploaded last.
struct TextureData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, top row first
    PixelFormat format = PixelFormat::Rgba8;
    std::uint64_t version = 0;

    // New size with every pixel transparent; counts as a change.
    void Resize(int newWidth, int newHeight);
    void MarkChanged() { ++version; }
};

class RawImage : public Graphic {
public:
    std::shared_ptr<TextureData> texture;  // null: a plain rectangle of the colour
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};   // the part of the texture shown, in texture fractions

    static void Describe(TypeBuilder<RawImage>& t);
};

class Text : public Graphic {
public:
    std::string text;  // UTF-8
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    // Mark-up in the text (<color=...>, <b>, <i>, <size=...>) is for the front end to render; with
    // richText off the text is shown as written.
    bool richText = true;

    // The text without the mark-up tags, for front ends that cannot render them (and for tests).
    std::string plainText() const { return richText ? StripRichText(text) : text; }
    // Removes <color=...>, </color>, <b>, </b>, <i>, </i>, <size=...> and </size>; anything else that
    // looks like a tag stays.
    static std::string StripRichText(std::string_view text);

    static void Describe(TypeBuilder<Text>& t);
};

}  // namespace engine
