// The level's windows drawn headless: every text of the level screen in its box, the greyed advert
// button, the coin card after a claim.
#include "../game/test_windows_support.h"
#include "RenderSupport.h"
#include "engine/assets/Assets.h"
#include "frontend/Font.h"

namespace windows_test {
namespace {

class WindowFrames : public WindowsLevel {};

// Laid out with the fonts the renderer uses, a designer's interface text in any scene takes no more room
// than its box gives: one that ran over touched the picture above it.
TEST_F(WindowFrames, EveryTextOfTheGameFitsItsBox) {
    frontend::FontSet fonts;
    std::string error;
    ASSERT_TRUE(fonts.LoadDefault(engine::DefaultAssetRoot(), &error)) << error;
    OpenLevel(1);
    int checked = 0;
    for (int scene = 0; scene < world().sceneCount(); ++scene) {
    ASSERT_TRUE(world().LoadSceneNow(scene, &error)) << error;
    world().ForEachObject(
        [&](engine::GameObject& go) {
            const auto* text = go.GetComponent<engine::Text>();
            const auto* rt = go.GetComponent<engine::RectTransform>();
            if (!text || !rt || text->text.empty()) return;
            // Labels in the 3D scene stand alone; the interface's sit among pictures and buttons.
            if (const engine::Canvas* canvas = text->canvas(); canvas && !canvas->isOverlay()) return;
            frontend::TextStyle style;
            style.size = static_cast<float>(text->fontSize);
            style.bold = text->bold;
            const engine::Rect r = rt->rect();
            const auto layout = frontend::LayoutText(frontend::ParseRichText(text->text, style, text->richText), fonts, r.width,
                                                     r.height, text->alignment);
            ++checked;
            EXPECT_LE(layout.height, r.height + 0.5f) << "scene " << scene << ", " << go.name() << " \"" << text->text << "\": " << layout.lines << " lines";
            EXPECT_LE(layout.width, r.width + 0.5f) << "scene " << scene << ", " << go.name() << " \"" << text->text << "\"";
        },
        true);
    }
    EXPECT_GT(checked, 20);
}

// Where an advert cannot be shown the advert button is switched off, and all of it looks it: its face,
// its label and its icon come out grey, not only the icon. It takes its colour back with the advert.
TEST_F(WindowFrames, AnAdvertButtonThatCannotShowAnAdvertIsGreyAllOver) {
    REQUIRE_GL();
    OpenLevel(1, R"({"ironSource": {"rewarded": {"available": false}}})");
    Click("FreeCoinsOpen");
    world().RunFor(1.0);  // open, and the availability has come round
    ASSERT_FALSE(ButtonOf("FreeCoinsAd")->enabled());
    const engine::Rect button = Object("FreeCoinsAd")->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect label = Object("FcAdText")->GetComponent<engine::RectTransform>()->ScreenRect();
    // The face at the button's right end (clear of icon and label), and the label's ink.
    const int faceX = static_cast<int>(button.xMax() - 30), faceY = static_cast<int>(button.center().y);
    auto labelInk = [&](const rendertest::ImageRgba& f, rendertest::Rgba8 face) {
        return rendertest::InkBox(f, static_cast<int>(label.x), static_cast<int>(label.y), static_cast<int>(label.xMax()),
                                  static_cast<int>(label.yMax()), face);
    };
    auto grey = [](rendertest::Rgba8 c) { return std::abs(c.r - c.g) <= 3 && std::abs(c.g - c.b) <= 3; };

    const rendertest::ImageRgba off = gl->Render(world());
    rendertest::Keep(off, "freecoins_no_advert");
    ASSERT_GT(labelInk(off, off.AtScreen(faceX, faceY)).width(), 20) << "the label is drawn, lighter than the face";
    // Face, label and icon: every pixel inside the button's rounded edge is grey.
    int coloured = 0;
    for (int y = static_cast<int>(button.y) + 8; y < static_cast<int>(button.yMax()) - 8; ++y)
        for (int x = static_cast<int>(button.x) + 30; x < static_cast<int>(button.xMax()) - 30; ++x)
            if (!grey(off.AtScreen(x, y))) ++coloured;
    EXPECT_EQ(coloured, 0) << "pixels of colour on the switched-off button";

    world().FindObjectOfType<FreeCoins>()->ChangeAdSprite(true);
    const rendertest::ImageRgba on = gl->Render(world());
    EXPECT_TRUE(rendertest::Near(on.AtScreen(faceX, faceY), engine::Vec4(0x43 / 255.0f, 0xa0 / 255.0f, 0x47 / 255.0f, 1.0f), 2))
        << "the button's own green: " << rendertest::Show(on.AtScreen(faceX, faceY));
    EXPECT_GT(labelInk(on, on.AtScreen(faceX, faceY)).width(), 20);
}

// After a claim the card the coins fly from says what its number is: words and a coin besides it.
TEST_F(WindowFrames, TheCoinCardAfterAClaimShowsMoreThanItsNumber) {
    REQUIRE_GL();
    OpenLevel(1, "{}", 5);
    WinAndWaitForTheWindow();
    Click("WinClaim");
    auto* flight = world().FindObjectOfType<QueueCollectionAnimation>();
    ASSERT_TRUE(RunUntil([&] { return Shown("CoinsWindow") && ScaleOf("CoinsWindow") > 0.999f && !flight->IsRunning(); }, 6.0));
    const rendertest::ImageRgba f = gl->Render(world());
    rendertest::Keep(f, "coin_card");
    const engine::Rect card = Object("CoinsWindow")->GetComponent<engine::RectTransform>()->ScreenRect();
    const engine::Rect number = Object("CoinsWinText")->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_EQ(TextOf("CoinsWinText"), "20");
    const rendertest::Rgba8 paper = f.AtScreen(static_cast<int>(card.x) + 30, static_cast<int>(card.center().y));
    const int all = rendertest::Ink(f, static_cast<int>(card.x), static_cast<int>(card.y), static_cast<int>(card.xMax()),
                                    static_cast<int>(card.yMax()), paper);
    const int ofNumber = rendertest::Ink(f, static_cast<int>(number.x), static_cast<int>(number.y), static_cast<int>(number.xMax()),
                                         static_cast<int>(number.yMax()), paper);
    EXPECT_GT(ofNumber, 300);
    EXPECT_GT(all - ofNumber, 4 * ofNumber) << "the card shows little but its number";
    // Words above the coin.
    const engine::Rect coin = Object("CoinsWinCoin")->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_GT(rendertest::Ink(f, static_cast<int>(card.x), static_cast<int>(coin.yMax()) + 2, static_cast<int>(card.xMax()),
                              static_cast<int>(card.yMax()) - 8, paper), 1200);
}

// The windows as a player meets them, kept with VOSK_FRONTEND_TEST_SHOTS to look at.
TEST_F(WindowFrames, TheWinDefeatAndExtraSlotWindows) {
    REQUIRE_GL();
    OpenLevel(1, "{}", 5);
    WinAndWaitForTheWindow();
    rendertest::Keep(gl->Render(world()), "window_win");
    OpenLevel(1, "{}", 5);
    ReachNearDefeat();
    rendertest::Keep(gl->Render(world()), "window_extra_slot");
    Click("FreeSlotCloseNearDefeat");
    ASSERT_TRUE(RunUntil([] { return DefeatPanel::Instance && DefeatPanel::Instance->Actions()->state() == PopUpsActions::State::Open; }, 3.0));
    rendertest::Keep(gl->Render(world()), "window_defeat");
}

}  // namespace
}  // namespace windows_test
