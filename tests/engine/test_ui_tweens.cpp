// Tween shortcuts of interface elements, stepped on the deterministic clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UiTweens.h"
#include "ui_test_support.h"

using namespace engine;
using namespace uitest;

namespace {

class UiTweens : public ::testing::Test {
protected:
    void SetUp() override { world.SetFrameSeconds(0.05f); }
    World world;
    GameObject& canvas = MakeCanvas(world, "Canvas");
};

TEST_F(UiTweens, EachShortcutMovesItsValueToTheEnd) {
    Image& back = MakeImage(world, canvas, "Back", {0, 0}, {720, 1280});
    back.color = Vec4(0.1f, 0.2f, 0.3f, 0.0f);
    auto& group = back.gameObject().AddComponent<CanvasGroup>();
    RectTransform& rt = *back.rectTransform();
    Text& text = MakeElement(world, canvas, "Label", {}).gameObject().AddComponent<Text>();
    back.SetFillAmount(0.0f);

    tween::Fade(back, 0.8f, 0.2f).SetEase(Ease::Linear);
    tween::Fade(group, 0.0f, 0.2f).SetEase(Ease::Linear);
    tween::FillAmount(back, 2.0f, 0.2f).SetEase(Ease::Linear);  // past 1: the image keeps it at 1
    tween::AnchorPos(rt, Vec2(100, -40), 0.2f).SetEase(Ease::Linear);
    tween::SizeDelta(rt, Vec2(360, 640), 0.2f).SetEase(Ease::Linear);
    tween::Color(text, Vec4(1, 0, 0, 0.5f), 0.2f).SetEase(Ease::Linear);

    world.Step(2);  // half way
    EXPECT_NEAR(back.color.a, 0.4f, 1e-5f);
    EXPECT_EQ(Vec3(back.color), Vec3(0.1f, 0.2f, 0.3f));  // a fade keeps the colour
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(back.fillAmount(), 1.0f, 1e-5f);
    EXPECT_NEAR(rt.anchoredPosition.x, 50.0f, 1e-4f);
    // The transform already follows, without waiting for a layout pass.
    EXPECT_NEAR(rt.transform().position().x, 410.0f, 1e-3f);

    world.Step(2);
    EXPECT_FLOAT_EQ(back.color.a, 0.8f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(rt.anchoredPosition, Vec2(100, -40));
    EXPECT_EQ(rt.sizeDelta, Vec2(360, 640));
    EXPECT_EQ(text.color, Vec4(1, 0, 0, 0.5f));
    ExpectRect(rt.ScreenRect(), {280, 280, 360, 640}, "after the moves");
}

TEST_F(UiTweens, SizeTweensTheRectangleWhateverItsAnchors) {
    // Stretched over half its 400 x 200 parent, 20 wider: 220 x 100 to begin with.
    RectTransform& parent = MakeElement(world, canvas, "Parent", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200}});
    RectTransform& box = MakeElement(world, parent.gameObject(), "Box", {{0.25f, 0.25f}, {0.75f, 0.75f}, {0.5f, 0.5f}, {0, 0}, {20, 0}});
    ASSERT_EQ(box.size(), Vec2(220, 100));
    tween::Size(box, Vec2(120, 120), 0.2f).SetEase(Ease::Linear);
    world.Step(2);
    EXPECT_NEAR(box.size().x, 170.0f, 1e-3f);
    EXPECT_NEAR(box.size().y, 110.0f, 1e-3f);
    parent.sizeDelta = Vec2(600, 300);  // the anchor box grows meanwhile: the end is still the size asked for
    world.Step(2);
    EXPECT_EQ(box.size(), Vec2(120, 120));
    EXPECT_EQ(box.sizeDelta, Vec2(-180, -30));
}

// An icon leaves its window for a layer of its own, keeping its place on screen, wobbles about the
// screen axis, waits, and flies onto a button with back-in easing: a short pull back, then the rush.
TEST_F(UiTweens, AFlightOntoAButtonWobblesAboutTheScreenAxisThenPullsBackAndLands) {
    world.SetFrameSeconds(0.01f);
    RectTransform& window = MakeElement(world, canvas, "Window", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {500, 500}});
    RectTransform& icon = MakeElement(world, window.gameObject(), "Icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {200, 200}});
    RectTransform& bar = MakeElement(world, canvas, "Bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 160}});
    RectTransform& button = MakeElement(world, bar.gameObject(), "Button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-150, 0}, {120, 130}});
    RectTransform& layer = MakeElement(world, canvas, "Layer", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    world.Step();
    const Rect start = icon.ScreenRect();
    ExpectRect(start, {260, 690, 200, 200}, "in the window");

    icon.transform().SetParent(&layer.transform());
    ExpectRect(icon.ScreenRect(), start, "reparented, keeping its world position");
    const Vec3 target = button.transform().position();
    const Vec2 targetSize = button.rect().size();

    std::vector<std::string> trace;
    auto roll = [&] { return DeltaAngle(0.0f, icon.transform().eulerAngles().z); };
    NewSequence(icon.gameObject().lifeline())
        .InsertCallback(0.0f, [&] { trace.push_back("close@" + std::to_string(world.time().frameCount)); })
        .Append(tween::Rotate(icon.transform(), Vec3(0, 0, 10), 0.1f).SetEase(Ease::InOutSine))
        .Append(tween::Rotate(icon.transform(), Vec3(0, 0, -10), 0.1f).SetEase(Ease::InOutSine))
        .Append(tween::Rotate(icon.transform(), Vec3(0, 0, 5), 0.08f).SetEase(Ease::InOutSine))
        .Append(tween::Rotate(icon.transform(), Vec3(0, 0, 0), 0.06f).SetEase(Ease::InOutSine))
        .AppendInterval(0.2f)
        .Append(tween::Move(icon.transform(), target, 0.3f).SetEase(Ease::InBack))
        .Join(tween::Size(icon, targetSize, 0.3f).SetEase(Ease::InBack))
        .OnComplete([&] { trace.push_back("landed@" + std::to_string(world.time().frameCount)); });

    const long long begin = world.time().frameCount;
    world.Step();
    EXPECT_EQ(trace, std::vector<std::string>{"close@" + std::to_string(begin + 1)});  // at its start
    world.Step(4);
    EXPECT_NEAR(roll(), 5.0f, 1e-3f) << "half way to 10 degrees, sine in-out";
    world.Step(5);
    EXPECT_NEAR(roll(), 10.0f, 1e-3f);
    world.Step(5);
    EXPECT_NEAR(roll(), 0.0f, 1e-3f) << "the short way from 10 to -10 passes 0";
    world.Step(5);
    EXPECT_NEAR(roll(), -10.0f, 1e-3f);
    world.Step(14);
    EXPECT_NEAR(roll(), 0.0f, 1e-3f);
    world.Step(20);  // 0.54 s: the wait is over, the icon has not moved
    ExpectRect(icon.ScreenRect(), start, "after the wobble and the wait");

    world.Step(6);  // a fifth of the flight: back-in pulls away from the target first
    EXPECT_GT(icon.transform().position().y, start.center().y);
    EXPECT_GT(icon.size().x, 200.0f);
    world.Step(23);
    EXPECT_TRUE(trace.size() == 1u);
    world.Step();
    EXPECT_EQ(trace.back(), "landed@" + std::to_string(begin + 84));  // 0.84 s
    ExpectRect(icon.ScreenRect(), button.ScreenRect(), "on the button");
}

TEST_F(UiTweens, DestroyedTargetsStopTheirTweensQuietly) {
    Image& goes = MakeImage(world, canvas, "Goes", {0, 0}, {10, 10});
    bool completed = false;
    tween::Fade(goes, 0.0f, 0.5f).OnComplete([&] { completed = true; });
    world.Destroy(goes.gameObject());
    world.Step(20);
    EXPECT_FALSE(completed);  // the object owned it

    // A graphic removed from an object that stays: the tween runs out without touching it.
    Image& alone = MakeImage(world, canvas, "Alone", {0, 0}, {10, 10});
    Tween t = tween::Fade(alone, 0.0f, 0.2f);
    world.Destroy(alone);
    world.Step(10);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
