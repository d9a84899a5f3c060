// The screenshot key through the renderer: two presses give two PNG files of the frame, with distinct
// names, in the data directory's screenshots folder, at the key's resolution factor.
#include <gtest/gtest.h>

#include <filesystem>

#include "../engine/guid_support.h"
#include "../game/GameHarness.h"
#include "RenderSupport.h"
#include "engine/core/Guid.h"
#include "engine/render/ScreenCapture.h"
#include "frontend/Capture.h"
#include "game/Project/Vosk/Scripts/Diagnostics/Screenshot.h"

using namespace rendertest;

namespace {

TEST(Capture, TwoPressesOfTheKeyWriteTwoFramesWithNewNames) {
    REQUIRE_GL();
    GameHarnessOptions options;
    options.settingsJson = R"({"device": {"developmentEnvironment": true}})";
    GameHarness game(options);
    const auto data = std::filesystem::temp_directory_path() / ("vosk_capture_" + engine::NewGuid());
    game.world().SetDataDirectory(data);
    game.OpenLevel(1);
    game.world().RunFor(0.5);
    // The two captures are a frame apart: the walking queue holds still between them.
    game.world().time().timeScale = 0.0f;
    engine::ScreenCapture::Of(game.world()).SetWriterPresent(true);
    auto* key = game.world().FindObjectOfType<Screenshot>();
    ASSERT_NE(key, nullptr);

    ImageRgba frame;
    for (int factor : {1, 2}) {
        key->size = factor;
        game.world().input().PressKey(engine::Key::K);
        game.world().Step();
        frame = gl->Render(game.world());
        frontend::WriteRequestedCaptures(game.world(), gl->renderer());
        EXPECT_FALSE(engine::ScreenCapture::Of(game.world()).HasRequests());
    }
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(data / "screenshots")) files.push_back(e.path());
    std::sort(files.begin(), files.end(), [](auto& a, auto& b) {
        return std::filesystem::file_size(a) < std::filesystem::file_size(b);
    });
    ASSERT_EQ(files.size(), 2u);
    for (auto& f : files) EXPECT_TRUE(enginetest::IsScreenshotName(f.filename().string())) << f;
    EXPECT_NE(files[0].filename(), files[1].filename());

    auto small = frontend::LoadImageFile(files[0]);
    auto large = frontend::LoadImageFile(files[1]);
    ASSERT_TRUE(small && large);
    EXPECT_EQ(small->width, 720);
    EXPECT_EQ(small->height, 1280);
    EXPECT_EQ(large->width, 1440);
    EXPECT_EQ(large->height, 2560);
    Keep(*small, "screenshot_key");
    // The larger one is the same frame, every pixel a 2 x 2 block.
    for (int y = 0; y < small->height; y += 97)
        for (int x = 0; x < small->width; x += 31) {
            ASSERT_EQ(large->At(2 * x, 2 * y), small->At(x, y)) << x << "," << y;
            ASSERT_EQ(large->At(2 * x + 1, 2 * y + 1), small->At(x, y)) << x << "," << y;
        }
    EXPECT_EQ(large->At(700, 700), frame.At(350, 350));
    std::filesystem::remove_all(data);
}

}  // namespace
