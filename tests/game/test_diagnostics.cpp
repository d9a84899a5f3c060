// The developers' tools: the frame-rate overlay's rounding and warm-up on a scripted clock (and a frame
// of no real time), the copies the game's and the framework's overlays keep, the pointer picture's copies
// and flip-book, and the screenshot key; none of them shows or acts outside the development environment.
#include <set>

#include "engine/core/Guid.h"
#include "engine/render/ScreenCapture.h"
#include "engine/assets/Assets.h"
#include "engine/ui/Graphic.h"
#include "engine/sdk/Device.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/FPSAnalyser.h"
#include "game/Project/Vosk/Scripts/Diagnostics/FPSAnalyser.h"
#include "game/Project/Vosk/Scripts/Diagnostics/Screenshot.h"
#include "game/Project/Vosk/Scripts/Helpers/CursorManager.h"
#include "../engine/guid_support.h"
#include "test_boot_support.h"
#include "test_helpers_support.h"

namespace {

using GameOverlay = Project::Vosk::Scripts::FPSAnalyser;
using FrameworkOverlay = Project::Pelm::Scripts::Analytics::Services::FPSAnalyser;
using helpers_test::ComponentOf;
using helpers_test::json;

constexpr const char* kDevelopment = R"({"device": {"developmentEnvironment": true}})";

// An overlay built in code, on a clock the test scripts frame by frame.
struct ScriptedOverlay {
    engine::World world;
    FrameworkOverlay* overlay = nullptr;
    engine::Text* now = nullptr;
    engine::Text* average = nullptr;

    ScriptedOverlay() {
        engine::sdk::Device::Of(world).SetDevelopmentEnvironment(true);
        auto& go = world.CreateObject("Overlay");
        now = &world.CreateObject("Now", &go.transform()).AddComponent<engine::Text>();
        average = &world.CreateObject("Average", &go.transform()).AddComponent<engine::Text>();
        now->text = average->text = "designer";
        overlay = &go.AddComponent<FrameworkOverlay>();
        overlay->SetLabels(engine::RefTo(now), engine::RefTo(average));
    }
    // Real seconds per frame; the game runs at a quarter speed, so a measurement's half second of game
    // time takes two real seconds.
    void Frames(int count, float realSeconds) {
        for (int i = 0; i < count; ++i) world.Frame(realSeconds);
    }
};

TEST(FrameRateOverlay, RoundsHalvesToEvenAndAveragesOnlyAfterItsWarmUp) {
    ScriptedOverlay o;
    o.world.time().timeScale = 0.25f;
    o.Frames(1, 1.0f / 64.0f);  // the start: labels cleared, the first note taken
    EXPECT_EQ(o.now->text, "");
    EXPECT_EQ(o.average->text, "");
    struct Row {
        int fast, slow;  // frames of 1/64 s and of 1/32 s, two real seconds in all
        const char* fps;
        const char* average;
    };
    std::vector<Row> rows = {
        {110, 9, "60", "0.00"},  // 119 frames in 2 s: 59.5 goes to 60
        {106, 11, "58", "0.00"},  // 58.5 goes to 58
    };
    for (int i = 3; i <= 12; ++i) rows.push_back({128, 0, "64", "0.00"});
    rows.push_back({0, 64, "32", "32.00"});   // the 13th: the first averaged
    rows.push_back({128, 0, "64", "48.00"});
    rows.push_back({-32, 0, "16", "37.33"});  // 32 frames of 1/16 s
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("measurement " + std::to_string(i + 1));
        const Row& r = rows[i];
        if (r.fast < 0) o.Frames(-r.fast, 1.0f / 16.0f);
        o.Frames(std::max(0, r.fast), 1.0f / 64.0f);
        o.Frames(r.slow, 1.0f / 32.0f);
        EXPECT_EQ(o.now->text, r.fps);
        EXPECT_EQ(o.average->text, r.average);
        EXPECT_EQ(o.overlay->ShouldCountAvg(), i + 1 >= 12);
    }
    EXPECT_FLOAT_EQ(o.overlay->CountedAmount(), 3.0f);
}

TEST(FrameRateOverlay, AFrameOfNoRealTimeMeasuresNothing) {
    ScriptedOverlay o;
    o.overlay->frequency = 0.0f;  // a measurement every frame
    o.Frames(1, 1.0f / 64.0f);
    o.Frames(1, 0.0f);  // a stalled clock: no real time, no game time
    EXPECT_EQ(o.now->text, "");
    EXPECT_FLOAT_EQ(o.overlay->CountedAmount(), 0.0f);
    o.Frames(1, 1.0f / 64.0f);
    EXPECT_EQ(o.now->text, "64");
    EXPECT_EQ(o.average->text, "0.00");
    EXPECT_FALSE(o.overlay->Measure(5, 0.0));
    EXPECT_FALSE(o.overlay->Measure(5, -1.0));
    EXPECT_EQ(o.now->text, "64");
    EXPECT_FLOAT_EQ(o.overlay->CountedAmount(), 1.0f);
}

// Live components whose registered type is exactly `name`.
template <class T>
std::vector<T*> Exactly(engine::World& world, const std::string& name) {
    std::vector<T*> out;
    for (T* c : world.FindObjectsOfType<T>(true))
        if (c->typeName() == name) out.push_back(c);
    return out;
}

// The value shown on the overlay's line with that caption ("FPS" or "AVG").
std::string Line(engine::GameObject& overlay, const std::string& caption) {
    for (auto* t : overlay.GetComponentsInChildren<engine::Text>(true))
        if (t->gameObject().name() == "Value" && t->gameObject().transform().parent()->gameObject().name() == caption)
            return t->text;
    return "<none>";
}

class DeveloperTools : public ::testing::Test {
protected:
    void Boot(const std::string& settings) { game = std::make_unique<GameHarness>(boot_support::Options(settings)); }
    engine::World& world() { return game->world(); }
    void ReloadLoading() {
        game->OpenLevel(0);
        world().Step();  // the copies remove themselves at the end of this frame
    }
    std::unique_ptr<GameHarness> game;
};

TEST_F(DeveloperTools, TheGamesOverlayKeepsItsFirstCopyAndTheFrameworksKeepsEveryOne) {
    Boot(kDevelopment);
    world().Step();
    GameOverlay* first = GameOverlay::Instance.get();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(boot_support::StepUntil(*game, [this] { return world().activeSceneIndex() == 1; }, 5.0));
    ASSERT_EQ(GameOverlay::Instance.get(), first);  // it came along into the level
    ReloadLoading();
    ReloadLoading();
    auto alive = Exactly<GameOverlay>(world(), "FPSAnalyser");
    ASSERT_EQ(alive.size(), 1u);
    EXPECT_EQ(alive[0], first);
    world().RunFor(0.6);
    EXPECT_NE(Line(first->gameObject(), "FPS"), "");
    EXPECT_EQ(Line(first->gameObject(), "AVG"), "0.00");
    // The copies' objects stay with their scene, their labels cleared.
    int overlays = 0;
    world().ForEachObject([&](engine::GameObject& o) {
        if (o.name() != "FPSOverlay" || &o == &first->gameObject()) return;
        ++overlays;
        EXPECT_EQ(Line(o, "FPS"), "");
        EXPECT_EQ(Line(o, "AVG"), "");
    });
    EXPECT_EQ(overlays, 1);

    const int diagnostics = helpers_test::BuildIndexOf(world(), "scenes/diagnostics.json");
    ASSERT_GT(diagnostics, 0);
    game->OpenLevel(diagnostics);
    world().Step();
    game->OpenLevel(diagnostics);
    world().RunFor(0.6);
    auto framework = Exactly<FrameworkOverlay>(world(), "PelmFPSAnalyser");
    ASSERT_EQ(framework.size(), 2u);
    for (auto* f : framework) EXPECT_EQ(Line(f->gameObject(), "FPS"), "150") << "both measure";
    EXPECT_EQ(Exactly<GameOverlay>(world(), "FPSAnalyser").size(), 1u);
}

TEST_F(DeveloperTools, OutsideTheDevelopmentEnvironmentTheyNeitherShowNorAct) {
    Boot("{}");
    world().Step();
    EXPECT_FALSE(GameOverlay::Instance);
    bool hidden = false;
    world().ForEachObject([&](engine::GameObject& o) {
        if (o.name() == "FPSOverlay") hidden = !o.activeSelf();
    });
    EXPECT_TRUE(hidden);
    game->OpenLevel(1);
    world().Step();
    engine::ScreenCapture::Of(world()).SetWriterPresent(true);
    world().input().PressKey(engine::Key::K);
    world().Step();
    EXPECT_FALSE(engine::ScreenCapture::Of(world()).HasRequests());
    EXPECT_EQ(world().FindObjectOfType<Screenshot>()->fileName, "");
}

TEST_F(DeveloperTools, TheKeySavesUnderTheDataDirectoryWithANewNameEachTime) {
    Boot(kDevelopment);
    const auto data = std::filesystem::temp_directory_path() / ("vosk_shots_" + engine::NewGuid());
    world().SetDataDirectory(data);
    game->OpenLevel(1);
    world().Step();
    auto* key = world().FindObjectOfType<Screenshot>();
    ASSERT_NE(key, nullptr);

    // Headless, nothing draws frames: the key says it cannot capture.
    world().input().PressKey(engine::Key::K);
    world().Step();
    EXPECT_TRUE(game->log.Contains("cannot capture the screen"));

    engine::ScreenCapture& capture = engine::ScreenCapture::Of(world());
    capture.SetWriterPresent(true);
    std::vector<std::string> names;
    for (int press = 0; press < 2; ++press) {
        world().input().PressKey(engine::Key::K);
        world().Step();
        world().Step();  // held keys do not repeat
        auto requests = capture.TakeRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].file.parent_path(), data / "screenshots");
        EXPECT_EQ(requests[0].file.filename().string(), key->fileName);
        EXPECT_EQ(requests[0].factor, 1);
        names.push_back(key->fileName);
    }
    for (const auto& n : names) EXPECT_TRUE(enginetest::IsScreenshotName(n)) << n;
    EXPECT_NE(names[0], names[1]);
    std::filesystem::remove_all(data);
}

TEST(ScreenshotKey, APathOutsideTheDataDirectoryIsRefusedAtLoad) {
    for (const char* bad : {"/tmp/", "../outside/", "screenshots/../../up"}) {
        SCOPED_TRACE(bad);
        helpers_test::ScratchAssets assets;
        assets.UseScene("scenes/level01.json", [&](json& scene) { ComponentOf(scene, "screenshot", "Screenshot")["path"] = bad; });
        engine::WorldOptions options;
        options.assetRoot = assets.root();
        engine::World world(options);
        std::string error;
        EXPECT_FALSE(world.LoadSceneNow(0, &error));
        EXPECT_NE(error.find("Screenshot"), std::string::npos) << error;
        EXPECT_NE(error.find("data directory"), std::string::npos) << error;
    }
}

class PointerPicture : public DeveloperTools {
protected:
    std::string Shown() {
        const auto& p = world().input().pointerPicture();
        return p.image ? p.image->name : "<arrow>";
    }
    // The pictures shown from a tap on, one entry per change.
    std::vector<std::string> AfterATap(double seconds) {
        world().input().Tap({100, 100});
        std::vector<std::string> seen{};
        const double end = world().time().time + seconds;
        while (world().time().time < end) {
            world().Step();
            if (seen.empty() || seen.back() != Shown()) seen.push_back(Shown());
        }
        return seen;
    }
};

TEST_F(PointerPicture, AnimatesAfterEachClickAndTheFirstManagerIsKept) {
    Boot("{}");
    world().Step();
    CursorManager* first = CursorManager::Instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Shown(), "pointer");
    EXPECT_EQ(world().input().pointerPicture().hotSpot, engine::Vec2(2, 1));
    const std::vector<std::string> click = {"pointer_click_0", "pointer_click_1", "pointer_click_2", "pointer"};
    EXPECT_EQ(AfterATap(0.5), click);

    // Clicks during the animation do not restart it.
    world().input().Tap({100, 100});
    world().RunFor(0.25);
    ASSERT_EQ(Shown(), "pointer_click_2");
    world().input().Tap({100, 100});
    world().RunFor(0.06);
    EXPECT_EQ(Shown(), "pointer");

    ReloadLoading();
    ReloadLoading();
    EXPECT_EQ(world().FindObjectsOfType<CursorManager>(true).size(), 1u);
    EXPECT_EQ(CursorManager::Instance.get(), first);
    EXPECT_EQ(AfterATap(0.5), click);
}

TEST(PointerPictureScene, WithoutFramesOrDurationAClickLeavesTheRestingPicture) {
    for (auto change : std::vector<std::function<void(json&)>>{
             [](json& c) { c["_frames"] = json::array(); },
             [](json& c) { c["_animationDuration"] = 0.0; },
             [](json& c) { c["_animationDuration"] = -0.3; },
         }) {
        CursorManager::Instance.Reset();
        helpers_test::ScratchAssets assets;
        assets.UseScene("scenes/loading.json", [&](json& scene) { change(ComponentOf(scene, "cursor", "CursorManager")); });
        auto world = assets.Load();
        world->input().Tap({10, 10});
        for (int i = 0; i < 60; ++i) {
            world->Step();
            ASSERT_EQ(world->input().pointerPicture().image->name, "pointer");
            ASSERT_FALSE(CursorManager::Instance->IsAnimationPlaying());
        }
    }
}

}  // namespace
