// The interface's scroll view (drags and the wheel, clamped to the content), the scene load a button can
// call with a fade, and the show/hide switch that wired scene calls use.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/ActiveSwitch.h"
#include "ui_test_support.h"

using namespace engine;
using namespace uitest;

namespace {

// A 720 x 1280 screen with a 400-pixel-high view in its middle and a list of `contentHeight` inside,
// anchored at the view's top (the view spans 440 to 840 from the bottom); a panel over the view's
// upper part covers 690 to 890.
struct ScrollScene {
    World world{Screen(720, 1280)};
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;

    explicit ScrollScene(float contentHeight) {
        GameObject& canvas = MakeCanvas(world, "Canvas");
        Place v;
        v.size = {600, 400};
        view = &MakeElement(world, canvas, "View", v);
        view->gameObject().AddComponent<Image>().color.a = 0.0f;
        Place c;
        c.anchorMin = {0, 1};
        c.anchorMax = {1, 1};
        c.pivot = {0.5f, 1};
        c.size = {0, contentHeight};
        content = &MakeElement(world, view->gameObject(), "Content", c);
        scroll = &view->gameObject().AddComponent<ScrollRect>();
        scroll->content = RefTo(content);
        scroll->scrollSensitivity = 50.0f;
        MakeImage(world, canvas, "Cover", {0, 150}, {720, 200});
        world.Step();
    }
    float Offset() const { return content->anchoredPosition.y; }
    void Drag(Vec2 from, Vec2 to) {
        world.input().BeginDrag(from);
        world.input().DragTo((from + to) * 0.5f);
        world.input().EndDrag(to);
        world.Step();
    }
};

TEST(UiScroll, DragsAndTheWheelMoveTheContentNoFurtherThanItsEdges) {
    ScrollScene s(1000.0f);  // 600 more than the view
    // Up by 250 pixels: the list follows the finger.
    s.Drag({360, 600}, {360, 850});
    EXPECT_FLOAT_EQ(s.Offset(), 250.0f);
    // Far beyond the end: the list's bottom stays on the view's bottom.
    s.Drag({360, 500}, {360, 1100});
    EXPECT_FLOAT_EQ(s.Offset(), 600.0f);
    // A sideways drag moves nothing in a vertical view.
    s.Drag({200, 640}, {600, 640});
    EXPECT_FLOAT_EQ(s.Offset(), 600.0f);
    EXPECT_FLOAT_EQ(s.content->anchoredPosition.x, 0.0f);

    // Wheel up (away from the player) shows the list's top part: 50 units a step, never past the top.
    s.world.input().Wheel({360, 640}, 3.0f);
    s.world.Step();
    EXPECT_FLOAT_EQ(s.Offset(), 450.0f);
    s.world.input().Wheel({360, 640}, 100.0f);
    s.world.Step();
    EXPECT_FLOAT_EQ(s.Offset(), 0.0f);
    s.world.input().Wheel({360, 640}, -2.0f);
    s.world.Step();
    EXPECT_FLOAT_EQ(s.Offset(), 100.0f);

    // Under a bigger canvas scale the units stay the list's own.
    s.world.SetScreenSize(1440, 2560);
    s.world.Step();
    s.world.input().Wheel({720, 1280}, -1.0f);
    s.world.Step();
    EXPECT_FLOAT_EQ(s.Offset(), 150.0f);
}

TEST(UiScroll, ADragStaysWithItsViewAndOnlyStartsOnIt) {
    ScrollScene s(1000.0f);
    // Begun on the panel over the view, or beside the view: nothing moves.
    s.Drag({360, 800}, {360, 1000});
    s.Drag({20, 640}, {20, 900});
    EXPECT_FLOAT_EQ(s.Offset(), 0.0f);
    EXPECT_EQ(s.world.ui().ScrollViewAt({360, 800}), nullptr);
    EXPECT_EQ(s.world.ui().ScrollViewAt({360, 640}), s.scroll);
    // Begun on the view, it goes on when the finger leaves it, frame by frame.
    s.world.input().BeginDrag({360, 500});
    s.world.Step();
    EXPECT_TRUE(s.scroll->isDragging());
    s.world.input().DragTo({700, 600});
    s.world.Step();
    EXPECT_FLOAT_EQ(s.Offset(), 100.0f);
    s.world.input().DragTo({700, 1250});
    s.world.input().EndDrag({700, 1250});
    s.world.Step();
    EXPECT_FLOAT_EQ(s.Offset(), 600.0f);
    EXPECT_FALSE(s.scroll->isDragging());
    // Moves after the release change nothing.
    s.world.input().DragTo({360, 100});
    s.world.Step();
    EXPECT_FLOAT_EQ(s.Offset(), 600.0f);
    // A view that is switched off takes no drags or wheel steps.
    s.scroll->SetEnabled(false);
    s.Drag({360, 640}, {360, 300});
    s.world.input().Wheel({360, 640}, 1.0f);
    s.world.Step();
    EXPECT_FLOAT_EQ(s.Offset(), 600.0f);
}

TEST(UiScroll, ContentSmallerThanTheViewStaysAtItsTopAndCodeMayPlaceContentAnywhere) {
    ScrollScene s(300.0f);
    s.Drag({360, 640}, {360, 900});
    EXPECT_FLOAT_EQ(s.Offset(), 0.0f);
    s.world.input().Wheel({360, 640}, -5.0f);
    s.world.Step();
    EXPECT_FLOAT_EQ(s.Offset(), 0.0f);

    // Placed out of range by code, it stays there until the next drag brings it inside.
    ScrollScene tall(1000.0f);
    tall.content->SetAnchoredPosition({0, 900});
    tall.world.Step();
    EXPECT_FLOAT_EQ(tall.Offset(), 900.0f);
    tall.Drag({360, 640}, {360, 640});  // a press without a move is enough
    EXPECT_FLOAT_EQ(tall.Offset(), 600.0f);
}

WorldOptions UiAssets() {
    WorldOptions o;
    o.assetRoot = std::string(VOSK_TEST_DATA) + "/ui";
    return o;
}

TEST(UiSceneLoad, FadesInThenLoadsOnceAndSwitchesShowAndHide) {
    World world(UiAssets());
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow(6, &error)) << error;
    world.Step();
    const auto generation = world.sceneGeneration();
    auto* fade = world.Find("Fade")->GetComponent<Image>();
    ASSERT_EQ(world.Find("Go")->GetComponent<Button>()->persistentListeners().size(), 1u);

    // A wired call hides its object.
    world.input().Tap(world.Find("Toggle")->GetComponent<RectTransform>()->ScreenRect().center());
    world.Step();
    EXPECT_EQ(world.Find("Hint"), nullptr);

    // Two taps: one fade from nothing to black over 0.1 s of game time, then one load.
    const Vec2 go = world.Find("Go")->GetComponent<RectTransform>()->ScreenRect().center();
    world.input().Tap(go);
    world.Step();
    EXPECT_LT(fade->color.a, 0.2f);
    world.input().Tap(go);
    world.RunFor(0.05);
    EXPECT_GT(fade->color.a, 0.3f);
    EXPECT_LT(fade->color.a, 1.0f);
    EXPECT_EQ(world.sceneGeneration(), generation);
    world.RunFor(0.06);
    EXPECT_EQ(world.sceneGeneration(), generation + 1);
    world.RunFor(0.5);
    EXPECT_EQ(world.sceneGeneration(), generation + 1);
    EXPECT_EQ(world.activeSceneIndex(), 0);

    // A negative index stops the scene's load; one the build list lacks is refused when asked for.
    World other(UiAssets());
    EXPECT_FALSE(other.LoadSceneNow(7, &error));
    EXPECT_NE(error.find("sceneIndex must not be negative"), std::string::npos) << error;
    ASSERT_TRUE(other.LoadSceneNow(6, &error)) << error;
    other.Find("Go")->GetComponent<SceneLoad>()->sceneIndex = 99;
    other.Find("Go")->GetComponent<SceneLoad>()->Load();
    other.RunFor(0.2);
    EXPECT_EQ(other.activeSceneIndex(), 6);
    EXPECT_TRUE(Log::Contains("scene 99 was not loaded"));
}

}  // namespace
