// Tween shortcuts of interface elements, stepped on the deterministic clock.
#include <gtest/gtest.h>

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
