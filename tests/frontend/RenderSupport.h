/*
 * Takes a test from a world built in code to numbers about its pixels. REQUIRE_GL comes first and
 * gives the test the shared renderer; the builders then fill a world, and the frame rendered from
 * it goes to Near, Ink or InkBox. Screen coordinates start at the bottom left, so a point from
 * Project can be read straight from the frame with AtScreen.
 */
#pragma once
// Shared by the rendering tests: one headless renderer for the whole binary (an EGL context costs tens
// of milliseconds), builders for interface elements, and pixel checks.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "frontend/Offscreen.h"

namespace rendertest {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using frontend::ImageRgba;
using frontend::Rgba8;

inline frontend::OffscreenRenderer* Offscreen() {
    // The static runs its builder once, and a failed Create is kept as null, not tried again: the
    // error text appears in the first test that asks, and later ones stop at REQUIRE_GL.
    static std::unique_ptr<frontend::OffscreenRenderer> instance = [] {
        std::string error;
        auto r = frontend::OffscreenRenderer::Create(engine::DefaultAssetRoot(), &error);
        EXPECT_TRUE(r) << error;
        return r;
    }();
    return instance.get();
}

// A macro because it declares gl in the test's own scope and ASSERT_NE has to return from the test
// itself. It therefore fits only functions returning void, once per scope.
#define REQUIRE_GL()                                                          \
    frontend::OffscreenRenderer* gl = rendertest::Offscreen();                \
    ASSERT_NE(gl, nullptr) << "no headless OpenGL context"

// With VOSK_FRONTEND_TEST_SHOTS set to a folder, tests leave the frames they check there, to look at.
inline void Keep(const ImageRgba& frame, const std::string& name) {
    const char* dir = std::getenv("VOSK_FRONTEND_TEST_SHOTS");
    if (dir && *dir) frontend::WritePng(frame, std::filesystem::path(dir) / (name + ".png"));
}

inline engine::WorldOptions Screen(int width, int height, std::filesystem::path assets = {}) {
    engine::WorldOptions o;
    o.screenWidth = width;
    o.screenHeight = height;
    o.assetRoot = std::move(assets);
    return o;
}

inline std::filesystem::path TestAssets() { return VOSK_FRONTEND_TEST_ASSETS; }

// An overlay canvas whose reference resolution is the screen's, so that reference pixels are pixels.
inline engine::GameObject& MakeCanvas(engine::World& world, int sortingOrder = 0,
                                      engine::CanvasRenderMode mode = engine::CanvasRenderMode::ScreenSpaceOverlay) {
    engine::GameObject& go = world.CreateObject("Canvas " + std::to_string(sortingOrder));
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    // Overlay anchors span the whole parent, so nothing is added to their size; a world-space
    // panel has no screen to fill and gets 100 x 100 units.
    rt.sizeDelta = mode == engine::CanvasRenderMode::WorldSpace ? Vec2(100, 100) : Vec2(0, 0);
    auto& canvas = go.AddComponent<engine::Canvas>();
    canvas.renderMode = mode;
    canvas.sortingOrder = sortingOrder;
    canvas.referenceResolution = {static_cast<float>(world.screenWidth()), static_cast<float>(world.screenHeight())};
    return go;
}

// An element `size` big whose centre sits `offset` from its parent's centre.
inline engine::GameObject& MakeElement(engine::World& world, engine::GameObject& parent, Vec2 offset, Vec2 size,
                                       const std::string& name = "Element") {
    engine::GameObject& go = world.CreateObject(name, &parent.transform());
    auto& rt = go.AddComponent<engine::RectTransform>();
    rt.anchoredPosition = offset;
    rt.sizeDelta = size;
    return go;
}

inline engine::Image& MakeImage(engine::World& world, engine::GameObject& parent, Vec2 offset, Vec2 size, Vec4 color,
                                const std::string& sprite = "") {
    auto& image = MakeElement(world, parent, offset, size, "Image").AddComponent<engine::Image>();
    image.color = color;
    if (!sprite.empty()) image.sprite = world.assets().FindSprite(sprite);
    return image;
}

inline std::string Show(Rgba8 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) + ")";
}

inline Rgba8 ToRgba8(Vec4 c) {
    // Clamping comes first, since a value above 255 would not fit the byte. 0.5 gives 127.5, which
    // lround takes to 128, and 1.2 gives 255.
    auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

inline ::testing::AssertionResult Near(Rgba8 actual, Rgba8 expected, int tolerance) {
    // The largest single channel difference decides, and alpha is left out: (250,10,10) against
    // (255,13,10) is 5 apart. The bytes widen to int before subtracting, so a negative difference
    // survives for abs.
    const int d = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g), std::abs(actual.b - expected.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << Show(actual) << " is not within " << tolerance << " of " << Show(expected);
}

inline ::testing::AssertionResult Near(Rgba8 actual, Vec4 expected, int tolerance) { return Near(actual, ToRgba8(expected), tolerance); }

// Pixels in a screen rectangle (origin bottom left) that differ from `background` by more than `by`.
inline int Ink(const ImageRgba& image, int x0, int y0, int x1, int y1, Rgba8 background, int by = 40) {
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
            const Rgba8 c = image.AtScreen(x, y);
            // The three differences are summed, unlike in Near: at the default of 40, a pixel 14
            // off in each channel counts (42) and one 13 off does not (39).
            if (std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) > by) ++n;
        }
    return n;
}

struct Box {
    // Starts inside out, so that the first inked pixel sets all four sides. Both ends are
    // inclusive: x from 10 to 12 is 3 wide, and a box without ink has width 0.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int width() const { return x1 < x0 ? 0 : x1 - x0 + 1; }
};
inline Box InkBox(const ImageRgba& image, int x0, int y0, int x1, int y1, Rgba8 background, int by = 40) {
    Box b;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); ++x) {
            const Rgba8 c = image.AtScreen(x, y);
            if (std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) > by) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
        }
    return b;
}

// Where the main camera shows a world point, in whole pixels.
inline std::pair<int, int> Project(engine::World& world, Vec3 p) {
    engine::Camera* camera = engine::Camera::Main(world);
    EXPECT_NE(camera, nullptr);
    if (!camera) return {0, 0};
    const Vec3 s = camera->WorldToScreenPoint(p);
    // floor, not a plain cast, keeps points just off the left or bottom edge negative: -0.5
    // becomes -1, where a cast would give 0, a pixel on the screen.
    return {static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y))};
}

}  // namespace rendertest
