// The renderer, headless: the camera's view of shapes and materials, the interface's shapes, fills,
// alpha, groups, textures and texts, world-space panels, effects and the advert cover.
#include <gtest/gtest.h>

#include <cstring>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "RenderSupport.h"
#include "engine/core/Log.h"
#include "frontend/Image.h"

using namespace rendertest;
using engine::Canvas;
using engine::CanvasGroup;
using engine::FillMethod;
using engine::ImageType;

namespace {

// The shading a face gets from the renderer's light: full on top, less on the sides facing the camera.
constexpr float kTopLight = 0.55f + 0.5f * 0.8638684f;    // normal +y
constexpr float kFrontLight = 0.55f + 0.5f * 0.4319342f;  // normal -z

Vec4 Shaded(Vec4 c, float light) { return Vec4(Vec3(c) * light, 1.0f); }

TEST(Render, AnEmptyWorldIsABlackOpaqueFrame) {
    REQUIRE_GL();
    engine::World world(Screen(64, 48));
    ImageRgba frame = gl->Render(world);
    ASSERT_EQ(frame.width, 64);
    ASSERT_EQ(frame.height, 48);
    for (auto [x, y] : {std::pair{0, 0}, {63, 47}, {32, 24}}) EXPECT_EQ(frame.AtScreen(x, y), (Rgba8{0, 0, 0, 255}));
}

TEST(Render, TheCameraSeesTheSceneWithItsMaterialColours) {
    REQUIRE_GL();
    engine::World world(Screen(720, 1280, TestAssets()));
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow(0, &error)) << error;
    ImageRgba frame = gl->Render(world);
    Keep(frame, "scene");

    // The sky: the camera's background, exactly.
    EXPECT_EQ(frame.AtScreen(4, 1275), (Rgba8{0x87, 0xce, 0xeb, 255}));
    // The bus: its roof from above and its body's front, each in its material's colour and shading.
    const Vec4 roof = world.assets().FindMaterial("Red_Roof")->color, body = world.assets().FindMaterial("Red_Body")->color;
    auto [rx, ry] = Project(world, {0, 1.4f, 0.4f});
    EXPECT_TRUE(Near(frame.AtScreen(rx, ry), Shaded(roof, kTopLight), 4)) << "roof at " << rx << "," << ry;
    auto [bx, by] = Project(world, {0, 0.5f, -2.0f});
    EXPECT_TRUE(Near(frame.AtScreen(bx, by + 2), Shaded(body, kFrontLight), 4)) << "body front at " << bx << "," << by;
    auto [gx, gy] = Project(world, {5, 0, 10});
    EXPECT_TRUE(Near(frame.AtScreen(gx, gy), Shaded(world.assets().FindMaterial("Ground")->color, kTopLight), 4));
    // A cylinder and a capsule stand where they are placed, red and pink.
    for (Vec3 p : {Vec3(4, 1, 4), Vec3(-4, 1, 4)}) {
        auto [x, y] = Project(world, p);
        const Rgba8 c = frame.AtScreen(x, y);
        EXPECT_GT(c.r, c.g + 40) << Show(c);
        EXPECT_GT(c.r, c.b + 40) << Show(c);
    }
    // Beside the capsule's round top there is ground, not a box corner.
    auto [cx, cy] = Project(world, {-4 + 0.29f, 1.98f, 4});
    EXPECT_TRUE(Near(frame.AtScreen(cx, cy), Shaded(world.assets().FindMaterial("Ground")->color, kTopLight), 6));
    // The HUD text is drawn in its box at the top, in white.
    EXPECT_GT(Ink(frame, 160, 1130, 560, 1210, frame.AtScreen(100, 1170)), 300);
    EXPECT_EQ(gl->renderer().stats().meshes, 5);

    // Faces turned away are skipped; a mirrored bus (negative scale) still shows its outside.
    world.Find("Bus 1")->transform().SetLocalScale({-1, 1, 1});
    const ImageRgba mirrored = gl->Render(world);
    EXPECT_TRUE(Near(mirrored.AtScreen(rx, ry), Shaded(roof, kTopLight), 4));
    EXPECT_TRUE(Near(mirrored.AtScreen(bx, by + 2), Shaded(body, kFrontLight), 4));
}

// A fade at its darkest over the whole frame hides the scene: it is not drawn at all (the first frame of a
// level draws every window under the fade). What stands over the fade still is; a fade that lets any of
// the scene through does not hide it.
TEST(Render, AnOpaqueFadeOverTheWholeFrameLeavesTheSceneUndrawn) {
    REQUIRE_GL();
    engine::World world(Screen(720, 1280, TestAssets()));
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow(0, &error)) << error;
    engine::Image& fade = MakeImage(world, MakeCanvas(world, 100), {0, 0}, {720, 1280}, {0, 0, 0, 1});
    MakeImage(world, MakeCanvas(world, 101), {0, 0}, {40, 40}, {0, 1, 0, 1});

    ImageRgba f = gl->Render(world);
    EXPECT_EQ(gl->renderer().stats().meshes, 0);
    EXPECT_EQ(f.AtScreen(4, 1275), (Rgba8{0, 0, 0, 255}));
    EXPECT_EQ(f.AtScreen(360, 640), (Rgba8{0, 255, 0, 255})) << "over the fade";

    fade.color.a = 0.99f;
    f = gl->Render(world);
    EXPECT_EQ(gl->renderer().stats().meshes, 5);
    fade.color.a = 1.0f;
    fade.rectTransform()->sizeDelta = {720, 1270};
    f = gl->Render(world);
    EXPECT_EQ(gl->renderer().stats().meshes, 5) << "a strip of the scene shows";
    EXPECT_TRUE(Near(f.AtScreen(4, 1278), Rgba8{0x87, 0xce, 0xeb, 255}, 0));
}

TEST(Render, SeeThroughMaterialsBlendOverWhatIsBehind) {
    REQUIRE_GL();
    engine::World world(Screen(720, 1280, TestAssets()));
    ASSERT_TRUE(world.LoadSceneNow(0));
    const ImageRgba before = gl->Render(world);
    auto& pane = world.CreateObject("Pane");
    pane.transform().SetPosition({0, 1.4f, -3.0f});
    auto& mr = pane.AddComponent<engine::MeshRenderer>();
    mr.shape = engine::MeshShape::Quad;
    mr.size = {3, 3, 1};
    mr.material = world.assets().FindMaterial("Glass");
    auto [x, y] = Project(world, {0, 1.4f, -3.0f});
    const ImageRgba after = gl->Render(world);
    const Rgba8 b = before.AtScreen(x, y), a = after.AtScreen(x, y);
    EXPECT_NE(a, b);
    EXPECT_GT(a.b, b.b) << "the blue pane tints what lies behind it: " << Show(b) << " -> " << Show(a);
    EXPECT_GT(a.r, 40) << "and does not hide it";
}

TEST(Render, ShapesAlphaAndFills) {
    REQUIRE_GL();
    engine::World world(Screen(200, 200));
    auto& canvas = MakeCanvas(world);
    MakeImage(world, canvas, {-50, 50}, {80, 80}, {1, 0, 0, 0.5f});                // half-seen red square, top left
    MakeImage(world, canvas, {50, 50}, {80, 80}, {1, 1, 1, 1}, "panel");           // rounded, top right
    MakeImage(world, canvas, {-50, -50}, {80, 80}, {0, 1, 0, 1}, "circle");        // circle, bottom left
    auto& fill = MakeImage(world, canvas, {50, -50}, {80, 80}, {0, 0, 1, 1}, "rect");  // half filled, bottom right
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillOrigin = 0;
    fill.SetFillAmount(0.5f);
    const ImageRgba f = gl->Render(world);
    Keep(f, "shapes");
    EXPECT_TRUE(Near(f.AtScreen(50, 150), Rgba8{128, 0, 0, 255}, 1));
    EXPECT_TRUE(Near(f.AtScreen(150, 150), Rgba8{255, 255, 255, 255}, 0));
    EXPECT_TRUE(Near(f.AtScreen(111, 150), Rgba8{255, 255, 255, 255}, 0)) << "an edge's middle is inside";
    EXPECT_TRUE(Near(f.AtScreen(112, 188), Rgba8{0, 0, 0, 255}, 0)) << "a rounded corner is cut";
    EXPECT_TRUE(Near(f.AtScreen(50, 50), Rgba8{0, 255, 0, 255}, 0));
    EXPECT_TRUE(Near(f.AtScreen(14, 14), Rgba8{0, 0, 0, 255}, 0)) << "a circle leaves its corners";
    EXPECT_TRUE(Near(f.AtScreen(120, 50), Rgba8{0, 0, 255, 255}, 0));
    EXPECT_TRUE(Near(f.AtScreen(180, 50), Rgba8{0, 0, 0, 255}, 0));
    // Smooth edges: the circle's rim has in-between values.
    bool between = false;
    for (int y = 10; y < 90; ++y)
        for (int x = 10; x < 90; ++x) between |= f.AtScreen(x, y).g > 20 && f.AtScreen(x, y).g < 235;
    EXPECT_TRUE(between);
}

TEST(Render, FillMethodsOriginsAndDirections) {
    REQUIRE_GL();
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        const char* filled;  // quadrants filled, of "TL TR BL BR" as 1/0
    };
    const Case cases[] = {
        {FillMethod::Radial360, 2, true, 0.25f, "0100"},   // from the top, clockwise: top right first
        {FillMethod::Radial360, 0, true, 0.5f, "1010"},    // from the bottom, clockwise: the left half
        {FillMethod::Radial360, 1, false, 0.25f, "0100"},  // from the right, counter-clockwise: top right
        {FillMethod::Radial360, 3, true, 0.75f, "1101"},   // from the left, clockwise, three quarters
        {FillMethod::Radial360, 0, false, 1.0f, "1111"},
        {FillMethod::Radial360, 0, true, 0.0f, "0000"},
        {FillMethod::Vertical, 1, true, 0.5f, "1100"},     // from the top down
        {FillMethod::Vertical, 0, true, 0.5f, "0011"},
        {FillMethod::Horizontal, 1, true, 0.5f, "0101"},   // from the right
    };
    for (const Case& c : cases) {
        engine::World world(Screen(200, 200));
        auto& canvas = MakeCanvas(world);
        auto& image = MakeImage(world, canvas, {0, 0}, {100, 100}, {1, 1, 1, 1});
        image.type = ImageType::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.SetFillAmount(c.amount);
        const ImageRgba f = gl->Render(world);
        const std::pair<int, int> quadrants[] = {{75, 125}, {125, 125}, {75, 75}, {125, 75}};
        std::string got;
        for (auto [x, y] : quadrants) got += f.AtScreen(x, y).r > 128 ? '1' : '0';
        EXPECT_EQ(got, c.filled) << "method " << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
}

TEST(Render, CanvasOrderGroupsAndRawImages) {
    REQUIRE_GL();
    engine::World world(Screen(200, 200));
    auto& top = MakeCanvas(world, 5);
    auto& bottom = MakeCanvas(world, 1);
    MakeImage(world, bottom, {0, 0}, {200, 200}, {1, 0, 0, 1});
    MakeImage(world, top, {0, 60}, {40, 40}, {0, 1, 0, 1});
    // A group at half alpha over a group at half alpha: a quarter.
    auto& outer = MakeElement(world, top, {0, -60}, {80, 80}, "Outer");
    outer.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    auto& inner = MakeElement(world, outer, {0, 0}, {80, 80}, "Inner");
    inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    MakeImage(world, inner, {0, 0}, {80, 80}, {0, 0, 1, 1});
    // Raw pixels, top row first: red green / blue white.
    auto& raw = MakeElement(world, top, {-60, 0}, {40, 40}, "Raw").AddComponent<engine::RawImage>();
    raw.texture = std::make_shared<engine::TextureData>();
    raw.texture->Resize(2, 2);
    const std::uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::copy(std::begin(px), std::end(px), raw.texture->pixels.begin());
    raw.texture->MarkChanged();

    ImageRgba f = gl->Render(world);
    EXPECT_TRUE(Near(f.AtScreen(100, 160), Rgba8{0, 255, 0, 255}, 0)) << "the higher sorting order is on top";
    EXPECT_TRUE(Near(f.AtScreen(5, 5), Rgba8{255, 0, 0, 255}, 0));
    EXPECT_TRUE(Near(f.AtScreen(100, 40), Rgba8{191, 0, 64, 255}, 2)) << "group alphas multiply";
    // Near the corners, where filtering has nothing else to blend with.
    EXPECT_TRUE(Near(f.AtScreen(22, 118), Rgba8{255, 0, 0, 255}, 2));   // top left of the raw image
    EXPECT_TRUE(Near(f.AtScreen(58, 118), Rgba8{0, 255, 0, 255}, 2));   // top right
    EXPECT_TRUE(Near(f.AtScreen(22, 82), Rgba8{0, 0, 255, 255}, 2));    // bottom left
    EXPECT_TRUE(Near(f.AtScreen(58, 82), Rgba8{255, 255, 255, 255}, 2));

    // New pixels are uploaded when the version moves; a uv rectangle shows a part.
    raw.texture->pixels[0] = 0;
    raw.texture->pixels[1] = 0;
    raw.texture->pixels[2] = 0;
    raw.texture->MarkChanged();
    raw.uvRect = engine::Rect(0.5f, 0.5f, 0.5f, 0.5f);  // the top right quarter
    f = gl->Render(world);
    EXPECT_TRUE(Near(f.AtScreen(58, 118), Rgba8{0, 255, 0, 255}, 2));
    EXPECT_FALSE(Near(f.AtScreen(22, 82), Rgba8{0, 0, 255, 255}, 60)) << "the bottom left texel is out of view";
    raw.uvRect = engine::Rect(0.0f, 0.5f, 0.5f, 0.5f);  // the top left quarter, now black
    f = gl->Render(world);
    EXPECT_TRUE(Near(f.AtScreen(22, 118), Rgba8{0, 0, 0, 255}, 2));

    // A hidden group and an inactive element draw nothing.
    outer.GetComponent<CanvasGroup>()->SetAlpha(0.0f);
    top.transform().GetChild(0)->gameObject().SetActive(false);
    f = gl->Render(world);
    EXPECT_TRUE(Near(f.AtScreen(100, 40), Rgba8{255, 0, 0, 255}, 0));
    EXPECT_TRUE(Near(f.AtScreen(100, 160), Rgba8{255, 0, 0, 255}, 0));
}

// The vector-animation player's pixels: 0xAARRGGBB words with the colour already times alpha. Half-
// transparent red over blue blends as straight half red would; a clear texel shows what is behind.
TEST(Render, PremultipliedRawImagesBlendLikeStraightOnes) {
    REQUIRE_GL();
    engine::World world(Screen(200, 200));
    auto& canvas = MakeCanvas(world);
    MakeImage(world, canvas, {0, 0}, {200, 200}, {0, 0, 1, 1});
    auto& raw = MakeElement(world, canvas, {0, 0}, {100, 100}, "Raw").AddComponent<engine::RawImage>();
    raw.texture = std::make_shared<engine::TextureData>();
    raw.texture->format = engine::PixelFormat::PremultipliedArgb32;
    raw.texture->Resize(2, 1);
    const std::uint32_t words[] = {0x80800000u, 0x00000000u};  // half red, clear
    std::memcpy(raw.texture->pixels.data(), words, sizeof words);
    raw.texture->MarkChanged();
    const ImageRgba f = gl->Render(world);
    EXPECT_TRUE(Near(f.AtScreen(55, 100), Rgba8{128, 0, 127, 255}, 3)) << "the left texel";
    EXPECT_TRUE(Near(f.AtScreen(145, 100), Rgba8{0, 0, 255, 255}, 3)) << "the right texel";
}

TEST(Render, SpriteImagesAndAnUnreadableOne) {
    REQUIRE_GL();
    engine::LogCapture log;
    engine::World world(Screen(200, 200, TestAssets()));
    auto& canvas = MakeCanvas(world);
    MakeImage(world, canvas, {-50, 0}, {80, 80}, {1, 1, 1, 1}, "checker");
    // An unreadable file of its own, so that the renderer has not met it before.
    static int runs = 0;
    engine::Sprite broken;
    broken.shape = engine::SpriteShape::Image;
    broken.file = std::filesystem::temp_directory_path() / ("vosk-broken-" + std::to_string(::getpid()) + "-" + std::to_string(++runs) + ".png");
    std::ofstream(broken.file) << "not an image";
    MakeImage(world, canvas, {50, 0}, {80, 80}, {1, 1, 0, 1}).sprite = &broken;
    const ImageRgba f = gl->Render(world);
    std::filesystem::remove(broken.file);
    EXPECT_TRUE(Near(f.AtScreen(25, 115), Rgba8{255, 0, 0, 255}, 2)) << "the file's top left";
    EXPECT_TRUE(Near(f.AtScreen(75, 115), Rgba8{0, 0, 255, 255}, 2));
    EXPECT_TRUE(Near(f.AtScreen(25, 65), Rgba8{0, 0, 255, 255}, 2));
    EXPECT_TRUE(Near(f.AtScreen(150, 100), Rgba8{255, 255, 0, 255}, 0)) << "a broken file shows its colour";
    EXPECT_EQ(log.Count("sprite image not drawn"), 1u);
    gl->Render(world);
    EXPECT_EQ(log.Count("sprite image not drawn"), 1u) << "said once";
}

TEST(Render, TextsDrawTheirLettersNeverTheirTags) {
    REQUIRE_GL();
    auto inkOf = [&](const std::string& s, bool rich, bool bold, Vec4 color = {1, 1, 1, 1}) {
        engine::World world(Screen(600, 120));
        auto& canvas = MakeCanvas(world);
        auto& text = MakeElement(world, canvas, {0, 0}, {600, 120}, "Label").AddComponent<engine::Text>();
        text.text = s;
        text.fontSize = 48;
        text.bold = bold;
        text.richText = rich;
        text.alignment = engine::TextAnchor::MiddleLeft;
        text.color = color;
        return gl->Render(world);
    };
    const Rgba8 black{0, 0, 0, 255};
    const ImageRgba styled = inkOf("<b>AB</b>", true, false), raw = inkOf("<b>AB</b>", false, false),
                    plain = inkOf("AB", true, true);
    const Box sb = InkBox(styled, 0, 0, 600, 120, black), rb = InkBox(raw, 0, 0, 600, 120, black),
              pb = InkBox(plain, 0, 0, 600, 120, black);
    EXPECT_GT(sb.width(), 40);
    EXPECT_NEAR(sb.width(), pb.width(), 1) << "the tag styles, it is not drawn";
    EXPECT_GT(rb.width(), sb.width() + 100) << "with mark-up off the tags are text";

    const ImageRgba cyr = inkOf("Рівень ЇҐ", true, false);
    EXPECT_GT(Ink(cyr, 0, 0, 600, 120, black), 600) << "Cyrillic letters are drawn";

    const ImageRgba red = inkOf("<color=#ff0000>IIII</color>", true, false);
    const Box b = InkBox(red, 0, 0, 600, 120, black, 200);
    ASSERT_GT(b.width(), 0);
    const Rgba8 c = red.AtScreen((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2);
    int redInk = 0;
    for (int y = b.y0; y <= b.y1; ++y)
        for (int x = b.x0; x <= b.x1; ++x) {
            const Rgba8 p = red.AtScreen(x, y);
            if (p.r > 200) {
                ++redInk;
                EXPECT_LT(p.g, 30);
            }
        }
    EXPECT_GT(redInk, 100) << Show(c);
}

TEST(Render, WorldSpacePanelsAndEffectsBelongToTheScene) {
    REQUIRE_GL();
    engine::World world(Screen(720, 1280, TestAssets()));
    ASSERT_TRUE(world.LoadSceneNow(0));
    // A panel in the scene: 100 x 100 units scaled to 2 x 2 metres, over the bus and beside it.
    auto& canvas = MakeCanvas(world, 0, engine::CanvasRenderMode::WorldSpace);
    canvas.transform().SetPosition({-3.0f, 2.0f, -3.0f});
    canvas.transform().SetLocalScale(Vec3(0.02f));
    MakeImage(world, canvas, {0, 0}, {100, 100}, {1, 1, 0, 1});
    // A burst that lasts.
    auto& burst = world.CreateObject("Burst");
    burst.transform().SetPosition({3.0f, 2.0f, -3.0f});
    auto& fx = burst.AddComponent<engine::ParticleEffect>();
    fx.duration = 0.5f;
    fx.startSize = fx.endSize = 1.0f;
    fx.color = {1, 1, 1, 1};
    fx.Play();

    ImageRgba f = gl->Render(world);
    Keep(f, "world-space");
    auto [px, py] = Project(world, {-3.0f, 2.0f, -3.0f});
    EXPECT_TRUE(Near(f.AtScreen(px, py), Rgba8{255, 255, 0, 255}, 1));
    auto [fx0, fy0] = Project(world, {3.0f, 2.0f, -3.0f});
    EXPECT_TRUE(Near(f.AtScreen(fx0, fy0), Rgba8{255, 255, 255, 255}, 2)) << "a fresh burst is solid";
    EXPECT_EQ(gl->renderer().stats().particles, 1);

    // Half way it has faded by half; once over it is gone.
    world.RunFor(0.25);
    f = gl->Render(world);
    const Rgba8 half = f.AtScreen(fx0, fy0);
    EXPECT_GT(half.r, 150);
    EXPECT_LT(half.r, 250);
    world.RunFor(0.3);
    f = gl->Render(world);
    EXPECT_EQ(gl->renderer().stats().particles, 0);

    // Something in front of the panel hides it: it is part of the 3D scene.
    auto& wall = world.CreateObject("Wall");
    wall.transform().SetPosition({-2.33f, 4.22f, -5.0f});  // on the way from the camera to the panel
    auto& mr = wall.AddComponent<engine::MeshRenderer>();
    mr.size = {3, 3, 0.2f};
    mr.material = world.assets().FindMaterial("Ground");
    f = gl->Render(world);
    EXPECT_FALSE(Near(f.AtScreen(px, py), Rgba8{255, 255, 0, 255}, 40));
}

TEST(Render, AnAdvertCoversTheGame) {
    REQUIRE_GL();
    engine::World world(Screen(720, 1280, TestAssets()));
    ASSERT_TRUE(world.LoadSceneNow(0));
    frontend::CoverState cover;
    cover.visible = true;
    cover.title = "Advert";
    cover.secondsLeft = 2.4;
    ImageRgba f = gl->Render(world, cover);
    EXPECT_NE(f.AtScreen(4, 1275), (Rgba8{0x87, 0xce, 0xeb, 255})) << "the game is hidden";
    EXPECT_GT(Ink(f, 72, 640, 648, 780, f.AtScreen(100, 500), 60), 200) << "the title";
    const engine::Rect close = frontend::CoverCloseButton(720, 1280);
    const auto cx = static_cast<int>(close.center().x), cy = static_cast<int>(close.center().y);
    const Rgba8 without = f.AtScreen(cx - static_cast<int>(close.width * 0.3f), cy);
    cover.closable = true;
    f = gl->Render(world, cover);
    Keep(f, "cover");
    EXPECT_NE(f.AtScreen(cx - static_cast<int>(close.width * 0.3f), cy), without) << "the close button shows once it may be used";
    EXPECT_GT(close.x, 360.0f);
    EXPECT_GT(close.y, 1000.0f);

    // A banner alone: a strip at the bottom, the game above it.
    frontend::CoverState banner;
    banner.banner = true;
    banner.bannerAtTop = false;
    f = gl->Render(world, banner);
    const engine::Rect strip = frontend::CoverBanner(720, 1280, false);
    EXPECT_EQ(f.AtScreen(4, 1275), (Rgba8{0x87, 0xce, 0xeb, 255}));
    EXPECT_TRUE(Near(f.AtScreen(4, static_cast<int>(strip.center().y)), Rgba8{245, 245, 237, 255}, 1)) << "the strip";
    EXPECT_GT(Ink(f, 0, 0, 720, static_cast<int>(strip.yMax()), f.AtScreen(4, 4), 100), 100) << "and says what it is";
}

TEST(Render, ANoticeForThePlayerStandsOverTheGameBelowATopBanner) {
    REQUIRE_GL();
    engine::World world(Screen(720, 1280, TestAssets()));
    ASSERT_TRUE(world.LoadSceneNow(0));
    frontend::CoverState cover;
    cover.notice = "Progress is not being saved";
    ImageRgba f = gl->Render(world, cover);
    Keep(f, "notice");
    const Rgba8 band = f.AtScreen(4, 1280 - 8);
    EXPECT_GT(band.r, 150);
    EXPECT_LT(band.g, 60) << "a red line at the top";
    EXPECT_GT(Ink(f, 0, 1280 - 44, 720, 1280, band, 100), 100) << "with its words";
    EXPECT_EQ(f.AtScreen(4, 1200), (Rgba8{0x87, 0xce, 0xeb, 255})) << "the game goes on under it";

    cover.banner = true;
    cover.bannerAtTop = true;
    f = gl->Render(world, cover);
    const engine::Rect strip = frontend::CoverBanner(720, 1280, true);
    EXPECT_TRUE(Near(f.AtScreen(4, static_cast<int>(strip.center().y)), Rgba8{245, 245, 237, 255}, 1)) << "the banner stays";
    EXPECT_GT(f.AtScreen(4, static_cast<int>(strip.y) - 8).r, 150) << "the notice just below it";
}

TEST(Render, FollowsTheScreenSizeAndWritesScreenshots) {
    REQUIRE_GL();
    engine::World world(Screen(720, 1280, TestAssets()));
    ASSERT_TRUE(world.LoadSceneNow(0));
    world.SetScreenSize(360, 640);
    const ImageRgba f = gl->Render(world);
    ASSERT_EQ(f.width, 360);
    ASSERT_EQ(f.height, 640);
    EXPECT_EQ(f.AtScreen(2, 637), (Rgba8{0x87, 0xce, 0xeb, 255}));

    const auto dir = std::filesystem::temp_directory_path() / ("vosk-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string error;
    ASSERT_TRUE(frontend::WritePng(f, dir / "frame.png", &error)) << error;
    auto back = frontend::LoadImageFile(dir / "frame.png", &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 360);
    EXPECT_EQ(back->pixels, f.pixels) << "a screenshot holds the frame's pixels exactly";
    // A place that cannot be written: a clear failure and nothing left behind.
    EXPECT_FALSE(frontend::WritePng(f, dir / "missing" / "frame.png", &error));
    EXPECT_NE(error.find("frame.png"), std::string::npos) << error;
    EXPECT_FALSE(frontend::WritePng(ImageRgba{}, dir / "empty.png", &error));
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
    std::filesystem::remove_all(dir);
}

}  // namespace
