// The menu panel on the level screen (its open and close with their events, sounds and blocker, double
// taps, an opening during the closing slide, a scene without a blocker), the passengers' picture
// sequence, and the labels that lie flat or face the camera.
#include "engine/ui/Canvas.h"
#include "game/Project/Pelm/Scripts/UI/PassengersAnimation.h"
#include "game/Project/Pelm/Scripts/UI/ShopUI/ShopUIProcess.h"
#include "game/Project/Pelm/Scripts/UI/UIFader.h"
#include "game/Project/Pelm/Scripts/UI/VerticalUIAnimation.h"
#include "game/Project/Vosk/Scripts/PopUps/FreeCoinsAdButton.h"
#include "test_helpers_support.h"
#include "test_windows_support.h"

namespace windows_test {
namespace {

using Project::Pelm::Scripts::UI::PassengersAnimation;
using Project::Pelm::Scripts::UI::ShopUI::ShopUIProcess;
using helpers_test::json;

constexpr const char* kDevelopment = R"({"device": {"developmentEnvironment": true}})";

class MenuPanel : public WindowsLevel {
protected:
    ShopUIProcess* Menu() { return world().FindObjectOfType<ShopUIProcess>(); }
    engine::Vec2 PanelAt() { return Object("MenuPanel")->GetComponent<engine::RectTransform>()->anchoredPosition; }
    engine::Vec2 Rest() {
        return world().FindObjectOfType<Project::Pelm::Scripts::UI::VerticalUIAnimation>()->InitialPosition();
    }
    const std::string kOpened = "Shop Button {}";
    const std::string kClosed = Ev("SettingsButtons", "Close");
};

TEST_F(MenuPanel, OpensAndClosesWithItsEventsSoundsAndTheBlocker) {
    OpenLevel(1, kDevelopment);
    EXPECT_FALSE(Shown("MenuPanel"));
    // Where the scene puts the panel is where its opening ends.
    const engine::Vec2 designed = PanelAt();
    EXPECT_EQ(Rest(), designed);
    EXPECT_NE(designed, engine::Vec2(0.0f));
    EXPECT_EQ(Object("MenuFreeCoins")->GetComponent<FreeCoinsAdButton>()->ListenerCount(), 0u);

    Click("MenuOpen");
    EXPECT_TRUE(Shown("MenuPanel"));
    EXPECT_TRUE(Menu()->IsOpen());
    EXPECT_EQ(Blocks(), 1);
    EXPECT_EQ(Plays("button"), 1u);
    EXPECT_EQ(Events(), std::vector<std::string>{kOpened});
    // It slides up from below the screen to where the scene put it.
    EXPECT_LT(PanelAt().y, Rest().y - 500.0f);
    world().RunFor(0.125);
    EXPECT_GT(PanelAt().y, -1000.0f);
    EXPECT_LT(PanelAt().y, Rest().y);
    world().RunFor(0.15);
    EXPECT_EQ(PanelAt(), designed);
    // The free-coins button takes clicks while the panel shows; in the development environment the
    // advert answers at once.
    EXPECT_EQ(Object("MenuFreeCoins")->GetComponent<FreeCoinsAdButton>()->ListenerCount(), 1u);
    EXPECT_EQ(HitAt("MenuFreeCoins"), "MenuFreeCoins");
    Click("MenuFreeCoins");
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(WalletText(), "50");

    Click("MenuClose");
    EXPECT_FALSE(Menu()->IsOpen());
    EXPECT_EQ(Blocks(), 0);  // released as the slide begins
    EXPECT_TRUE(Shown("MenuPanel"));
    EXPECT_EQ(Events(), (std::vector<std::string>{kOpened, "Ad {}", "Rewarded {}", kClosed}));
    world().RunFor(0.2);
    EXPECT_FALSE(Shown("MenuPanel"));
    EXPECT_EQ(PanelAt().y, -1000.0f);
    EXPECT_EQ(Plays("button"), 3u);  // open, the free coins, close
    EXPECT_EQ(Object("MenuFreeCoins")->GetComponent<FreeCoinsAdButton>()->ListenerCount(), 0u);
    // The level's own controls take taps again.
    EXPECT_EQ(HitAt("MenuOpen"), "MenuOpen");
}

TEST_F(MenuPanel, DoubleTapsCountOnceAndAnOpeningDuringTheClosingSlideStays) {
    OpenLevel(1);
    Click("MenuOpen");
    Click("MenuOpen");  // lands on the blocker
    Menu()->OpenShop();  // and straight from code
    EXPECT_EQ(Blocks(), 1);
    EXPECT_EQ(Events(), std::vector<std::string>{kOpened});
    world().RunFor(0.3);

    Click("MenuClose");
    Click("MenuClose");  // the button is still there, sliding away
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(Events(), (std::vector<std::string>{kOpened, kClosed}));
    EXPECT_EQ(Plays("button"), 2u);

    // Opened again half way down: the closing slide's end must not hide it.
    world().RunFor(0.1);
    ASSERT_TRUE(Shown("MenuPanel"));
    Click("MenuOpen");
    world().RunFor(0.5);
    EXPECT_TRUE(Shown("MenuPanel"));
    EXPECT_EQ(PanelAt(), Rest());
    EXPECT_EQ(Blocks(), 1);
    Click("MenuClose");
    world().RunFor(0.3);
    EXPECT_FALSE(Shown("MenuPanel"));
    EXPECT_EQ(Blocks(), 0);
}

TEST_F(MenuPanel, WithoutABlockerInTheSceneItStillOpensAndCloses) {
    OpenLevel(1);
    world().Destroy(*SceneObjectsBlock::Instance);
    world().Step();
    ASSERT_FALSE(SceneObjectsBlock::Instance);
    Menu()->OpenShop();
    world().RunFor(0.3);
    EXPECT_TRUE(Shown("MenuPanel"));
    EXPECT_EQ(PanelAt(), Rest());
    Menu()->CloseShop();
    world().RunFor(0.3);
    EXPECT_FALSE(Shown("MenuPanel"));
    EXPECT_EQ(Events(), (std::vector<std::string>{kOpened, kClosed}));
}

TEST(PassengersPictures, RunOnTheFirstLaunchsLoadingScreen) {
    GameHarness game;
    game.world().Step();
    auto* sequence = game.world().FindObjectOfType<PassengersAnimation>();
    ASSERT_NE(sequence, nullptr);
    EXPECT_TRUE(sequence->IsPlaying());
    EXPECT_EQ(SceneObjectsBlock::Instance.get(), nullptr);  // the loading scene has no blocker
}

TEST(PassengersPictures, FadeInChangePlacesThreeTimesAndFadeOutWithTheBlockerUp) {
    // The loading screen's sequence put into level 5's interface (no help window), over its blocker.
    helpers_test::ScratchAssets assets;
    std::ifstream in(engine::DefaultAssetRoot() / "scenes/loading.json");
    json loading = json::parse(in);
    const json sequence = *helpers_test::FindById(loading, "passengers");
    assets.UseScene("scenes/level05.json", [&](json& scene) { (*helpers_test::FindById(scene, "hud"))["children"].push_back(sequence); });
    engine::WorldOptions options;
    options.assetRoot = assets.root();
    engine::World world(options);
    std::string error;
    ASSERT_TRUE(world.LoadSceneNow(0, &error)) << error;

    auto* fader = world.FindObjectOfType<UIFader>();
    ASSERT_NE(fader, nullptr);
    engine::CanvasGroup* group = fader->FadingCanvas();
    std::vector<engine::Image*> images;
    for (int i = 1; i <= 3; ++i) images.push_back(world.Find("Passenger " + std::to_string(i))->GetComponent<engine::Image>());
    auto order = [&] {
        std::string o;
        for (auto* image : images) o += image->sprite->name.back();
        return o;
    };
    struct Change {
        double at;
        std::string order;
    };
    std::vector<Change> changes;
    std::string last = order();
    EXPECT_EQ(last, "012");
    double opened = -1, closed = -1;
    world.Step();  // the start step: the fader goes see-through and the blocker comes up
    EXPECT_EQ(SceneObjectsBlock::Instance->ActiveWindowsAmount(), 1);
    EXPECT_TRUE(group->blocksRaycasts && group->interactable);
    EXPECT_LT(group->alpha(), 0.1f);
    while (world.time().time < 3.0) {
        world.Step();
        if (order() != last) changes.push_back({world.time().time, last = order()});
        if (opened < 0 && group->alpha() >= 1.0f) opened = world.time().time;
        if (opened > 0 && closed < 0 && group->alpha() <= 0.0f) closed = world.time().time;
        if (world.time().time < 2.49) {
            ASSERT_EQ(SceneObjectsBlock::Instance->ActiveWindowsAmount(), 1) << world.time().time;
        }
    }
    const double frame = 1.0 / 150.0 + 1e-6;
    EXPECT_NEAR(opened, 0.2, frame);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes[0].at, 1.2, frame);
    EXPECT_EQ(changes[0].order, "120");
    EXPECT_NEAR(changes[1].at, 1.7, frame);
    EXPECT_EQ(changes[1].order, "201");
    EXPECT_NEAR(changes[2].at, 2.2, frame);
    EXPECT_EQ(changes[2].order, "012");
    EXPECT_NEAR(closed, 2.5, frame);
    EXPECT_EQ(SceneObjectsBlock::Instance->ActiveWindowsAmount(), 0);
    EXPECT_FALSE(SceneObjectsBlock::Instance->IsBlocking());
    EXPECT_FALSE(group->blocksRaycasts);
    EXPECT_FALSE(group->interactable);
}

float Angle(const engine::Quat& a, const engine::Quat& b) { return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b))); }

TEST(SceneLabels, BillboardsLieFlatAndLookAtLabelsTakeTheCameraOrientation) {
    GameHarness game;
    game.OpenLevel(3);  // a level with a garage and its counter
    game.world().Step();
    engine::GameObject* garageLabel = game.Find("Label");
    ASSERT_NE(garageLabel, nullptr);
    engine::Camera* camera = engine::Camera::Main(game.world());
    EXPECT_LT(Angle(garageLabel->transform().rotation(), camera->transform().rotation()), 0.01f);
    // Wherever the camera turns, the label follows it in the same frame.
    camera->transform().SetEulerAngles(engine::Vec3(40.0f, 25.0f, 5.0f));
    game.world().Step();
    EXPECT_LT(Angle(garageLabel->transform().rotation(), camera->transform().rotation()), 0.01f);

    game.OpenLevel(1);
    game.world().Step();
    engine::GameObject* info = game.Find("TutorialInfo");
    ASSERT_NE(info, nullptr);
    EXPECT_LT(Angle(info->transform().rotation(), engine::EulerToQuat(engine::Vec3(90.0f, 0.0f, 0.0f))), 0.01f);
    EXPECT_LT(Angle(game.Find("HandCanvas")->transform().rotation(), engine::Camera::Main(game.world())->transform().rotation()),
              0.01f);
}

}  // namespace
}  // namespace windows_test
