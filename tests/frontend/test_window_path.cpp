// The window path: the frame drawn straight into a window (SDL's offscreen driver: no display needed)
// against the same frame drawn into our own framebuffer, which screenshots and headless runs read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "../game/GameHarness.h"
#include "RenderSupport.h"
#include "engine/assets/Assets.h"
#include "frontend/GlWindow.h"
#include "frontend/Gl.h"
#include "frontend/Renderer.h"
#include "game/Project/Pelm/Scripts/UI/AnimatedEmojiComponent.h"
#include "game/Project/Vosk/Scripts/GameScripts/Stickman.h"
#include "game/Project/Vosk/Scripts/GameScripts/StickmanService.h"

using namespace rendertest;

namespace {

// The window's back buffer before it is shown, top row first.
ImageRgba ReadWindow(int width, int height) {
    ImageRgba image;
    image.width = width;
    image.height = height;
    std::vector<std::uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    image.pixels.resize(rows.size());
    const size_t row = static_cast<size_t>(width) * 4u;
    for (int y = 0; y < height; ++y)
        std::copy_n(&rows[static_cast<size_t>(height - 1 - y) * row], row, &image.pixels[static_cast<size_t>(y) * row]);
    return image;
}

// The largest difference of a colour channel between the frame and the window's area at (x0, y0).
int LargestDifference(const ImageRgba& frame, const ImageRgba& window, int x0, int y0) {
    int most = 0;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const Rgba8 a = frame.AtScreen(x, y), b = window.AtScreen(x0 + x, y0 + y);
            most = std::max({most, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    return most;
}

class WindowPath : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* v = std::getenv("SDL_VIDEODRIVER")) driver_ = v;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    void TearDown() override {
        if (driver_) setenv("SDL_VIDEODRIVER", driver_->c_str(), 1);
        else unsetenv("SDL_VIDEODRIVER");
        // The other tests draw with the shared headless context.
        if (auto* offscreen = Offscreen()) offscreen->MakeCurrent();
    }
    std::optional<std::string> driver_;
};

// A window of the frame's own shape shows the frame our framebuffer holds, to a level or two; a wider
// one shows it in the middle with black bars on both sides.
TEST_F(WindowPath, TheWindowShowsTheFrameOfOurFramebufferInsideBars) {
    std::string error;
    auto window = frontend::GlWindow::Open("vosk test", 360, 640, &error);
    ASSERT_TRUE(window) << error;
    int w = 0, h = 0;
    window->DrawableSize(&w, &h);
    ASSERT_EQ(w, 360);
    ASSERT_EQ(h, 640);
    frontend::Renderer renderer;
    ASSERT_TRUE(renderer.Init(engine::DefaultAssetRoot(), &error)) << error;

    engine::World world(Screen(360, 640, TestAssets()));
    ASSERT_TRUE(world.LoadSceneNow(0, &error)) << error;
    renderer.DrawToWindow(world, w, h);
    const ImageRgba shown = ReadWindow(w, h);
    renderer.Draw(world);
    const ImageRgba own = renderer.ReadPixels();
    Keep(shown, "window_path");
    EXPECT_EQ(renderer.stats().meshes, 5);
    EXPECT_LE(LargestDifference(own, shown, 0, 0), 2);

    // A frame half as wide: centred, bars of black at the sides, a depth buffer for its shapes.
    engine::World narrow(Screen(180, 640, TestAssets()));
    ASSERT_TRUE(narrow.LoadSceneNow(0, &error)) << error;
    renderer.DrawToWindow(narrow, w, h);
    const ImageRgba barred = ReadWindow(w, h);
    renderer.Draw(narrow);
    const ImageRgba narrowOwn = renderer.ReadPixels();
    Keep(barred, "window_path_bars");
    EXPECT_LE(LargestDifference(narrowOwn, barred, 90, 0), 2);
    for (int x : {0, 89, 270, 359})
        for (int y : {0, 320, 639}) EXPECT_EQ(barred.AtScreen(x, y), (Rgba8{0, 0, 0, 255})) << x << "," << y;
}

// The game's own screens through the window: a passenger's emoji (premultiplied pixels the game
// updates) and the level map's scroll view show as in our framebuffer.
TEST_F(WindowPath, TheEmojiAndTheMapShowAsInOurFramebuffer) {
    GameHarnessOptions small;  // a window the offscreen driver's display holds unshrunk
    small.screenWidth = 360;
    small.screenHeight = 640;
    GameHarness game(small);
    std::string error;
    auto window = frontend::GlWindow::Open("vosk test", game.world().screenWidth(), game.world().screenHeight(), &error);
    ASSERT_TRUE(window) << error;
    int w = 0, h = 0;
    window->DrawableSize(&w, &h);
    const frontend::FitRect fit = frontend::FitInto(game.world().screenWidth(), game.world().screenHeight(), w, h);
    ASSERT_EQ(fit.scale, 1.0f) << "the window is " << w << "x" << h;
    frontend::Renderer renderer;
    ASSERT_TRUE(renderer.Init(engine::DefaultAssetRoot(), &error)) << error;
    renderer.Preload(game.world().assets());

    const auto compare = [&](const char* name) {
        renderer.DrawToWindow(game.world(), w, h);
        const ImageRgba shown = ReadWindow(w, h);
        renderer.Draw(game.world());
        const ImageRgba own = renderer.ReadPixels();
        Keep(shown, name);
        EXPECT_LE(LargestDifference(own, shown, fit.x, h - fit.y - fit.height), 2) << name;
    };

    game.OpenLevel(1);
    game.world().RunFor(2.6);  // the queue stands on its line
    auto* queue = Project::Vosk::Scripts::StickmanService::Instance.get();
    ASSERT_NE(queue, nullptr);
    auto* passenger = queue->ActivePlayerList().at(4).get();
    passenger->AnimatedEmoji->PlayAnimation(game.world().assets().FindText("EmojiHappy"));
    game.world().RunFor(0.5);
    ASSERT_TRUE(passenger->AnimatedEmoji->IsShowingAnimation);
    compare("window_path_emoji");

    game.OpenLevel(17);  // the level map, after the 16 levels
    game.world().RunFor(0.5);
    ASSERT_NE(game.Find("LevelMap"), nullptr);
    compare("window_path_map");
}

// The window loads every picture before play: read, uploaded and drawn once (the software renderer
// builds its code for each kind of texture on first use, 100 ms and more, a stall once in every run).
TEST(WindowStart, NoFrameOfPlayLoadsAPictureOnceThePicturesArePreloaded) {
    REQUIRE_GL();
    GameHarness game;
    frontend::Renderer fresh;
    std::string error;
    ASSERT_TRUE(fresh.Init(engine::DefaultAssetRoot(), &error)) << error;
    game.OpenLevel(1);
    game.world().RunFor(0.5);
    fresh.Draw(game.world());
    EXPECT_GT(fresh.stats().pictureLoads, 0) << "the level shows pictures: the case shows nothing";

    frontend::Renderer preloaded;
    ASSERT_TRUE(preloaded.Init(engine::DefaultAssetRoot(), &error)) << error;
    preloaded.Preload(game.world().assets());
    for (int scene : {0, 1, 14}) {
        game.OpenLevel(scene);
        game.world().RunFor(0.5);
        preloaded.Draw(game.world());
        EXPECT_EQ(preloaded.stats().pictureLoads, 0) << "scene " << scene;
    }
}

}  // namespace
