// Contracts of objects, components, scenes and the frame.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"

using namespace engine;

namespace {

// One list for the whole process, which every LifeProbe appends to. It outlives each World, so a
// test must start from a cleared list or it would read entries left by the one before.
std::vector<std::string>& Trace() {
    static std::vector<std::string> trace;
    return trace;
}

// A component that writes "tag:Step" into Trace() for each lifecycle call, so that a test can
// compare the order of steps across objects. The fields given in Describe come from the scene and
// template files.
class LifeProbe : public Component {
public:
    std::string tag;
    Ref<GameObject> other;
    Ref<LifeProbe> peer;
    bool keep = false;
    int updates = 0;

    void Awake() override {
        Trace().push_back(tag + ":Awake");
        // Marked as early as Awake, so the object already counts as persistent when a scene change
        // comes.
        if (keep) world().DontDestroyOnLoad(gameObject());
    }
    void OnEnable() override { Trace().push_back(tag + ":OnEnable"); }
    void Start() override { Trace().push_back(tag + ":Start"); }
    void Update() override {
        // The old value is compared, so only the first update leaves an entry; later ones just
        // raise the count.
        if (updates++ == 0) Trace().push_back(tag + ":Update");
    }
    void OnDisable() override { Trace().push_back(tag + ":OnDisable"); }
    void OnDestroy() override { Trace().push_back(tag + ":OnDestroy"); }

    // These names are part of what the tests check: the rejected scenes expect "LifeProbe.tag" and
    // "LifeProbe.other" in their messages.
    static void Describe(TypeBuilder<LifeProbe>& t) {
        t.Field("tag", &LifeProbe::tag).Field("other", &LifeProbe::other).Field("peer", &LifeProbe::peer).Field("keep", &LifeProbe::keep);
    }
};
ENGINE_REGISTER_COMPONENT(LifeProbe);

// Points the world at the test data instead of the game's assets. The scene indices used below
// belong to this folder.
WorldOptions TestAssets() {
    WorldOptions o;
    o.assetRoot = std::string(VOSK_TEST_DATA) + "/assets";
    return o;
}

// Gives the first position of an entry, or SIZE_MAX when there is none. SIZE_MAX is above any real
// position, so EXPECT_LT fails when its left entry never happened.
size_t IndexOf(const std::string& entry) {
    auto& t = Trace();
    auto it = std::find(t.begin(), t.end(), entry);
    return it == t.end() ? SIZE_MAX : static_cast<size_t>(it - t.begin());
}

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { Trace().clear(); }
    LogCapture log;
};

TEST_F(WorldTest, SceneLoadCreatesInHierarchyOrderAndStartsNextFrame) {
    World world(TestAssets());
    std::string loadError;
    ASSERT_TRUE(world.LoadSceneNow(0, &loadError)) << loadError;
    std::vector<std::string> created(Trace().begin(), Trace().end());
    // The whole list is compared, so an extra step fails too. Each object gets Awake and OnEnable
    // together before the next object's turn, and no Start appears because no frame has run yet.
    EXPECT_EQ(created, (std::vector<std::string>{"keeper:Awake", "keeper:OnEnable", "root:Awake", "root:OnEnable",
                                                  "child:Awake", "child:OnEnable", "copy:Awake", "copy:OnEnable",
                                                  "copy-inner:Awake", "copy-inner:OnEnable"}));
    EXPECT_EQ(IndexOf("hidden:Awake"), SIZE_MAX) << "an inactive object is not created until shown";

    world.Step();
    EXPECT_LT(IndexOf("root:Start"), IndexOf("root:Update"));
    EXPECT_LT(IndexOf("copy-inner:Start"), IndexOf("root:Update")) << "every start runs before the first update";

    GameObject* root = world.Find("Root");
    ASSERT_NE(root, nullptr);
    auto* probe = root->GetComponent<LifeProbe>();
    ASSERT_TRUE(probe->other);
    EXPECT_EQ(probe->other->name(), "Child");
    ASSERT_TRUE(probe->peer);
    EXPECT_EQ(probe->peer->tag, "child");
    // A yaw of 90 degrees takes local (0, 0, 1) to (1, 0, 0). The rotation is computed in floats,
    // hence the tolerance.
    Vec3 childWorld = probe->other->transform().position();
    EXPECT_NEAR(childWorld.x, 2.0f, 1e-5f) << "the child's local +z turns to +x under a 90 degree yaw";
    EXPECT_NEAR(childWorld.z, 3.0f, 1e-5f);

    GameObject* inner = world.Find("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetComponent<LifeProbe>()->other->name(), "Copy") << "references inside a copy stay inside it";
}

TEST_F(WorldTest, DeactivationDisablesAndStopsRoutinesActivationCreatesLate) {
    World world(TestAssets());
    std::string loadError;
    ASSERT_TRUE(world.LoadSceneNow(0, &loadError)) << loadError;
    world.Step();
    GameObject* root = world.Find("Root");
    auto* probe = root->GetComponent<LifeProbe>();
    int ticks = 0;
    // The counter is passed as a parameter, not captured. The lambda object dies at the end of
    // this statement while the coroutine lives on, so a capture would dangle at the first resume;
    // a reference parameter is kept in the coroutine's own frame.
    probe->StartRoutine([](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    }(ticks));
    world.Step(3);
    // Compared with a snapshot, not a fixed number, so the test does not depend on whether the
    // routine's first pass runs at once or in the next frame.
    int before = ticks;
    root->SetActive(false);
    EXPECT_NE(IndexOf("child:OnDisable"), SIZE_MAX);
    world.Step(3);
    EXPECT_EQ(ticks, before) << "routines of a deactivated object stop";

    Trace().clear();
    GameObject* hidden = nullptr;
    // Relies on ForEachObject visiting inactive objects by default, since Hidden is still off here
    // and is used through this pointer below.
    world.ForEachObject([&](GameObject& g) { if (g.name() == "Hidden") hidden = &g; });
    root->SetActive(true);
    EXPECT_EQ(IndexOf("hidden:Awake"), SIZE_MAX) << "still hidden by its own flag";
    // Awake and OnEnable run inside this call; Start waits for the next frame, as it does after a
    // scene load.
    hidden->SetActive(true);
    EXPECT_EQ(Trace().back(), "hidden:OnEnable");
    EXPECT_EQ(IndexOf("hidden:Start"), SIZE_MAX);
    world.Step();
    EXPECT_NE(IndexOf("hidden:Start"), SIZE_MAX);
}

TEST_F(WorldTest, DestroyIsDeferredAndHandlesGoEmpty) {
    World world(TestAssets());
    std::string loadError;
    ASSERT_TRUE(world.LoadSceneNow(0, &loadError)) << loadError;
    world.Step();
    GameObject* root = world.Find("Root");
    // The handles cover the destroyed object, its child and a component of that child, so the test
    // sees the whole tree go and not just its root.
    Ref<GameObject> rootRef = RefTo(root);
    Ref<GameObject> childRef = root->GetComponent<LifeProbe>()->other;
    Ref<Transform> childTransform = RefTo(childRef->transform());
    world.Destroy(*root);
    EXPECT_TRUE(rootRef) << "alive until the end of the frame";
    // The deferred destruction happens in this step. From here on the raw pointer root is
    // dangling, and only the handles may be asked.
    world.Step();
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(childTransform);
    // Using an empty handle throws instead of reading through a null pointer.
    EXPECT_THROW(childRef->name(), MissingReference);
    EXPECT_LT(IndexOf("root:OnDisable"), IndexOf("root:OnDestroy"));
    EXPECT_EQ(IndexOf("hidden:OnDestroy"), SIZE_MAX) << "a never-created component gets no destroy step";
}

TEST_F(WorldTest, SceneChangeDestroysOldBeforeCreatingNewAndKeepsPersistentObjects) {
    World world(TestAssets());
    std::string loadError;
    ASSERT_TRUE(world.LoadSceneNow(0, &loadError)) << loadError;
    world.Step();
    Trace().clear();
    world.LoadScene(1);
    world.LoadScene(0);  // dropped: one change at a time
    // LoadScene only notes the request; the index changes during the next Step.
    EXPECT_EQ(world.activeSceneIndex(), 0);
    world.Step();
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_LT(IndexOf("root:OnDestroy"), IndexOf("second:Awake"));
    EXPECT_EQ(IndexOf("keeper:OnDestroy"), SIZE_MAX);
    EXPECT_NE(world.Find("Keeper"), nullptr);
    EXPECT_NE(world.Find("SecondRoot"), nullptr);
    EXPECT_EQ(world.Find("Root"), nullptr);
    // One more frame gives a wrongly queued request for scene 0 its chance to show.
    world.Step();
    EXPECT_EQ(world.activeSceneIndex(), 1) << "the dropped request must not load later";
}

TEST_F(WorldTest, BadScenesAreRejectedWithAMessageAndLeaveTheSceneAsItWas) {
    struct Case {
        int index;
        std::vector<std::string> fragments;
    };
    // The cases fail at different points: a value of the wrong type, a reference to an unknown id,
    // text that does not parse, and an index without a scene.
    const std::vector<Case> cases = {
        {2, {"bad_field.json", "\"A\"", "LifeProbe.tag", "expected a text"}},
        {3, {"bad_ref.json", "LifeProbe.other", "unknown object id \"nobody\""}},
        {4, {"bad_json.json", "not valid JSON"}},
        {9, {"no scene with build index 9"}},
    };
    World world(TestAssets());
    // A good scene is loaded first, so that there is something a failed load could damage.
    ASSERT_TRUE(world.LoadSceneNow(1));
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(world.LoadSceneNow(c.index, &error));
        for (const auto& f : c.fragments) EXPECT_NE(error.find(f), std::string::npos) << error << " lacks " << f;
        EXPECT_EQ(world.activeSceneIndex(), 1);
        EXPECT_NE(world.Find("SecondRoot"), nullptr);
        EXPECT_EQ(world.Find("A"), nullptr) << "nothing of a failed load stays";
    }
}

TEST_F(WorldTest, InstantiateCopiesATemplateUnderAParent) {
    World world(TestAssets());
    GameObject& parent = world.CreateObject("Parent");
    parent.transform().SetPosition({10, 0, 0});
    const Template* t = world.assets().FindTemplate("Probe");
    ASSERT_NE(t, nullptr);
    GameObject& copy = world.Instantiate(*t, &parent.transform());
    EXPECT_EQ(copy.transform().parent(), &parent.transform());
    EXPECT_NEAR(copy.transform().position().x, 10.0f, 1e-5f);
    // Parent carries no probe and no frame has run, so the first entry can only come from
    // Instantiate itself.
    EXPECT_EQ(Trace().front(), "template:Awake") << "created at once";
    std::string error;
    EXPECT_EQ(world.assets().FindTemplate("../etc/passwd", &error), nullptr);
    EXPECT_NE(error.find("bad template name"), std::string::npos);
}

TEST_F(WorldTest, TextAssetsKeepTheirBytes) {
    World world(TestAssets());
    std::string error;
    const TextAsset* note = world.assets().FindText("Note", &error);
    ASSERT_NE(note, nullptr) << error;
    EXPECT_EQ(note->name, "Note");
    EXPECT_EQ(note->text, "{\"b\": 2,  \"a\": [1, 2]}\n") << "key order and spacing as written";
    // The same pointer comes back, so the second lookup did not build a new asset.
    EXPECT_EQ(world.assets().FindText("Note"), note) << "read once";
    EXPECT_EQ(world.assets().FindText("Missing", &error), nullptr);
    EXPECT_NE(error.find("unknown text asset \"Missing\""), std::string::npos) << error;
}

// Names from scene files stay inside the asset folder: any path separator is refused, not only "..",
// for templates, clips and data assets alike. "./Probe" names a template that exists.
TEST_F(WorldTest, AssetNamesWithAPathAreRefused) {
    World world(TestAssets());
    using Lookup = std::function<bool(const std::string&, std::string&)>;
    // The finders return different types and FindData also needs the world, so each is wrapped to
    // answer found or not. The text beside it is the refusal that finder must give.
    const std::vector<std::pair<std::string, Lookup>> lookups = {
        {"bad template name", [&](const std::string& n, std::string& e) { return world.assets().FindTemplate(n, &e) != nullptr; }},
        {"bad clip name", [&](const std::string& n, std::string& e) { return world.assets().FindClip(n, &e) != nullptr; }},
        {"bad data asset name", [&](const std::string& n, std::string& e) { return world.assets().FindData(world, n, &e) != nullptr; }},
        {"bad text asset name", [&](const std::string& n, std::string& e) { return world.assets().FindText(n, &e) != nullptr; }},
    };
    for (const auto& [refusal, find] : lookups) {
        for (const std::string name : {"./Probe", "a/b", "sub\\Probe", "/etc/passwd", "..", "."}) {
            std::string error;
            EXPECT_FALSE(find(name, error)) << name;
            EXPECT_NE(error.find(refusal), std::string::npos) << name << ": " << error;
        }
        // A missing asset also returns null, so only the message tells an unknown name from a
        // refused one.
        std::string error;
        EXPECT_FALSE(find("Missing", error));
        EXPECT_EQ(error.find(refusal), std::string::npos) << "a plain unknown name is not refused as bad: " << error;
    }
    // Shows that "./Probe" was turned down for its path and not because the template is absent.
    std::string error;
    EXPECT_NE(world.assets().FindTemplate("Probe", &error), nullptr) << error;
}

}  // namespace
