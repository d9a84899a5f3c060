// Rewarded-advert gates: their saved keys, a three-view gate with its counter, the answers an advertising
// service can give (none ready, a reward, no answer at all), relaunches with and without remembering,
// a saved count that passes the gate again, a one-view gate, and gates refused their identifier.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/Registry.h"
#include "engine/scene/SceneLoader.h"
#include "game/Project/Pelm/Scripts/Ads/RewardedConstraint.h"
#include "game/Project/Pelm/Scripts/Ads/RewardedViewsConstraint.h"
#include "game/Project/Pelm/Scripts/Utils/UniqueId.h"
#include "test_map_support.h"

namespace {

using Project::Pelm::Scripts::Ads::RewardedConstraint;
using Project::Pelm::Scripts::Ads::RewardedViewsConstraint;
namespace fs = std::filesystem;

// Records the calls a gate's wired events make.
class GateProbe : public engine::Component {
public:
    // Kept in the order the events fired. The probe is part of the scene, so every Launch starts
    // with a new, empty list, and the tests compare whole lists rather than differences.
    std::vector<std::string> calls;
    static void Describe(engine::TypeBuilder<GateProbe>& t) {
        // The lambda copies the pointer, which stays valid because string literals live as long as
        // the program. A scene can wire an event only to a method registered here; an unknown name
        // makes the load fail.
        for (const char* name : {"Unavailable", "Available", "Finished", "OnLaunch", "Failed"})
            t.Method(name, std::function<void(GateProbe&)>([name](GateProbe& p) { p.calls.push_back(name); }));
    }
};
ENGINE_REGISTER_COMPONENT(GateProbe);

using Calls = std::vector<std::string>;

// Resolved from this source file's own path, so the scenes do not depend on the working directory.
fs::path Data(const std::string& file) { return fs::path(__FILE__).parent_path() / "data" / file; }

class Gates : public ::testing::Test {
protected:
    // Both services are bound before any scene is built, because Launch injects from this
    // container. They are the fixture's own objects, so a test scripts answers and reads events
    // directly while the gates reach them through the interfaces.
    Gates() {
        GameHarnessOptions o;
        o.boot = false;
        game = std::make_unique<GameHarness>(o);
        world().SetContainer(game->container.get());
        game->container->BindInstance<Project::Pelm::Scripts::Ads::IAdsService>(ads.Ref());
        game->container->BindInstance<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService>(
            engine::Ref<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService>(&analytics, analytics.lifeline()));
    }
    // Members die in reverse order of declaration, so without this reset the ads and analytics
    // would go before the world whose components use them.
    ~Gates() override { game.reset(); }

    engine::World& world() { return game->world(); }

    // Builds the scene file anew, as a launch would (the saved values stay), and runs its first frame.
    void Launch(const std::string& file = "gates.json") {
        // On the first launch the list is empty and nothing is destroyed. Later the old scene goes
        // first, so that a lookup by name finds the new objects.
        for (engine::GameObject* root : roots) world().Destroy(*root);
        world().Step();
        roots.clear();
        std::string error;
        // A failed ASSERT leaves only this function, not the calling test. Injection comes before
        // activation, so that components have their services when they start.
        ASSERT_TRUE(engine::SceneLoader::BuildScene(world(), Data(file), roots, error)) << error;
        engine::SceneLoader::Inject(world(), roots);
        world().ActivateTrees(roots);
        world().Step();
    }
    // Gives null when either the object or the component is absent. Probe, Press and Label
    // dereference the result, so they need names that exist in the launched scene.
    template <class T>
    T* On(const std::string& name) {
        engine::GameObject* go = world().Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    RewardedConstraint* Gate(const std::string& name) { return On<RewardedConstraint>(name); }
    Calls& Probe(const std::string& name) { return On<GateProbe>(name)->calls; }
    void Press(const std::string& gate) { ASSERT_TRUE(On<engine::Button>(gate)->Press()); }
    std::string Label() { return On<engine::Text>("ThreeLabel")->text; }
    // Here -1 means "nothing saved". It cannot be mistaken for a real value, since the flags and
    // counts in these tests are never negative.
    int Saved(const std::string& key) { return world().store().GetInt(key, -1); }
    // Hands over the events and empties the record, so each call returns only what was reported
    // since the one before.
    Calls Events() {
        Calls out = analytics.events;
        analytics.events.clear();
        return out;
    }

    std::unique_ptr<GameHarness> game;
    windows_test::ScriptedAds ads;
    puzzle_test::RecordingAnalytics analytics;
    // Filled by BuildScene and used by the next Launch to destroy that scene.
    std::vector<engine::GameObject*> roots;
};

TEST_F(Gates, KeysAreBuiltFromTheIdentifier) {
    // The flag key holds the identifier twice and the views key only once. Players' saved values
    // depend on both forms, so changing either would lose them.
    EXPECT_EQ(RewardedConstraint::PassedFlagKey("abc"), "abcabc_IsRewardedWatched");
    EXPECT_EQ(RewardedViewsConstraint::ViewsKey("abc"), "abc_CurrentRewardedViews");
    Launch();
    Press("GateOne");
    ads.Answer(true);
    EXPECT_EQ(Saved("abcabc_IsRewardedWatched"), 1);
    EXPECT_EQ(Saved("abc_IsRewardedWatched"), -1);
}

TEST_F(Gates, ThreeViewsOpenTheGateOneCountedViewAtATime) {
    Launch();
    EXPECT_EQ(Probe("ProbeThree"), Calls{"Available"});
    EXPECT_EQ(Label(), "Watch 0 / 3");
    int finished = 0;
    // Subscribed after Launch, because a relaunch replaces the gate and its listeners with it.
    Gate("GateThree")->AdFinished().Subscribe([&] { ++finished; });
    struct Step {
        const char* label;
        Calls events;
        int flag;
    };
    // The first two views raise the count and report one screen name. The third reaches 3 of 3, so
    // it alone reports the other name, writes the passed flag and fires Finished.
    const Step steps[] = {
        {"Watch 1 / 3", {"Ad", "Rewarded", "VideoAd:ScreenName=ThreeView"}, -1},
        {"Watch 2 / 3", {"Ad", "Rewarded", "VideoAd:ScreenName=ThreeView"}, -1},
        {"Watch 3 / 3", {"Ad", "Rewarded", "VideoAd:ScreenName=ThreeDone"}, 1},
    };
    int views = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        Press("GateThree");
        ads.Answer(true);
        ++views;
        EXPECT_EQ(Label(), s.label);
        EXPECT_EQ(Events(), s.events);
        EXPECT_EQ(Saved("three_CurrentRewardedViews"), views);
        EXPECT_EQ(Saved("threethree_IsRewardedWatched"), s.flag);
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Probe("ProbeThree"), (Calls{"Available", "Finished"}));
    EXPECT_TRUE(Gate("GateThree")->IsPassed());
    EXPECT_EQ(ads.requests.size(), 3u);
}

TEST_F(Gates, WithNoAdvertReadyOrNoAnswerNothingIsCounted) {
    // Set before Launch, since the gates announce availability during their start.
    ads.available = false;
    Launch();
    EXPECT_EQ(Probe("ProbeThree"), Calls{"Unavailable"});
    EXPECT_EQ(Probe("ProbeOne"), Calls{"Unavailable"});
    ads.OnRewardedAvailabilityChanged(true);
    EXPECT_EQ(Probe("ProbeThree"), (Calls{"Unavailable", "Available"}));
    EXPECT_TRUE(Gate("GateThree")->IsRewardAvailable());

    // "None ready": the failed event and nothing else, not even the watched report.
    Press("GateThree");
    Press("GateOne");
    // The index is the order of the presses: 0 is GateThree's request and 1 is GateOne's. The
    // unanswered press further down becomes request 2.
    ads.Answer(false, 0);
    ads.Answer(false, 1);
    EXPECT_EQ(Probe("ProbeThree").back(), "Failed");
    EXPECT_EQ(Probe("ProbeOne").back(), "Failed");
    EXPECT_EQ(Label(), "Watch 0 / 3");
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(Gate("GateOne")->IsPassed());
    EXPECT_EQ(Saved("three_CurrentRewardedViews"), -1);
    EXPECT_EQ(Saved("abcabc_IsRewardedWatched"), -1);

    // An advert that never answers (it failed to show, or closed without a reward): nothing at all.
    Press("GateThree");
    world().RunFor(2.0);
    EXPECT_EQ(Probe("ProbeThree").back(), "Failed");
    EXPECT_EQ(Label(), "Watch 0 / 3");
    // An answer that comes after the gate has gone is dropped.
    Launch();
    // Request 2 was made by the gate of the previous scene. Its late reward must not reach the new
    // gate of the same name, so the label stays at 0 and nothing is reported.
    ads.Answer(true, 2);
    EXPECT_EQ(Label(), "Watch 0 / 3");
    EXPECT_TRUE(Events().empty());
}

TEST_F(Gates, ARelaunchRemembersAPassedGateOnlyWhereItShould) {
    Launch();
    Press("GateOne");
    Press("GateForget");
    ads.Answer(true, 0);
    ads.Answer(true, 1);
    EXPECT_EQ(Saved("abcabc_IsRewardedWatched"), 1);
    EXPECT_EQ(Saved("forgetforget_IsRewardedWatched"), 1) << "stored even when not remembered";

    Launch();
    EXPECT_TRUE(Gate("GateOne")->IsPassed());
    // A remembered gate fires OnLaunch in place of Finished, so a scene can tell an old pass from
    // a new one.
    EXPECT_EQ(Probe("ProbeOne"), (Calls{"Available", "OnLaunch"}));
    EXPECT_FALSE(Gate("GateForget")->IsPassed());
    EXPECT_EQ(Probe("ProbeForget"), Calls{});
    // A passed gate still asks for an advert when pressed.
    Press("GateOne");
    // The ads object outlives the relaunch, so its requests add up: two before it and one after.
    EXPECT_EQ(ads.requests.size(), 3u);
}

TEST_F(Gates, ASavedCountPassesTheGateAgainAtEveryStart) {
    // Stored before Launch because the counter reads it at start. With 3 of 3 already there the
    // gate passes without an advert, so only the final screen is reported, without "Ad" or
    // "Rewarded".
    world().store().SetInt("three_CurrentRewardedViews", 3);
    Launch();
    EXPECT_EQ(Label(), "Watch 3 / 3");
    EXPECT_TRUE(Gate("GateThree")->IsPassed());
    EXPECT_EQ(Probe("ProbeThree"), (Calls{"Available", "Finished"}));
    EXPECT_EQ(Events(), Calls{"VideoAd:ScreenName=ThreeDone"});
    Launch();
    EXPECT_EQ(Probe("ProbeThree"), (Calls{"Available", "Finished"}));
    EXPECT_EQ(Events(), Calls{"VideoAd:ScreenName=ThreeDone"});
    // The counter that passed at start counts no more views.
    EXPECT_EQ(Gate("GateThree")->AdIntermediateFinished().ListenerCount(), 0u);
}

TEST_F(Gates, OneViewPassesAGateWithoutACounter) {
    Launch();
    int finished = 0, intermediate = 0;
    Gate("GateOne")->AdFinished().Subscribe([&] { ++finished; });
    Gate("GateOne")->AdIntermediateFinished().Subscribe([&] { ++intermediate; });
    Press("GateOne");
    ads.Answer(true);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(intermediate, 0);
    EXPECT_EQ(Probe("ProbeOne"), (Calls{"Available", "Finished"}));
    EXPECT_EQ(Events(), (Calls{"Ad", "Rewarded", "VideoAd:ScreenName=One"}));
}

TEST_F(Gates, ACounterStopsCountingWhenItIsDestroyed) {
    Launch();
    RewardedConstraint* gate = Gate("GateThree");
    // Only the counter component goes; its object and the gate stay, so the pointer taken above
    // remains usable. The step lets the removal take effect before the listeners are counted.
    world().Destroy(*On<RewardedViewsConstraint>("GateThree"));
    world().Step();
    EXPECT_EQ(gate->AdIntermediateFinished().ListenerCount(), 0u);
    Press("GateThree");
    ads.Answer(true);
    EXPECT_EQ(Saved("three_CurrentRewardedViews"), -1);
    EXPECT_EQ(Label(), "Watch 0 / 3");
}

TEST_F(Gates, GatesWithoutTheirOwnIdentifierNeitherReadNorWriteSavedValues) {
    // Planted so that a wrong read would show: a gate using the shared flag would start passed,
    // and the misplaced counter would show 5 instead of 0.
    world().store().SetInt("dupdup_IsRewardedWatched", 1);
    world().store().SetInt("wrong_CurrentRewardedViews", 5);
    Launch("gates_bad.json");
    for (const char* name : {"NoId", "EmptyId", "Dup1", "Dup2"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(game->log.Contains(std::string("rewarded gate \"") + name + "\"")) << name;
        EXPECT_EQ(Gate(name)->KeyId(), "");
        EXPECT_FALSE(Gate(name)->IsPassed()) << "a shared flag is not read";
        // Passes the gate directly, without an advert, to show that even a success saves no flag
        // under a key made of the bare suffix.
        Gate(name)->AdFinishedSuccess();
    }
    EXPECT_TRUE(game->log.Contains("shares its UniqueId \"dup\" with the gate \"Dup2\""));
    EXPECT_FALSE(world().store().HasKey("_IsRewardedWatched"));
    EXPECT_EQ(Saved("dupdup_IsRewardedWatched"), 1);

    // A counter for another object's gate counts nothing, and reads and writes nothing.
    EXPECT_TRUE(game->log.Contains("rewarded views counter \"Wrong\" does not count for the gate on its own object"));
    EXPECT_EQ(On<engine::Text>("Wrong")->text, "untouched");
    EXPECT_EQ(On<RewardedViewsConstraint>("Wrong")->CurrentViews(), 0);
    EXPECT_EQ(Gate("Else")->AdIntermediateFinished().ListenerCount(), 1u) << "only its own counter listens";
    Gate("Wrong")->WatchAd();
    ads.Answer(true);
    EXPECT_EQ(Saved("wrong_CurrentRewardedViews"), 5);
    EXPECT_EQ(On<engine::Text>("Wrong")->text, "untouched");
}

TEST_F(Gates, BadGateDataStopsTheSceneLoad) {
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("vosk-gates-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* gate;
        const char* fragment;
    };
    // Each gate breaks one rule: a count below 1, several views without a counter, an event aimed
    // at a missing object, and an existing object ("@g", the gate's own) without the named method.
    const Case cases[] = {
        {R"({"type": "RewardedConstraint", "_neededViews": 0})", "_neededViews must be at least 1"},
        {R"({"type": "RewardedConstraint", "_neededViews": 3})", "needs a RewardedViewsConstraint"},
        {R"({"type": "RewardedConstraint", "_adWatchFinished": [{"target": "@nobody", "method": "Go"}]})",
         "unknown object id \"nobody\""},
        {R"({"type": "RewardedConstraint", "_adWatchFailed": [{"target": "@g", "method": "Launch"}]})",
         "unknown method \"Launch\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        const fs::path file = dir / "scene.json";
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before the loader opens it. Each case overwrites the last. The UniqueId is
        // valid, leaving the gate's own data as the reason for refusal.
        std::ofstream(file) << R"({"objects": [{"id": "g", "name": "G", "components": [{"type": "UniqueId", "Id": "x"}, )"
                            << c.gate << "]}]}";
        std::vector<engine::GameObject*> built;
        std::string error;
        EXPECT_FALSE(engine::SceneLoader::BuildScene(world(), file, built, error));
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        EXPECT_NE(error.find("RewardedConstraint"), std::string::npos) << error;
    }
    fs::remove_all(dir);
}

TEST(GateIds, GenerateIdNamesTheSceneAndANewGuid) {
    GameHarness game(boot_support::Options());
    game.OpenLevel(map_test::kMapScene);
    auto* id = game.world().Find("GiftClaimX3");
    ASSERT_EQ(id, nullptr) << "the pop-up is hidden";
    Project::Pelm::Scripts::Utils::UniqueId* unique = nullptr;
    // Find does not return the hidden pop-up, but this walk also visits inactive objects.
    game.world().ForEachObject([&](engine::GameObject& go) {
        if (go.name() == "GiftClaimX3") unique = go.GetComponent<Project::Pelm::Scripts::Utils::UniqueId>();
    });
    ASSERT_NE(unique, nullptr);
    EXPECT_EQ(unique->Id, "levelmap_giftbox_x3");
    unique->GenerateId();
    const std::string first = unique->Id;
    // The prefix has 9 characters and the GUID 36, so 45 in all. This also shows that the old
    // identifier was replaced, not extended.
    ASSERT_EQ(first.size(), std::string("levelmap_").size() + 36) << first;
    EXPECT_EQ(first.rfind("levelmap_", 0), 0u) << first;
    const std::string guid = first.substr(9);
    // Checks the 8-4-4-4-12 layout with dashes at 8, 13, 18 and 23, and lower-case hex digits
    // elsewhere. The casts matter because the character functions are undefined for negative
    // values.
    for (size_t i = 0; i < guid.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) EXPECT_EQ(guid[i], '-') << guid;
        else EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(guid[i])) && !std::isupper(static_cast<unsigned char>(guid[i]))) << guid;
    }
    // Index 14 opens the third group, where a GUID carries its version; 4 marks a random one.
    EXPECT_EQ(guid[14], '4') << guid;
    unique->GenerateId();
    EXPECT_NE(unique->Id, first);
}

}  // namespace
