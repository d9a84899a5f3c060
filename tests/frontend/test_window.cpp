// What the window does with the pointer and the clock, without opening one.
#include <gtest/gtest.h>

#include <optional>

#include "frontend/DesktopWindow.h"
#include "frontend/Renderer.h"

// Expected points come from undoing the fit of a 720x1280 frame: take off the bar, divide by the
// scale, then measure y from the bottom. A point on a bar has no screen point and must give
// nullopt.
TEST(Window, PointsInTheWindowBecomeScreenPointsFromTheBottomLeft) {
    struct Case {
        float x, y;          // drawable pixels, from the top left
        int dw, dh;          // drawable size
        std::optional<engine::Vec2> expected;
    };
    // In the 360x640 window the scale is 0.5, so x is 180 / 0.5 = 360 and y is (640 - 320) / 0.5 =
    // 640. At 1440x1280 the scale is 1 with bars of (1440 - 720) / 2 = 360, so x 360.5 lands at
    // 0.5 and x 1080.5 is already past the frame's right edge at 1080.
    const Case cases[] = {
        {0.5f, 0.5f, 720, 1280, engine::Vec2(0.5f, 1279.5f)},          // same size: only y flips
        {719.5f, 1279.5f, 720, 1280, engine::Vec2(719.5f, 0.5f)},
        {180.0f, 320.0f, 360, 640, engine::Vec2(360.0f, 640.0f)},       // half size: scaled up
        {100.0f, 640.0f, 1440, 1280, std::nullopt},                      // wide window: on the left bar
        {360.5f, 640.0f, 1440, 1280, engine::Vec2(0.5f, 640.0f)},
        {1080.5f, 640.0f, 1440, 1280, std::nullopt},                     // right bar
        {360.0f, 50.0f, 720, 2000, std::nullopt},                        // tall window: top bar
        {360.0f, 1000.0f, 720, 2000, engine::Vec2(360.0f, 640.0f)},
        {10.0f, 10.0f, 0, 0, std::nullopt},                              // minimised
    };
    for (const Case& c : cases) {
        auto got = frontend::WindowToScreen(c.x, c.y, c.dw, c.dh, 720, 1280);
        // Stops the test on a mismatch, so wherever got holds a value below, expected holds one
        // too and can be dereferenced.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.x << "," << c.y << " in " << c.dw << "x" << c.dh;
        if (got) {
            EXPECT_NEAR(got->x, c.expected->x, 0.01f);
            EXPECT_NEAR(got->y, c.expected->y, 0.01f);
        }
    }
}

TEST(Window, ADragOffTheFrameGoesOnAtItsNearestPoint) {
    struct Case {
        float x, y;
        int dw, dh;
        std::optional<engine::Vec2> expected;
    };
    // Off the frame, each coordinate is held on its own to half a pixel inside the edge: 0.5 to
    // 719.5 across, 0.5 to 1279.5 up. Only a window without a size still gives nullopt.
    const Case cases[] = {
        {180.0f, 320.0f, 360, 640, engine::Vec2(360.0f, 640.0f)},   // inside: as WindowToScreen
        {100.0f, 640.0f, 1440, 1280, engine::Vec2(0.5f, 640.0f)},   // on the left bar: the left edge
        {2000.0f, -50.0f, 1440, 1280, engine::Vec2(719.5f, 1279.5f)},  // beyond the top right corner
        {360.0f, 1990.0f, 720, 2000, engine::Vec2(360.0f, 0.5f)},   // on the bottom bar
        {10.0f, 10.0f, 0, 0, std::nullopt},                          // minimised
    };
    for (const Case& c : cases) {
        auto got = frontend::WindowToScreenNearest(c.x, c.y, c.dw, c.dh, 720, 1280);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.x << "," << c.y << " in " << c.dw << "x" << c.dh;
        if (got) {
            EXPECT_NEAR(got->x, c.expected->x, 0.01f) << c.x << "," << c.y;
            EXPECT_NEAR(got->y, c.expected->y, 0.01f) << c.x << "," << c.y;
        }
    }
}

TEST(Window, TheFrameIsScaledToFitAndCentred) {
    const frontend::FitRect same = frontend::FitInto(720, 1280, 720, 1280);
    EXPECT_EQ(same.x, 0);
    EXPECT_EQ(same.width, 720);
    EXPECT_FLOAT_EQ(same.scale, 1.0f);
    // Height is the tighter side: 1080 / 1280 = 0.84375, and 720 * 0.84375 = 607.5 must round up
    // to 608, leaving bars of 656.
    const frontend::FitRect wide = frontend::FitInto(720, 1280, 1920, 1080);
    EXPECT_EQ(wide.height, 1080);
    EXPECT_EQ(wide.width, 608);
    EXPECT_EQ(wide.x, (1920 - 608) / 2);
    EXPECT_EQ(wide.y, 0);
    // One zero side is enough to leave nothing to draw, even with a height of 100.
    const frontend::FitRect none = frontend::FitInto(720, 1280, 0, 100);
    EXPECT_EQ(none.width, 0);
}

TEST(Window, PacesToTheGamesFrameRate) {
    EXPECT_DOUBLE_EQ(frontend::FramePeriod(-1), 1.0 / 150.0) << "unset: 150 frames a second";
    EXPECT_DOUBLE_EQ(frontend::FramePeriod(0), 1.0 / 150.0);
    EXPECT_DOUBLE_EQ(frontend::FramePeriod(60), 1.0 / 60.0);
    // 150 is also the fallback rate, so this line holds whether the value is accepted or replaced.
    EXPECT_DOUBLE_EQ(frontend::FramePeriod(150), 1.0 / 150.0);
    EXPECT_DOUBLE_EQ(frontend::FramePeriod(1000000), 1.0 / 150.0) << "an absurd rate is not a busy loop";
}

TEST(Window, AdvertsTakeTheTapsOnThem) {
    using frontend::TapRoute;
    const engine::Rect close = frontend::CoverCloseButton(720, 1280);
    // The button's centre is asked for, not written down, so the cases follow it if it moves. The
    // y values count from the bottom: 20 lies in a low banner, 1270 in a high one, and middle must
    // stay clear of both and of the button.
    const engine::Vec2 onClose = close.center(), middle(360, 640), bottom(360, 20), top(360, 1270);
    frontend::CoverState none, advert, shut, bannerLow, bannerHigh;
    advert.visible = advert.closable = true;
    shut.visible = true;  // shown, not yet closable
    bannerLow.banner = true;
    bannerLow.bannerAtTop = false;
    // bannerAtTop is left at its default here, so the two bannerHigh cases also rely on that
    // default meaning the top.
    bannerHigh.banner = true;
    struct Case {
        const frontend::CoverState* state;
        engine::Vec2 at;
        TapRoute expected;
    };
    // The close button's place counts only while an advert covers the game: the same point goes to
    // the game with no advert, closes a closable one and is swallowed by one not yet closable. A
    // banner takes just the taps on its own strip.
    const Case cases[] = {
        {&none, middle, TapRoute::Game},          {&none, onClose, TapRoute::Game},
        {&advert, onClose, TapRoute::CloseAdvert}, {&advert, middle, TapRoute::Swallowed},
        {&shut, onClose, TapRoute::Swallowed},     {&bannerLow, bottom, TapRoute::Swallowed},
        {&bannerLow, middle, TapRoute::Game},      {&bannerLow, top, TapRoute::Game},
        {&bannerHigh, top, TapRoute::Swallowed},   {&bannerHigh, bottom, TapRoute::Game},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frontend::RouteTap(*c.state, c.at, 720, 1280), c.expected) << c.at.x << "," << c.at.y;
}
