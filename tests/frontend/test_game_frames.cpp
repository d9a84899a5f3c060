// The game's own scenes drawn headless: the loading screen and the levels.
#include <gtest/gtest.h>

#include <string>

#include "../game/GameHarness.h"
#include "RenderSupport.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Graphic.h"
#include "game/Project/Pelm/Scripts/UI/AnimatedEmojiComponent.h"
#include "game/Project/Vosk/Scripts/GameScripts/Stickman.h"
#include "game/Project/Vosk/Scripts/GameScripts/StickmanService.h"

using namespace rendertest;

namespace {

Rgba8 Hex(std::uint32_t rgb) { return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb), 255}; }

TEST(GameFrames, TheLoadingScreen) {
    REQUIRE_GL();
    GameHarness game;
    // Past the fade from black, part way along the bar.
    game.world().RunFor(1.0);
    const ImageRgba f = gl->Render(game.world());
    Keep(f, "loading");
    ASSERT_EQ(f.width, 720);
    ASSERT_EQ(f.height, 1280);
    // The first launch's background, away from the title and the bar.
    const Rgba8 background = Hex(0xffb74d);
    EXPECT_TRUE(Near(f.AtScreen(20, 640), background, 1));
    EXPECT_TRUE(Near(f.AtScreen(700, 1260), background, 1));
    // The title in white, in its box at 62 % of the height.
    EXPECT_GT(Ink(f, 40, 714, 680, 874, background), 2000);
    // The bar: its yellow fill on the left, the rest of the dark back on the right.
    EXPECT_TRUE(Near(f.AtScreen(140, 320), Hex(0xffeb3b), 2)) << Show(f.AtScreen(140, 320));
    EXPECT_FALSE(Near(f.AtScreen(600, 320), Hex(0xffeb3b), 60));
    // The bus rides along the bar.
    engine::GameObject* bus = game.Find("Bus");
    ASSERT_NE(bus, nullptr);
    const engine::Rect r = bus->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_TRUE(Near(f.AtScreen(static_cast<int>(r.x + 10), static_cast<int>(r.y + 10)), Hex(0xffca28), 2));
}

TEST(GameFrames, ALevelWithItsHudAndVehicles) {
    REQUIRE_GL();
    GameHarness game;
    game.OpenLevel(1);
    game.world().RunFor(0.5);  // past the fade in
    const ImageRgba f = gl->Render(game.world());
    Keep(f, "level1");

    // The HUD's level text, white, in its box at the top.
    engine::GameObject* levelText = game.Find("LevelText");
    ASSERT_NE(levelText, nullptr);
    const engine::Rect t = levelText->GetComponent<engine::RectTransform>()->ScreenRect();
    const Rgba8 beside = f.AtScreen(static_cast<int>(t.x) - 20, static_cast<int>(t.center().y));
    EXPECT_GT(Ink(f, static_cast<int>(t.x), static_cast<int>(t.y), static_cast<int>(t.xMax()), static_cast<int>(t.yMax()), beside), 300)
        << "the text region is empty";

    // The scene: no black fade left over the middle of the screen.
    const Rgba8 middle = f.AtScreen(360, 640);
    EXPECT_GT(middle.r + middle.g + middle.b, 60) << Show(middle);

    // Every vehicle's roof, beside the arrow painted along its middle, shows the roof colour (shaded as
    // a top face).
    int checked = 0, matched = 0;
    game.world().ForEachObject(
        [&](engine::GameObject& go) {
            for (auto* mr : go.GetComponents<engine::MeshRenderer>()) {
                const std::string roof = "_Roof";
                if (!mr->material || mr->material->name.size() < roof.size() ||
                    mr->material->name.compare(mr->material->name.size() - roof.size(), roof.size(), roof) != 0)
                    continue;
                const engine::Mat4 m = go.transform().localToWorld();
                const Vec3 local = mr->offset + Vec3(0.3f * mr->size.x, 0.5f * mr->size.y, -0.3f * mr->size.z);
                const Vec3 top = Vec3(m * engine::Vec4(local, 1.0f));
                auto [x, y] = rendertest::Project(game.world(), top + Vec3(0, 0.01f, 0));
                if (x < 0 || y < 0 || x >= f.width || y >= f.height) continue;
                ++checked;
                if (Near(f.AtScreen(x, y), Vec4(Vec3(mr->material->color) * (0.55f + 0.5f * 0.8638684f), 1.0f), 24)) ++matched;
            }
        },
        false);
    // A level drawn without one vehicle in view is a fault of its own (the camera, the lot), not a pass.
    ASSERT_GT(checked, 0) << "no vehicle body of level 1 is in view";
    EXPECT_GE(matched * 10, checked * 8) << matched << " of " << checked << " vehicles show their colour";
}

// A passenger's mood, drawn by the vector-animation player, shows on the canvas above its head.
TEST(GameFrames, APassengersEmojiAboveItsHead) {
    REQUIRE_GL();
    GameHarness game;
    game.OpenLevel(5);  // a level without the help window, which would darken the frame
    game.world().RunFor(2.6);  // the queue stands on its line
    auto* queue = Project::Vosk::Scripts::StickmanService::Instance.get();
    ASSERT_NE(queue, nullptr);
    auto* passenger = queue->ActivePlayerList().at(4).get();
    const ImageRgba before = gl->Render(game.world());
    passenger->AnimatedEmoji->PlayAnimation(game.world().assets().FindText("EmojiHappy"));
    game.world().RunFor(0.5);  // past the pop, the face at its full size
    ASSERT_TRUE(passenger->AnimatedEmoji->IsShowingAnimation);
    const ImageRgba f = gl->Render(game.world());
    Keep(f, "emoji");

    // The face's yellow fills a disc above the passenger, where there was grass before.
    engine::GameObject& emoji = passenger->AnimatedEmoji->gameObject();
    auto [x, y] = rendertest::Project(game.world(), emoji.transform().position());
    const Rgba8 face = Hex(0xffcc38);
    int yellow = 0;
    for (int dy = -12; dy <= 12; ++dy)
        for (int dx = -12; dx <= 12; ++dx)
            if (Near(f.AtScreen(x + dx, y + dy), face, 12)) ++yellow;
    EXPECT_GT(yellow, 200) << "at " << x << "," << y << ": " << Show(f.AtScreen(x, y));
    EXPECT_FALSE(Near(before.AtScreen(x, y), face, 40)) << "nothing yellow there before";
    // Its dark eyes and mouth are inside the disc.
    EXPECT_GT(Ink(f, x - 12, y - 12, x + 12, y + 12, face, 200), 10);
}

}  // namespace
