// Layout of interface elements: anchors, pivots and sizes under a scaled canvas, transform scale and
// rotation, the transform/anchoredPosition link, and the vertical layout group.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Render.h"
#include "ui_test_support.h"

using namespace engine;
using namespace uitest;

namespace {

// Placement relative to the parent's pivot, in the parent's units.
Rect LocalBox(const RectTransform& rt) {
    Rect r = rt.rect();
    Vec3 p = rt.transform().localPosition();
    return Rect(p.x + r.x, p.y + r.y, r.width, r.height);
}

TEST(UiLayout, AnchorsPivotsAndSizesUnderAScaledCanvas) {
    // 1080x1920 against the 720x1280 reference: 1.5 screen pixels per reference pixel.
    World world(Screen(1080, 1920));
    GameObject& canvas = MakeCanvas(world, "Canvas");
    ASSERT_FLOAT_EQ(canvas.GetComponent<Canvas>()->scaleFactor(), 1.5f);

    struct Case {
        const char* label;
        Place place;
        Rect screen;
    };
    const Case cases[] = {
        {"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}}, {465, 922.5f, 150, 75}},
        {"bottom left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}}, {15, 30, 150, 75}},
        {"top right corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}}, {915, 1815, 150, 75}},
        {"stretched over the canvas", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, {0, 0, 1080, 1920}},
        {"stretched with margins", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}}, {30, 75, 1020, 1770}},
        {"stretched with margins, moved", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {10, 0}, {-40, -100}}, {45, 75, 1020, 1770}},
        {"top bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}}, {0, 1770, 1080, 150}},
        {"pivot top left at the centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}}, {540, 885, 150, 75}},
        {"left column", {{0, 0}, {0, 1}, {0, 0.5f}, {20, 0}, {200, -200}}, {30, 150, 300, 1620}},
    };
    for (const Case& c : cases) {
        RectTransform& rt = MakeElement(world, canvas, c.label, c.place);
        ExpectRect(rt.ScreenRect(), c.screen, c.label);
    }

    // Nested: the parent's rectangle is what the child's anchors refer to.
    RectTransform& panel = MakeElement(world, canvas, "Panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {200, 200}});
    RectTransform& corner = MakeElement(world, panel.gameObject(), "Corner", {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {50, 50}});
    ExpectRect(corner.ScreenRect(), {765, 810, 75, 75}, "nested corner");
    ExpectRect(corner.rect(), {-50, 0, 50, 50}, "nested corner, own units");
}

TEST(UiLayout, ScaleFollowsTheScreenByTheMatchSetting) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    const Case cases[] = {
        {720, 1280, 0.0f, 1.0f},    {1440, 2560, 0.0f, 2.0f}, {1440, 1280, 0.0f, 2.0f},
        {1440, 1280, 1.0f, 1.0f},   {1440, 1280, 0.5f, std::sqrt(2.0f)}, {360, 1280, 1.0f, 1.0f},
        {360, 1280, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        World world(Screen(c.width, c.height));
        GameObject& go = MakeCanvas(world, "Canvas");
        go.GetComponent<Canvas>()->matchWidthOrHeight = c.match;
        EXPECT_NEAR(go.GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-5f) << c.width << "x" << c.height << " match " << c.match;
        // The canvas always covers the screen.
        ExpectRect(go.GetComponent<RectTransform>()->ScreenRect(), {0, 0, float(c.width), float(c.height)}, "canvas");
    }

    // A change of screen size is picked up at the next read.
    World world;
    GameObject& canvas = MakeCanvas(world, "Canvas");
    RectTransform& box = MakeElement(world, canvas, "Box", {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 100}});
    ExpectRect(box.ScreenRect(), {10, 10, 100, 100}, "before");
    world.SetScreenSize(1440, 2560);
    ExpectRect(box.ScreenRect(), {20, 20, 200, 200}, "after");

    // A canvas made without a RectTransform gets one, and still covers the screen.
    GameObject& bare = world.CreateObject("Bare");
    bare.AddComponent<Canvas>();
    RectTransform& fill = MakeElement(world, bare, "Fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    ExpectRect(fill.ScreenRect(), {0, 0, 1440, 2560}, "under a bare canvas");
}

TEST(UiLayout, TransformScaleAndRotationActAboutThePivot) {
    World world;  // 720x1280: one screen pixel per reference pixel
    GameObject& canvas = MakeCanvas(world, "Canvas");

    RectTransform& fromCorner = MakeElement(world, canvas, "FromCorner", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {100, 50}});
    fromCorner.transform().SetLocalScale(Vec3(2.0f, 3.0f, 1.0f));
    ExpectRect(fromCorner.ScreenRect(), {100, 100, 200, 150}, "scaled about its bottom left pivot");

    RectTransform& fromCentre = MakeElement(world, canvas, "FromCentre", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {300, 300}, {100, 100}});
    fromCentre.transform().SetLocalScale(Vec3(0.5f));
    ExpectRect(fromCentre.ScreenRect(), {275, 275, 50, 50}, "scaled about its centre");

    // A parent's scale carries over to its children, child pivot included.
    RectTransform& child = MakeElement(world, fromCentre.gameObject(), "Child", {{1, 1}, {1, 1}, {0, 0}, {0, 0}, {20, 20}});
    ExpectRect(child.ScreenRect(), {325, 325, 10, 10}, "child of a half-size parent");

    // Scaled to nothing: no area, no hit.
    fromCentre.transform().SetLocalScale(Vec3(0.0f));
    EXPECT_FALSE(fromCentre.ContainsScreenPoint({300, 300}));

    // A quarter turn swaps the bounds' sides; the hit test follows the turned rectangle, not the bounds.
    RectTransform& bar = MakeElement(world, canvas, "Bar", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {400, 600}, {200, 40}});
    bar.transform().SetLocalEulerAngles(Vec3(0, 0, 90));
    ExpectRect(bar.ScreenRect(), {380, 500, 40, 200}, "turned");
    EXPECT_TRUE(bar.ContainsScreenPoint({400, 690}));
    EXPECT_FALSE(bar.ContainsScreenPoint({490, 600}));
    auto corners = bar.WorldCorners();
    EXPECT_NEAR(corners[0].x, 420.0f, 1e-3f);  // bottom left of the bar, after the turn
    EXPECT_NEAR(corners[0].y, 500.0f, 1e-3f);
}

TEST(UiLayout, WorldPositionIsScreenPixelsAndMovingTheTransformMovesTheElement) {
    World world(Screen(1440, 2560));  // scale 2
    GameObject& canvas = MakeCanvas(world, "Canvas");
    RectTransform& coin = MakeElement(world, canvas, "Coin", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 200}, {40, 40}});
    world.Step();
    Vec3 p = coin.transform().position();
    EXPECT_NEAR(p.x, 200.0f, 1e-3f);
    EXPECT_NEAR(p.y, 400.0f, 1e-3f);

    // Flights move the transform in world space; the element follows and its anchoredPosition too.
    coin.transform().SetPosition(Vec3(1000.0f, 1200.0f, 0.0f));
    ExpectRect(coin.ScreenRect(), {960, 1160, 80, 80}, "moved through the transform");
    EXPECT_NEAR(coin.anchoredPosition.x, 500.0f, 1e-3f);
    EXPECT_NEAR(coin.anchoredPosition.y, 600.0f, 1e-3f);

    // And a new anchoredPosition moves the transform.
    coin.anchoredPosition = Vec2(50.0f, 60.0f);
    world.Step();
    EXPECT_NEAR(coin.transform().position().x, 100.0f, 1e-3f);
    EXPECT_NEAR(coin.transform().position().y, 120.0f, 1e-3f);

    // Reparenting with the world position kept keeps the element where it is on screen.
    RectTransform& panel = MakeElement(world, canvas, "Panel", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {300, 300}});
    world.Step();  // a new element's transform follows its placement from the next layout pass
    coin.transform().SetParent(&panel.transform());
    ExpectRect(coin.ScreenRect(), {60, 80, 80, 80}, "reparented");
}

TEST(UiLayout, WorldSpaceCanvasUsesWorldUnitsUnderItsTransform) {
    World world;
    GameObject& cameraObject = world.CreateObject("Camera");
    cameraObject.AddComponent<Camera>();
    cameraObject.transform().SetPosition(Vec3(0, 0, -10));

    GameObject& label = MakeCanvas(world, "Label", 0, CanvasRenderMode::WorldSpace);
    label.GetComponent<RectTransform>()->sizeDelta = Vec2(2.0f, 1.0f);
    label.transform().SetPosition(Vec3(3.0f, 1.0f, 0.0f));
    RectTransform& text = MakeElement(world, label, "Text", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    world.Step();

    // The designer's placement of the canvas stays; the element fills its 2x1 world units.
    EXPECT_EQ(label.transform().position(), Vec3(3.0f, 1.0f, 0.0f));
    auto corners = text.WorldCorners();
    EXPECT_NEAR(corners[0].x, 2.0f, 1e-5f);
    EXPECT_NEAR(corners[0].y, 0.5f, 1e-5f);
    EXPECT_NEAR(corners[2].x, 4.0f, 1e-5f);
    EXPECT_NEAR(corners[2].y, 1.5f, 1e-5f);
    // On screen through the main camera: right of the centre.
    Rect onScreen = text.ScreenRect();
    EXPECT_GT(onScreen.width, 0.0f);
    EXPECT_GT(onScreen.x, 360.0f);
}

TEST(UiLayout, VerticalLayoutGroupStacksActiveChildrenTopToBottom) {
    World world;
    GameObject& canvas = MakeCanvas(world, "Canvas");
    // 300x400 about its centre: its own space runs from (-150, -200) to (150, 200).
    RectTransform& list = MakeElement(world, canvas, "List", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 400}});
    auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = Padding{10, 20, 30, 40};
    group.spacing = 5;
    RectTransform* rows[4];
    const float heights[4] = {50, 60, 70, 1000};
    for (int i = 0; i < 4; ++i)
        rows[i] = &MakeElement(world, list.gameObject(), "Row" + std::to_string(i),
                               {{0.3f, 0.3f}, {0.6f, 0.6f}, {0.5f, 0.5f}, {7, 7}, {100, heights[i]}});
    rows[3]->gameObject().SetActive(false);  // inactive children take no room

    struct Case {
        const char* label;
        bool controlW, controlH, expandW, expandH;
        TextAnchor align;
        Rect expected[3];
    };
    const float third = (400.0f - 70.0f - 10.0f) / 3.0f;  // controlled heights share all the room
    const float extra = (400.0f - 70.0f - 10.0f - 180.0f) / 3.0f;  // own heights share what is left
    const Case cases[] = {
        {"own heights, full width", true, false, true, false, TextAnchor::UpperLeft,
         {{-140, 120, 270, 50}, {-140, 55, 270, 60}, {-140, -20, 270, 70}}},
        {"heights shared out", true, true, true, true, TextAnchor::UpperLeft,
         {{-140, 170 - third, 270, third}, {-140, 165 - 2 * third, 270, third}, {-140, 160 - 3 * third, 270, third}}},
        {"own sizes, centred", false, false, false, false, TextAnchor::MiddleCenter,
         {{-55, 50, 100, 50}, {-55, -15, 100, 60}, {-55, -90, 100, 70}}},
        {"own sizes, bottom right", false, false, false, false, TextAnchor::LowerRight,
         {{30, -20, 100, 50}, {30, -85, 100, 60}, {30, -160, 100, 70}}},
        {"own sizes in expanded cells, centred in them", false, false, true, true, TextAnchor::MiddleCenter,
         {{-55, 120 - extra / 2, 100, 50}, {-55, 55 - extra * 1.5f, 100, 60}, {-55, -20 - extra * 2.5f, 100, 70}}},
        {"controlled sizes, nothing to expand", true, true, false, false, TextAnchor::UpperLeft,
         {{-140, 170, 0, 0}, {-140, 165, 0, 0}, {-140, 160, 0, 0}}},
    };
    for (const Case& c : cases) {
        group.childControlWidth = c.controlW;
        group.childControlHeight = c.controlH;
        group.childForceExpandWidth = c.expandW;
        group.childForceExpandHeight = c.expandH;
        group.childAlignment = c.align;
        for (int i = 0; i < 3; ++i) rows[i]->sizeDelta = Vec2(100, heights[i]);
        world.ui().Layout();
        for (int i = 0; i < 3; ++i) ExpectRect(LocalBox(*rows[i]), c.expected[i], std::string(c.label) + ", row " + std::to_string(i));
        // The same pass twice places nothing differently.
        Rect before = LocalBox(*rows[2]);
        world.ui().Layout();
        ExpectRect(LocalBox(*rows[2]), before, std::string(c.label) + ", second pass");
    }

    // A disabled group leaves its children where they are.
    group.SetEnabled(false);
    rows[0]->anchoredPosition = Vec2(1, 2);
    world.Step();
    EXPECT_EQ(rows[0]->anchoredPosition, Vec2(1, 2));
}

}  // namespace
