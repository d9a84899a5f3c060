// Draw order, hit tests, canvas groups and click dispatch of the interface toolkit, driven through
// taps and frames of a real world.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "ui_test_support.h"

using namespace engine;
using namespace uitest;

namespace {

std::vector<std::string> DrawnNames(World& world) {
    std::vector<std::string> names;
    world.ui().ForEachGraphic([&](const Graphic& g, const Rect&, float) { names.push_back(g.gameObject().name()); });
    return names;
}

std::string HitName(World& world, Vec2 p) {
    Graphic* g = world.ui().Raycast(p);
    return g ? g->gameObject().name() : "";
}

// Taps through the input phase of the next frame, as the front end and tests do.
void Tap(World& world, Vec2 p) {
    world.input().Tap(p);
    world.Step();
}

class UiInput : public ::testing::Test {
protected:
    World world;  // 720x1280, one pixel per reference pixel; the centre is (360, 640)
    const Vec2 centre{360, 640};
};

TEST_F(UiInput, DrawOrderAndHitsFollowSortingOrderThenSceneOrderThenHierarchy) {
    GameObject& top = MakeCanvas(world, "Top", 10);
    GameObject& first = MakeCanvas(world, "First", 0);
    GameObject& second = MakeCanvas(world, "Second", 0);
    GameObject& label = MakeCanvas(world, "Label", 50, CanvasRenderMode::WorldSpace);
    MakeImage(world, top, "TopImage", {0, 0}, {100, 100});
    MakeImage(world, first, "FirstBack", {0, 0}, {720, 1280});
    Image& panel = MakeImage(world, first, "FirstPanel", {0, 0}, {400, 400});
    MakeImage(world, panel.gameObject(), "PanelChild", {0, 0}, {50, 50});
    MakeImage(world, first, "FirstLast", {150, 0}, {100, 100});
    MakeImage(world, second, "SecondImage", {0, 300}, {100, 100});
    Image& onLabel = MakeImage(world, label, "LabelImage", {0, 0}, {100000, 100000});

    // World-space canvases go first (they are drawn with the scene), then overlays by order.
    std::vector<std::string> expected = {"LabelImage", "FirstBack",   "FirstPanel", "PanelChild",
                                         "FirstLast",  "SecondImage", "TopImage"};
    EXPECT_EQ(DrawnNames(world), expected);

    // The topmost under each point; a world-space canvas never takes clicks, however large.
    EXPECT_EQ(HitName(world, centre), "TopImage");
    EXPECT_EQ(HitName(world, centre + Vec2(0, 100)), "FirstPanel");
    EXPECT_EQ(HitName(world, centre + Vec2(150, 0)), "FirstLast");
    EXPECT_EQ(HitName(world, centre + Vec2(0, 300)), "SecondImage");
    EXPECT_EQ(HitName(world, centre + Vec2(300, 500)), "FirstBack");
    EXPECT_EQ(HitName(world, {-5, 100}), "");  // off screen

    // Reordering: a sibling moved first draws under the others; a canvas raised goes on top.
    panel.transform().SetAsLastSibling();
    EXPECT_EQ(HitName(world, centre + Vec2(150, 0)), "FirstPanel");
    second.GetComponent<Canvas>()->sortingOrder = 20;
    EXPECT_EQ(DrawnNames(world).back(), "SecondImage");

    // Left out: inactive objects, disabled graphics, graphics that opt out of hits, disabled canvases.
    top.transform().GetChild(0)->gameObject().SetActive(false);
    EXPECT_EQ(HitName(world, centre), "PanelChild");
    panel.transform().GetChild(0)->gameObject().GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(HitName(world, centre), "FirstPanel");
    panel.raycastTarget = false;
    EXPECT_EQ(HitName(world, centre), "FirstBack");
    EXPECT_TRUE(world.ui().IsPointerOverUi(centre));
    first.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(world.ui().IsPointerOverUi(centre));
    EXPECT_EQ(DrawnNames(world), (std::vector<std::string>{"LabelImage", "SecondImage"}));
    (void)onLabel;
}

// Turning a canvas off and on hides and shows its whole tree, a canvas inside another one included
// (a passenger's emoji sits on a world-space canvas that is on only while an emoji plays).
TEST_F(UiInput, CanvasesSwitchedOffHideTheirTreeAndShowItAgainWhenOn) {
    GameObject& hud = MakeCanvas(world, "Hud");
    MakeImage(world, hud, "HudImage", {0, 0}, {100, 100});
    RectTransform& nested = MakeElement(world, hud, "Nested", {});
    Canvas& inner = nested.gameObject().AddComponent<Canvas>();
    MakeImage(world, nested.gameObject(), "NestedImage", {200, 0}, {100, 100});
    GameObject& emoji = MakeCanvas(world, "Emoji", 0, CanvasRenderMode::WorldSpace);
    MakeImage(world, emoji, "EmojiImage", {0, 0}, {1, 1});
    const std::vector<std::string> all = {"EmojiImage", "HudImage", "NestedImage"};
    EXPECT_EQ(DrawnNames(world), all);

    inner.SetEnabled(false);
    emoji.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(DrawnNames(world), (std::vector<std::string>{"HudImage"}));
    EXPECT_EQ(HitName(world, centre + Vec2(200, 0)), "") << "a hidden nested canvas takes no clicks";
    inner.SetEnabled(true);
    emoji.GetComponent<Canvas>()->SetEnabled(true);
    EXPECT_EQ(DrawnNames(world), all);
    EXPECT_EQ(HitName(world, centre + Vec2(200, 0)), "NestedImage");
}

TEST_F(UiInput, CanvasGroupsMultiplyAlphaAndGateRaycastsAndButtons) {
    GameObject& canvas = MakeCanvas(world, "Canvas");
    Image& back = MakeImage(world, canvas, "Back", {0, 0}, {720, 1280});
    auto& backButton = back.gameObject().AddComponent<Button>();
    int backClicks = 0;
    backButton.AddListener([&] { ++backClicks; });

    RectTransform& window = MakeElement(world, canvas, "Window", {});
    window.sizeDelta = Vec2(400, 400);
    auto& outer = window.gameObject().AddComponent<CanvasGroup>();
    outer.SetAlpha(0.5f);
    RectTransform& content = MakeElement(world, window.gameObject(), "Content", {});
    auto& inner = content.gameObject().AddComponent<CanvasGroup>();
    inner.SetAlpha(0.5f);
    Image& okImage = MakeImage(world, content.gameObject(), "Ok", {0, 0}, {100, 100});
    okImage.color = Vec4(1, 1, 1, 0.8f);
    auto& ok = okImage.gameObject().AddComponent<Button>();
    int okClicks = 0;
    ok.AddListener([&] { ++okClicks; });

    auto alphaOf = [&](const std::string& name) {
        float alpha = -1;
        world.ui().ForEachGraphic([&](const Graphic& g, const Rect&, float a) {
            if (g.gameObject().name() == name) alpha = a;
        });
        return alpha;
    };
    EXPECT_FLOAT_EQ(alphaOf("Ok"), 0.2f);
    EXPECT_FLOAT_EQ(alphaOf("Back"), 1.0f);
    inner.SetEnabled(false);  // a disabled group counts for nothing
    EXPECT_FLOAT_EQ(alphaOf("Ok"), 0.4f);
    inner.SetEnabled(true);
    inner.SetAlpha(7.0f);
    EXPECT_FLOAT_EQ(inner.alpha(), 1.0f);

    Tap(world, centre);
    EXPECT_EQ(okClicks, 1);

    // A group that does not interact: the click lands on it and goes nowhere.
    inner.interactable = false;
    Tap(world, centre);
    EXPECT_TRUE(world.ui().Click(centre));
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(backClicks, 0);
    EXPECT_FALSE(ok.Press());
    inner.interactable = true;

    // An outer group that lets raycasts through: the button behind gets the click.
    outer.blocksRaycasts = false;
    Tap(world, centre);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(backClicks, 1);
    EXPECT_EQ(HitName(world, centre), "Back");
}

TEST_F(UiInput, ClicksGoToTheFirstButtonUpTheTreeAndOnlyWhenItCanTakeThem) {
    GameObject& canvas = MakeCanvas(world, "Canvas");
    Image& card = MakeImage(world, canvas, "Card", {0, 0}, {400, 400});
    auto& cardButton = card.gameObject().AddComponent<Button>();
    Image& icon = MakeImage(world, card.gameObject(), "Icon", {-100, 0}, {100, 100});  // no button of its own
    Image& close = MakeImage(world, card.gameObject(), "Close", {100, 0}, {100, 100});
    auto& closeButton = close.gameObject().AddComponent<Button>();
    std::vector<std::string> clicks;
    cardButton.AddListener([&] { clicks.push_back("card"); });
    closeButton.AddListener([&] { clicks.push_back("close"); });
    const Vec2 onIcon = centre + Vec2(-100, 0), onClose = centre + Vec2(100, 0), onCard = centre + Vec2(0, 150);

    Tap(world, onIcon);   // bubbles to the card
    Tap(world, onClose);  // the close button, and not the card behind it
    Tap(world, onCard);
    EXPECT_EQ(clicks, (std::vector<std::string>{"card", "close", "card"}));

    // The first button up the tree decides: one that cannot take the click swallows it. It is drawn
    // switched off; the card around it is not.
    clicks.clear();
    EXPECT_FALSE(Button::IsSwitchedOff(close.gameObject()));
    closeButton.interactable = false;
    EXPECT_TRUE(Button::IsSwitchedOff(close.gameObject()));
    EXPECT_FALSE(Button::IsSwitchedOff(card.gameObject()));
    Tap(world, onClose);
    closeButton.interactable = true;
    closeButton.SetEnabled(false);
    EXPECT_TRUE(Button::IsSwitchedOff(close.gameObject()));
    Tap(world, onClose);
    EXPECT_TRUE(world.ui().Click(onClose));  // still an interface hit
    EXPECT_FALSE(closeButton.Press());
    EXPECT_TRUE(clicks.empty());
    closeButton.SetEnabled(true);

    // An inactive button object takes no hit; the card behind it does.
    close.gameObject().SetActive(false);
    Tap(world, onClose);
    EXPECT_EQ(clicks, (std::vector<std::string>{"card"}));

    // Press runs the same listeners, under the same checks.
    clicks.clear();
    EXPECT_TRUE(cardButton.Press());
    cardButton.interactable = false;
    EXPECT_FALSE(cardButton.Press());
    EXPECT_EQ(clicks, (std::vector<std::string>{"card"}));
    EXPECT_TRUE(Button::IsSwitchedOff(icon.gameObject())) << "all of a switched-off button looks it";

    // Nothing under the point: no interface hit at all.
    EXPECT_FALSE(world.ui().Click({5, 5}));

    // A tap on an element by name (the input script's tap-object) lands on the centre of its rectangle.
    clicks.clear();
    close.gameObject().SetActive(true);
    cardButton.interactable = true;
    ASSERT_TRUE(world.input().TapObject(close.gameObject()));
    world.Step();
    ASSERT_TRUE(world.input().TapObject(icon.gameObject()));
    world.Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"close", "card"}));
}

TEST_F(UiInput, RunTimeListenersReceiveTheButtonAndSurviveAThrowingNeighbour) {
    GameObject& canvas = MakeCanvas(world, "Canvas");
    Image& image = MakeImage(world, canvas, "Play", {0, 0}, {200, 100});
    auto& button = image.gameObject().AddComponent<Button>();
    std::vector<std::string> calls;
    Button* received = nullptr;
    button.AddListener([&](Button& b) {
        received = &b;
        calls.push_back("first");
    });
    button.AddListener([&] {
        calls.push_back("thrower");
        throw std::runtime_error("boom");
    });
    EventToken late = 0;
    EventToken third = button.AddListener([&] {
        calls.push_back("third");
        // Added during the click: runs from the next click on.
        if (!late) late = button.AddListener([&] { calls.push_back("late"); });
    });
    Log::Clear();
    Tap(world, centre);
    EXPECT_EQ(received, &button);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "thrower", "third"}));
    EXPECT_TRUE(Log::Contains("boom"));

    calls.clear();
    button.RemoveListener(third);
    Tap(world, centre);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "thrower", "late"}));
    EXPECT_EQ(button.listenerCount(), 3u);

    button.RemoveAllListeners();
    calls.clear();
    Tap(world, centre);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(button.listenerCount(), 0u);
}

TEST_F(UiInput, ForEachGraphicReportsScreenRectsAndSkipsElementsWithoutRectTransform) {
    World big(Screen(1440, 2560));
    GameObject& canvas = MakeCanvas(big, "Canvas");
    MakeImage(big, canvas, "Box", {100, 0}, {50, 50});
    GameObject& loose = big.CreateObject("Loose", &canvas.transform());  // no RectTransform: not laid out
    loose.AddComponent<Image>();
    MakeImage(big, loose, "UnderLoose", {0, 0}, {10, 10});  // placed about the plain parent's origin
    std::vector<std::pair<std::string, Rect>> seen;
    big.ui().ForEachGraphic([&](const Graphic& g, const Rect& r, float) { seen.emplace_back(g.gameObject().name(), r); });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "Box");
    ExpectRect(seen[0].second, {870, 1230, 100, 100}, "Box");
    EXPECT_EQ(seen[1].first, "UnderLoose");
    ExpectRect(seen[1].second, {710, 1270, 20, 20}, "UnderLoose");
}

}  // namespace

namespace {

TEST(PointerInput, ThePrimaryButtonIsDownOnlyInTheFrameOfATap) {
    World world;
    struct Reader : Component {
        std::vector<bool> seen;
        void Update() override { seen.push_back(world().input().GetMouseButtonDown(0)); }
    };
    auto& reader = world.CreateObject("Reader").AddComponent<Reader>();
    world.Step();
    world.input().Tap({10, 10});
    world.Step();
    world.Step();
    world.input().Tap({10, 10});
    world.input().Tap({20, 20});  // two taps in one frame are one press
    world.Step();
    EXPECT_EQ(reader.seen, (std::vector<bool>{false, true, false, true}));
    EXPECT_FALSE(world.input().GetMouseButtonDown(1));
    EXPECT_EQ(world.input().mousePosition(), Vec2(20, 20));
}

TEST_F(UiInput, AListenerWithAnArgumentGetsTheValueItWasAddedWith) {
    GameObject& canvas = MakeCanvas(world, "Canvas");
    std::vector<Button*> row;
    for (int i = 0; i < 3; ++i) {
        Image& image = MakeImage(world, canvas, "Star" + std::to_string(i), {-200.0f + 200.0f * i, 0}, {100, 100});
        row.push_back(&image.gameObject().AddComponent<Button>());
    }
    std::vector<int> clicked;
    std::vector<EventToken> tokens;
    int index = 0;
    for (; index < 3; ++index) tokens.push_back(row[index]->AddListener<int>([&](int i) { clicked.push_back(i); }, index));
    EXPECT_EQ(row[0]->AddListener<int>(nullptr, 7), 0u) << "an empty listener is not added";
    // Copied when added: the loop variable has moved on to 3.
    Tap(world, centre + Vec2{200, 0});
    Tap(world, centre + Vec2{-200, 0});
    Tap(world, centre);
    EXPECT_EQ(clicked, (std::vector<int>{2, 0, 1}));
    row[1]->RemoveListener(tokens[1]);
    clicked.clear();
    Tap(world, centre);
    EXPECT_TRUE(clicked.empty());
    // Any copyable argument, a string as well.
    std::string named;
    row[2]->AddListener<std::string>([&](const std::string& s) { named = s; }, std::string("third"));
    Tap(world, centre + Vec2{200, 0});
    EXPECT_EQ(named, "third");
}

}  // namespace
