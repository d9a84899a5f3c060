// The interface toolkit as scenes use it: components and persistent click listeners loaded from scene
// files, load errors, and the rich-text helper.
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "ui_test_support.h"

using namespace engine;
using namespace uitest;

namespace {

// Loads interface scenes from the test data folder and checks the components, layout and click
// wiring they produce, the errors that bad scenes give, and the stripping of rich-text tags. The
// probe only counts calls: scene data binds a button's click to its described Hit method, and a
// tap or Press then travels through the button to the counter. Each load gets a new World over the
// same asset folder, so a scene is chosen by index alone.
class UiClickProbe : public Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
    static void Describe(TypeBuilder<UiClickProbe>& t) { t.Method("Hit", &UiClickProbe::Hit); }
};
ENGINE_REGISTER_COMPONENT(UiClickProbe);

WorldOptions UiAssets() {
    WorldOptions o;
    o.assetRoot = std::string(VOSK_TEST_DATA) + "/ui";
    return o;
}

// Throws on an unknown name, so a renamed scene object ends the test with its name in the message
// instead of a null dereference. The reference is good only until the object is destroyed.
GameObject& Named(World& world, const char* name) {
    GameObject* go = world.Find(name);
    if (!go) throw std::runtime_error(std::string("no object ") + name);
    return *go;
}

TEST(UiScene, LoadsElementsAndPersistentListenersFromTheSceneFile) {
    World world(UiAssets());
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow(0, &error)) << error;
    auto* probe = Named(world, "Receiver").GetComponent<UiClickProbe>();
    GameObject& play = Named(world, "Play");
    auto* button = play.GetComponent<Button>();
    auto* image = play.GetComponent<Image>();
    ASSERT_TRUE(button && image && probe);

    // Designer values, with the fill clamped into range.
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->shape, SpriteShape::Rounded);
    EXPECT_EQ(image->type, ImageType::Filled);
    EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    EXPECT_TRUE(button->targetGraphic.Is(image));
    auto* label = Named(world, "Label").GetComponent<Text>();
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(label->plainText(), "Play");
    ExpectRect(play.GetComponent<RectTransform>()->ScreenRect(), {210, 380, 300, 120}, "Play");
    ExpectRect(Named(world, "Row").GetComponent<RectTransform>()->ScreenRect(), {265, 740, 195, 40}, "list row");

    // Both listeners: one names the component, the other the object that carries it.
    ASSERT_EQ(button->persistentListeners().size(), 2u);
    // The tap lands on the centre of Play: 210 + 300/2 = 360 and 380 + 120/2 = 440. The counter
    // reaches two because each of the two listeners calls Hit once.
    world.input().Tap({360, 440});
    world.Step();
    EXPECT_EQ(probe->hits, 2);

    // RemoveAllListeners drops the run-time listeners only.
    int runTime = 0;
    button->AddListener([&] { ++runTime; });
    button->RemoveAllListeners();
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(probe->hits, 4);
    EXPECT_EQ(runTime, 0);

    // A listener whose target is gone is skipped with a warning; the click itself goes on.
    button->AddListener([&] { ++runTime; });
    // Destruction takes effect in the Step below, and from then on probe points at a dead
    // component. The checks after it therefore use only runTime and the log.
    world.Destroy(Named(world, "Receiver"));
    world.Step();
    // Cleared so that the warning found below can only come from this Press.
    Log::Clear();
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(runTime, 1);
    EXPECT_TRUE(Log::Contains("has lost its target"));
}

TEST(UiScene, BadInterfaceDataStopsTheLoadWithAMessage) {
    struct Case {
        int index;
        std::vector<std::string> fragments;
    };
    const Case cases[] = {
        {1, {"unknown_method.json", "Button.onClick", "item 1", "unknown method \"Launch\""}},
        {2, {"unknown_target.json", "Button.onClick", "unknown object id \"nobody\""}},
        {3, {"bad_listener.json", "\"method\""}},
        {4, {"bad_canvas.json", "matchWidthOrHeight"}},
        {5, {"bad_padding.json", "VerticalLayoutGroup.padding", "[left, right, top, bottom]"}},
    };
    for (const Case& c : cases) {
        World world(UiAssets());
        std::string error;
        EXPECT_FALSE(world.LoadSceneNow(c.index, &error)) << c.index;
        for (const std::string& f : c.fragments) EXPECT_NE(error.find(f), std::string::npos) << error << " lacks " << f;
        EXPECT_EQ(world.FindObjectOfType<Button>(true), nullptr) << "nothing of a failed load stays";
    }
}

TEST(UiScene, StripRichTextRemovesTheKnownTagsOnly) {
    // Tags are judged one by one, not in pairs: a colour tag with an empty value stays as text
    // while its closing tag is still removed. An unfinished size tag also stays, but the bold tag
    // that starts inside it goes, which leaves the size text directly before x.
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},
        {"<color=#3AF9B3>20 coins reached!</color>", "20 coins reached!"},
        {"<b>LEVEL</b> <i>5</i>", "LEVEL 5"},
        {"<size=40>big</size> <color=red>red</color>", "big red"},
        {"<color=#ff0000><b>both</b></color>", "both"},
        {"a < b > c", "a < b > c"},
        {"<u>under</u>", "<u>under</u>"},
        {"<color=>empty</color>", "<color=>empty"},
        {"<color=#fff", "<color=#fff"},
        {"<size=<b>x</b>", "<size=x"},
        {"Недостатньо <b>монет</b>", "Недостатньо монет"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Text::StripRichText(in), out) << in;
}

}  // namespace
