// The passengers' mood emojis: the animated image view and its emoji, the spawner's two routines in a
// real level, and documents the player refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "game/Project/Pelm/Scripts/UI/AnimatedEmojiComponent.h"
#include "game/Project/Vosk/Scripts/GameScripts/StickmanEmojiSpawner.h"
#include "game/Project/Vosk/Scripts/UI/AnimatedImageWrapper.h"
#include "test_puzzle_support.h"

namespace {

namespace fs = std::filesystem;
using Project::Pelm::Scripts::UI::AnimatedEmojiComponent;
using Project::Vosk::Scripts::AnimatedImageWrapper;
using namespace puzzle_test;

// Bytes are read unchanged because of binary mode. A file that cannot be opened gives an empty
// string and no error, so a wrong name shows up only later, as a blank document.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads from the game's own asset root, whichever folder the test's world uses. The name goes
// without its folder and extension: "EmojiHappy" reads text/EmojiHappy.json.
std::string GameDocument(const std::string& name) { return ReadFile(engine::DefaultAssetRoot() / "text" / (name + ".json")); }

// Thousands of groups deep: rlottie's stack would overflow on it.
std::string DeepGroups() {
    std::string open, close;
    // Each round adds one opening and its matching close, so the text stays balanced, valid JSON.
    // That way it is refused for its depth and not for a syntax error.
    for (int i = 0; i < 6000; ++i) {
        open += R"({"ty":"gr","it":[)";
        close += "]}";
    }
    return R"({"v":"5.7.4","fr":30,"ip":0,"op":30,"w":128,"h":128,"layers":[{"ty":4,"shapes":[)" + open + close + "]}]}";
}

// An asset folder of the test's own, removed afterwards.
class AssetFolder {
public:
    // The process id keeps test processes that run side by side apart, and the counter keeps apart
    // several folders within one process. Whatever an earlier run left under the same name is
    // cleared first.
    AssetFolder() : root_(fs::temp_directory_path() / ("vosk-emoji-" + std::to_string(::getpid()) + "-" + std::to_string(++count_))) {
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~AssetFolder() { fs::remove_all(root_); }
    const fs::path& root() const { return root_; }
    // Files already in the folder are overwritten by the copy, so call this before Write when a
    // test wants to replace one of the game's documents.
    void CopyGameAssets() { fs::copy(engine::DefaultAssetRoot(), root_, fs::copy_options::recursive | fs::copy_options::overwrite_existing); }
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root_ / relative).parent_path());
        // The stream is a temporary, closed at the end of this statement, so the whole text is on
        // disk when Write returns. An existing file is replaced, not appended to.
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

private:
    static inline int count_ = 0;
    fs::path root_;
};

struct ViewSettings {
    std::string animationJson;  // a text asset, or none
    bool rawImage = true;
    bool playOnAwake = false;
    bool loop = false;
};

// An emoji as the passenger carries it: a world-space canvas with the emoji component, and the view on
// a child, with a texture size the emoji must not use.
std::string ViewTemplate(const ViewSettings& s) {
    // Without a document the field is a bare null; with one it is the quoted name. The quotes are
    // added here, so that the template below can insert either as it is.
    const std::string json = s.animationJson.empty() ? "null" : "\"" + s.animationJson + "\"";
    // The RawImage piece brings its own trailing comma, so the component list stays valid JSON
    // with or without it. The size of 64 by 48 differs from the 128 by 128 of emojis, so a test
    // can tell from the texture which way an animation was loaded.
    return std::string(R"({"object": {"id": "root", "name": "Emoji", "components": [
        {"type": "Canvas", "id": "canvas", "renderMode": "WorldSpace"}, {"type": "RectTransform"},
        {"type": "AnimatedEmojiComponent", "AnimatedImage": "@view", "_canvas": "@canvas"}],
      "children": [{"id": "image", "name": "Image", "components": [{"type": "RectTransform"},)") +
           (s.rawImage ? R"({"type": "RawImage", "id": "raw"},)" : "") + R"(
        {"type": "AnimatedImageWrapper", "id": "view", "_animationJson": )" + json +
           R"(, "_textureWidth": 64, "_textureHeight": 48, "_playOnAwake": )" + (s.playOnAwake ? "true" : "false") +
           R"(, "_loop": )" + (s.loop ? "true" : "false") + "}]}]}}";
}

// A world of its own with one emoji view made from ViewTemplate.
struct ViewWorld {
    // Declared before the world so that it is destroyed after it: members go in reverse order, and
    // the files outlive the world that reads them.
    AssetFolder folder;
    std::unique_ptr<engine::World> world;
    AnimatedEmojiComponent* emoji = nullptr;
    AnimatedImageWrapper* view = nullptr;
    engine::Canvas* canvas = nullptr;
    // How often the view has reported that it is ready and that its animation stopped. The
    // handlers that count capture this object's address, so a ViewWorld must stay where it was
    // constructed.
    int initialized = 0, stopped = 0;

    explicit ViewWorld(const ViewSettings& settings = {}, float frameSeconds = 1.0f / 150.0f) {
        folder.Write("text/Happy.json", GameDocument("EmojiHappy"));
        folder.Write("text/Deep.json", DeepGroups());
        // Not empty but only white space, to show that such a text is treated like an empty one
        // and not handed on as broken JSON.
        folder.Write("text/Blank.json", " \n\t ");
        folder.Write("templates/Emoji.json", ViewTemplate(settings));
        engine::WorldOptions o;
        o.assetRoot = folder.root();
        o.frameSeconds = frameSeconds;
        world = std::make_unique<engine::World>(o);
        std::string error;
        const engine::Template* t = world->assets().FindTemplate("Emoji", &error);
        EXPECT_NE(t, nullptr) << error;
        // Without a template there is nothing to instantiate: the failure is already recorded and
        // the emoji, view and canvas pointers stay null.
        if (!t) return;
        engine::GameObject& go = world->Instantiate(*t);
        emoji = go.GetComponent<AnimatedEmojiComponent>();
        canvas = go.GetComponent<engine::Canvas>();
        view = go.transform().GetChild(0)->gameObject().GetComponent<AnimatedImageWrapper>();
        // Both handlers are added after Instantiate, so they count only what the view reports from
        // here on, and they come after any handler added while the template was being
        // instantiated.
        view->OnAnimatedImageInitialized.Subscribe([this] { ++initialized; });
        view->OnImageAnimationStopped.Subscribe([this] { ++stopped; });
    }
    const engine::TextAsset* Text(const std::string& name) { return world->assets().FindText(name); }
};

}  // namespace

// --- The view ------------------------------------------------------------------------------------

TEST(AnimatedImage, InitializeMakesTheConfiguredAnimationAndTheEmojiHidesItsCanvas) {
    for (bool playOnAwake : {false, true}) {
        ViewWorld v({.animationJson = "Happy", .playOnAwake = playOnAwake, .loop = true});
        ASSERT_NE(v.view, nullptr);
        // Checked before Initialize, so that the animation found afterwards is known to come from
        // that call.
        EXPECT_EQ(v.view->Animation(), nullptr) << "inert until its owner starts it";
        v.view->Initialize();
        EXPECT_EQ(v.view->Transform(), &v.view->transform());
        ASSERT_NE(v.view->Animation(), nullptr);
        EXPECT_EQ(v.initialized, 1);
        EXPECT_FALSE(v.canvas->enabled()) << "the emoji hides as soon as its view is ready";
        EXPECT_EQ(v.view->RawImage()->texture, v.view->Animation()->texture());
        EXPECT_EQ(v.view->RawImage()->texture->width, 64) << "the configured animation keeps the configured size";
        EXPECT_EQ(v.view->RawImage()->texture->height, 48);
        EXPECT_EQ(v.view->IsPlaying(), playOnAwake);
        // Three seconds at 30 animation frames a second are 90 frames. A round has 36, so the view
        // stands near frame 18 of its third round, well away from 0. A duration that is a multiple
        // of 1.2 s would end near frame 0 again and make the next check meaningless.
        v.world->RunFor(3.0);
        EXPECT_EQ(v.view->Animation()->currentFrame() > 0, playOnAwake);
        EXPECT_EQ(v.stopped, 0) << "a looping view never reports an end";
    }
}

TEST(AnimatedImage, InitializeEndsQuietlyWithoutADocumentARawImageOrAPlayableDocument) {
    // Set up outside the loop, so that one capture covers all three worlds and the count at the
    // end is a total.
    engine::LogCapture log;
    // No document, no raw image, and a document that is refused. Initialize must return normally
    // in each case, although the load call itself throws for a refused document.
    for (ViewSettings s : {ViewSettings{}, ViewSettings{.animationJson = "Happy", .rawImage = false},
                           ViewSettings{.animationJson = "Deep"}}) {
        ViewWorld v(s);
        v.view->Initialize();
        EXPECT_EQ(v.view->Animation(), nullptr) << s.animationJson;
        EXPECT_EQ(v.initialized, 0) << s.animationJson;
        EXPECT_TRUE(v.canvas->enabled()) << "nobody hid it";
        // Play and Stop on a view without an animation change nothing.
        v.view->Play();
        EXPECT_FALSE(v.view->IsPlaying());
        v.view->Stop();
    }
    // One line for three attempts: only the refused document is worth a report, while a view with
    // no document or no raw image ends without this message.
    EXPECT_EQ(log.Count("animated image \"Image\" shows nothing: the document was refused"), 1u);
}

TEST(AnimatedImage, LoadingReportsItsErrorsWithTheirMessages) {
    ViewWorld v;
    try {
        v.view->LoadFromAnimationJson("  \n ", 128, 128, "");
        ADD_FAILURE() << "a blank document loaded";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The json parameter should be not null or empty");
    }
    EXPECT_THROW(v.view->LoadFromAnimationJson("", 128, 128, ""), std::invalid_argument);

    // A good document goes in first, so that the refused one below has an animation and a texture
    // to clear. On a fresh view the null checks would hold without proving anything.
    v.view->LoadFromAnimationJson(v.Text("Happy")->text, 128, 128, "");
    ASSERT_NE(v.view->Animation(), nullptr);
    EXPECT_FALSE(v.view->IsPlaying()) << "loading does not play";
    // A refused document leaves no animation behind, and nothing on the raw image.
    EXPECT_THROW(v.view->LoadFromAnimationJson(v.Text("Deep")->text, 128, 128, ""), std::runtime_error);
    EXPECT_EQ(v.view->Animation(), nullptr);
    EXPECT_EQ(v.view->RawImage()->texture, nullptr);

    ViewWorld bare({.animationJson = "", .rawImage = false});
    try {
        bare.view->LoadFromAnimationJson(bare.Text("Happy")->text, 128, 128, "");
        ADD_FAILURE() << "loaded without a raw image";
    } catch (const std::logic_error& e) {
        // The text matters here as well as the type: std::invalid_argument, thrown for a blank
        // document, is itself a std::logic_error and would land in this handler too.
        EXPECT_STREQ(e.what(), "Can not find the RawImage component on the current game object: Image");
    }
}

// A non-looping emoji ends in the frame in which it reaches its last frame (35 of 36), whether a step
// lands on it or jumps past it and round to the start: the canvas is on up to that frame and off at
// its end, and the emoji's own handler has run before anybody added later.
TEST(AnimatedImage, AnEmojiEndsInTheFrameThatReachesItsLastFrameHoweverLongTheSteps) {
    struct Case {
        float frameSeconds;
        int steps;  // frames from the play to the end
        const char* what;
    };
    // At 150 game frames a second a step moves the animation 30 / 150 = 0.2 frames, so frame 35
    // takes 35 / 0.2 = 175 steps. At four a step, eight steps reach 32 and the ninth reaches 36,
    // which is frame 0 again. The end must therefore be noticed from passing frame 35, not from
    // standing on it.
    for (const Case& c : {Case{1.0f / 150.0f, 175, "the game's own frames"}, Case{1.0f / 30.0f, 35, "one animation frame a step"},
                          Case{4.0f / 30.0f, 9, "four a step: 32, then round past 35"}}) {
        ViewWorld v({}, c.frameSeconds);
        std::vector<std::string> seenByALaterHandler;
        v.view->OnImageAnimationStopped.Subscribe([&] {
            // The state is read inside the handler, at the moment of the notice. If the emoji had
            // not yet handled its end, this would record "showing on".
            seenByALaterHandler.push_back(std::string(v.emoji->IsShowingAnimation ? "showing" : "hidden") +
                                          (v.canvas->enabled() ? " on" : " off"));
        });
        v.emoji->PlayAnimation(v.Text("Happy"));
        ASSERT_NE(v.view->Animation(), nullptr) << c.what;
        EXPECT_EQ(v.view->Animation()->renderCount(), 1u) << "the first frame is drawn at load, before any step";
        EXPECT_EQ(v.view->RawImage()->texture->width, 128) << "every emoji is drawn at 128 x 128";
        EXPECT_EQ(v.view->RawImage()->texture->height, 128);
        int steps = 0;
        std::uint32_t lastSeen = 0;
        // The limit keeps an animation that never ends from hanging the test; it then fails on the
        // step count instead.
        while (v.emoji->IsShowingAnimation && steps < 2000) {
            EXPECT_TRUE(v.canvas->enabled()) << c.what << " at step " << steps;
            // Read before the step, so the failure message names the frame shown just before the
            // end, not the 0 that the stop leaves behind.
            lastSeen = v.view->Animation()->currentFrame();
            v.world->Step();
            ++steps;
        }
        EXPECT_EQ(steps, c.steps) << c.what << " (last frame seen " << lastSeen << ")";
        EXPECT_FALSE(v.canvas->enabled()) << c.what;
        EXPECT_EQ(v.stopped, 1) << c.what;
        EXPECT_EQ(seenByALaterHandler, std::vector<std::string>{"hidden off"}) << c.what;
        EXPECT_EQ(v.view->Animation()->currentFrame(), 0u) << "a stopped view shows its frame 0";
        v.world->RunFor(1.0);
        EXPECT_EQ(v.stopped, 1) << "once";
    }
}

TEST(AnimatedImage, AnEmojiOnALoopingViewLastsUntilItIsHidden) {
    ViewWorld v({.animationJson = "", .loop = true});
    v.emoji->PlayAnimation(v.Text("Happy"));
    // One round lasts 36 / 30 = 1.2 s, so five seconds pass the last frame four times without a
    // stop being reported.
    v.world->RunFor(5.0);
    EXPECT_TRUE(v.emoji->IsShowingAnimation);
    EXPECT_TRUE(v.canvas->enabled());
    EXPECT_EQ(v.stopped, 0);
    // Each frame of the animation is drawn once, however many game frames show it.
    const auto* a = v.view->Animation();
    // Five seconds are 750 game frames but only 150 animation frames. The 2 leaves room for the
    // drawing at load and for rounding at the end.
    EXPECT_LE(a->renderCount(), 5u * 30u + 2u);
    // The call is made while the animation still runs, so it has to stop the view as well as hide
    // the canvas.
    v.emoji->HideStoppedImage();
    EXPECT_FALSE(v.emoji->IsShowingAnimation);
    EXPECT_FALSE(v.canvas->enabled());
    EXPECT_FALSE(v.view->IsPlaying());
}

TEST(AnimatedImage, AnEmojiWhoseDocumentCannotPlayStaysHiddenAndIsReportedOnce) {
    engine::LogCapture log;
    ViewWorld v;
    // Three rounds over two documents make six refused plays, yet each document may be logged only
    // once.
    for (int i = 0; i < 3; ++i) {
        for (const char* name : {"Deep", "Blank"}) {
            v.emoji->PlayAnimation(v.Text(name));
            EXPECT_FALSE(v.emoji->IsShowingAnimation) << name;
            // Nothing has initialized this view, so its canvas was still on before the first play.
            // The failed play itself has to turn it off, or an empty canvas would stay in view.
            EXPECT_FALSE(v.canvas->enabled()) << name;
            v.world->Step();
        }
    }
    EXPECT_EQ(log.Count("emoji \"Deep\" is not shown: the document was refused: the document nests deeper than 48 levels"), 1u);
    EXPECT_EQ(log.Count("emoji \"Blank\" is not shown: The json parameter should be not null or empty"), 1u);
    // A good one after them plays.
    v.emoji->PlayAnimation(v.Text("Happy"));
    EXPECT_TRUE(v.emoji->IsShowingAnimation);
    EXPECT_TRUE(v.canvas->enabled());
}

// --- The spawner's pick --------------------------------------------------------------------------

TEST(EmojiPick, AQueueOfNineteenOrMoreLeavesItsLastSixOut) {
    engine::World world;
    std::vector<engine::Ref<Stickman>> everyone;
    for (int i = 0; i < 24; ++i) everyone.push_back(engine::RefTo(&world.CreateObject("P" + std::to_string(i)).AddComponent<Stickman>()));
    // Pairs of queue length and how many passengers from the head can be picked. At 18 everybody
    // can; at 19 the last six drop out and 19 - 6 = 13 remain, so one more passenger makes the
    // choice smaller.
    for (auto [length, window] : {std::pair{18, 18}, std::pair{19, 13}, std::pair{24, 18}, std::pair{1, 1}}) {
        const std::vector<engine::Ref<Stickman>> queue(everyone.begin(), everyone.begin() + length);
        engine::Rng rng(7);
        std::set<long> picked;
        // With at most 18 positions, 3000 draws give each about 166 turns if they are evenly
        // spread, enough to see every position that can be picked. The fixed seed makes the result
        // the same in each run.
        for (int i = 0; i < 3000; ++i) {
            Stickman* s = StickmanEmojiSpawner::GetRandomStickman(queue, rng);
            // The queue is a prefix of everyone, so a position in the full list is also the
            // position in the queue.
            picked.insert(std::find(everyone.begin(), everyone.end(), engine::RefTo(s)) - everyone.begin());
        }
        EXPECT_EQ(static_cast<int>(picked.size()), window) << "queue of " << length;
        // The number of different positions and the highest one together prove that the picks
        // cover exactly 0 to window - 1, without gaps.
        EXPECT_EQ(*picked.rbegin(), window - 1) << "queue of " << length;
    }
    engine::Rng rng(7);
    EXPECT_EQ(StickmanEmojiSpawner::GetRandomStickman({}, rng), nullptr);
}

// --- The spawner in a level ----------------------------------------------------------------------

class Emojis : public PuzzleLevel {
protected:
    StickmanEmojiSpawner* Spawner() { return world().FindObjectOfType<StickmanEmojiSpawner>(); }
    static bool Showing(Stickman* s) { return s && s->AnimatedEmoji && s->AnimatedEmoji->IsShowingAnimation; }
    // Unlike Showing, this has no null check: the passenger must exist and carry an emoji with a
    // canvas on the same object.
    static bool CanvasOn(Stickman* s) { return s->AnimatedEmoji->GetComponent<engine::Canvas>()->enabled(); }
    std::vector<Stickman*> ShowingNow() {
        std::vector<Stickman*> out;
        for (Stickman* s : world().FindObjectsOfType<Stickman>())
            if (Showing(s)) out.push_back(s);
        return out;
    }
    size_t QueueIndex(Stickman* s) {
        const auto& q = StickmanService::Instance->ActivePlayerList();
        // A passenger who is not in the queue gets the queue's length, so a check such as "less
        // than 18" in a queue of 24 also proves that the passenger is queued.
        return static_cast<size_t>(std::find(q.begin(), q.end(), engine::RefTo(s)) - q.begin());
    }
    // Game seconds until a mood shows that is not showing now.
    double UntilTheNextMood(double maxSeconds = 6.0) {
        // The list is taken once, at the call. A passenger already showing a mood now does not
        // count, even if that mood ends and another starts while waiting.
        const std::vector<Stickman*> before = ShowingNow();
        return TimeUntil([&] {
            for (Stickman* s : ShowingNow())
                if (std::find(before.begin(), before.end(), s) == before.end()) return true;
            return false;
        }, maxSeconds);
    }
};

TEST_F(Emojis, EveryPassengerStartsItsViewAndTheFirstMoodComesAfterOneFrameAndThreeAndAHalfToFourAndAHalfSeconds) {
    Open(1, 5);  // the spawner started in this step
    for (Stickman* s : world().FindObjectsOfType<Stickman>(true)) {
        ASSERT_NE(s->AnimatedEmoji.get(), nullptr);
        EXPECT_EQ(s->AnimatedEmoji->AnimatedImage->Transform(), &s->AnimatedEmoji->AnimatedImage->transform())
            << "initialised when the passenger started";
        EXPECT_FALSE(CanvasOn(s));
    }
    const double first = UntilTheNextMood();
    EXPECT_GE(first, kFrame + 3.5 - 1e-6);
    // The wait can end only on a frame, so up to one frame comes on top of the longest wait; the
    // tiny margin absorbs floating-point error.
    EXPECT_LE(first, kFrame + 4.5 + kFrame + 1e-6);
    std::vector<Stickman*> showing = ShowingNow();
    ASSERT_EQ(showing.size(), 1u) << "nobody is seated yet: only a negative mood";
    Stickman* pick = showing[0];
    EXPECT_EQ(Spawner()->CurrentStickman(), pick);
    EXPECT_LT(QueueIndex(pick), 18u) << "of a queue of 24";
    EXPECT_TRUE(CanvasOn(pick));
    EXPECT_EQ(pick->AnimatedEmoji->AnimatedImage->RawImage()->texture->width, 128);

    // On while it plays, off at the end of the frame that reaches frame 35 of 36 (0.2 a game frame).
    int frames = 0;
    std::uint32_t lastFrame = 0;
    while (Showing(pick) && frames < 1000) {
        EXPECT_TRUE(CanvasOn(pick));
        lastFrame = pick->AnimatedEmoji->AnimatedImage->Animation()->currentFrame();
        world().Step();
        ++frames;
    }
    // The frame is read before each step, so the last value belongs to the step before the end:
    // 174 steps of 0.2 are 34.8, shown as frame 34.
    EXPECT_EQ(lastFrame, 34u);
    EXPECT_FALSE(CanvasOn(pick));
    EXPECT_TRUE(Spawner()->AnimationEnded());
    // The routine waits again: the next mood comes one frame and 3.5 to 4.5 s later.
    const double next = UntilTheNextMood();
    EXPECT_GE(next, kFrame + 3.5 - 1e-6);
    EXPECT_LE(next, 2 * kFrame + 4.5 + 1e-6);
}

TEST_F(Emojis, ABoardingPickHidesItsMoodOneFrameAfterTheQueueMovesUpAndTheRoutinesGoOn) {
    Stickman* pick = nullptr;
    // Which passenger gets the mood depends on the seed, so the level is opened anew with one seed
    // after another until the pick stands near the head.
    for (std::uint64_t seed = 1; seed <= 40 && !pick; ++seed) {
        Open(1, seed);
        FillSlotsUselessly(2);  // two blue vehicles parked, a red queue: nobody boards yet
        ASSERT_GT(UntilTheNextMood(), 0.0);
        // Only the first six places will do, since the pick has to board before its mood ends by
        // itself. From index 5 that takes 14 * 6 + 1 = 85 frames, against 175 for the whole
        // animation.
        if (QueueIndex(Spawner()->CurrentStickman()) < 6) pick = Spawner()->CurrentStickman();
    }
    ASSERT_NE(pick, nullptr) << "no seed picked a passenger near the head";
    const double moodStart = Now();
    const size_t index = QueueIndex(pick);
    // Everybody up to and including the pick turns blue to match the parked vehicles, and the red
    // passenger behind stops the boarding there. For a pick at index 2 this gives three blues and
    // a red.
    std::vector<ColorEnum> colours(index + 1, ColorEnum::Blue);
    colours.push_back(ColorEnum::Red);
    PaintQueue(colours);
    const double start = Now();
    // The vehicles were parked before the repainting, so the test raises the arrival event itself
    // instead of sending another vehicle.
    EventService::OnNewVehicleArrived.Invoke();
    ASSERT_TRUE(RunUntil([&] { return !Showing(pick); }, 2.0));
    EXPECT_TRUE(pick->isInVehicle);
    // Each queue advance comes 0.09 s (14 frames) after the one before; the report one frame later.
    EXPECT_NEAR(Now() - start, (14.0 * static_cast<double>(index + 1) + 1.0) * kFrame, 1.5 * kFrame);
    // A full animation lasts 175 frames, about 1.17 s, so a mood gone within 1.1 s cannot have run
    // to its end.
    EXPECT_LT(Now() - moodStart, 1.1) << "hidden by the interruption, not at its end";
    EXPECT_FALSE(CanvasOn(pick));
    EXPECT_TRUE(Spawner()->AnimationEnded());
    // Both routines go on: the seated passengers now get their moods too.
    std::set<bool> seatedMoods;
    for (int i = 0; i < 4; ++i) {
        ASSERT_GT(UntilTheNextMood(6.0), 0.0);
        // Collects whether each mood's owner is seated; passengers in the queue may show moods as
        // well, so only the presence of true is checked.
        for (Stickman* s : ShowingNow()) seatedMoods.insert(s->isInVehicle);
    }
    EXPECT_TRUE(seatedMoods.count(true)) << "a seated passenger showed a mood";
}

TEST_F(Emojis, ADisabledPickHidesItsMoodAndAReportOfFalseChangesNothing) {
    Open(1, 2);
    ASSERT_GT(UntilTheNextMood(), 0.0);
    Stickman* pick = Spawner()->CurrentStickman();
    ASSERT_TRUE(Showing(pick));
    pick->OnStickmenEmojiInterrupted.Invoke(false);
    // Gives the report a frame to take effect, since a hide may come one frame after its report.
    // Checking at once could miss it.
    world().Step();
    EXPECT_TRUE(Showing(pick));
    EXPECT_FALSE(Spawner()->AnimationEnded());
    pick->gameObject().SetActive(false);
    // No frame is stepped after the deactivation: the mood must be gone as soon as SetActive
    // returns.
    EXPECT_FALSE(Showing(pick));
    EXPECT_FALSE(CanvasOn(pick));
    EXPECT_TRUE(Spawner()->AnimationEnded());
    const double next = UntilTheNextMood();
    EXPECT_GE(next, kFrame + 3.5 - 1e-6);
    EXPECT_LE(next, 2 * kFrame + 4.5 + 1e-6);
}

// Nobody in the queue and nobody seated: the queue's routine ends, the seated one keeps trying.
TEST(EmojiSpawner, AnEmptyQueueEndsTheNegativeMoodsAnEmptySeatedListOnlySkipsATurn) {
    engine::LogCapture log;
    AssetFolder folder;
    folder.Write("text/Happy.json", GameDocument("EmojiHappy"));
    folder.Write("templates/Emoji.json", ViewTemplate({}));
    folder.Write("templates/Queue.json", R"({"object": {"id": "root", "name": "Queue", "components": [
        {"type": "StickmanService", "_playerTemplate": "Emoji", "_spawnPoint": "@spawn", "_pickPoint": "@pick"},
        {"type": "StickmanEmojiSpawner", "positiveEmojis": ["Happy"], "negativeEmojis": ["Happy"]}],
      "children": [{"id": "pick", "name": "Pick"}, {"id": "spawn", "name": "Spawn", "position": [5, 0, 5]}]}})");
    engine::WorldOptions o;
    o.assetRoot = folder.root();
    engine::World world(o);
    std::string error;
    const engine::Template* t = world.assets().FindTemplate("Queue", &error);
    ASSERT_NE(t, nullptr) << error;
    auto* spawner = world.Instantiate(*t).GetComponent<StickmanEmojiSpawner>();
    world.Step();
    EXPECT_TRUE(spawner->IsQueueRoutineRunning());
    // The longest wait of 4.5 s plus three frames for the start and for rounding, so the queue's
    // routine has surely had its first turn and found nobody.
    world.RunFor(4.5 + 3 * kFrame);
    EXPECT_FALSE(spawner->IsQueueRoutineRunning());
    EXPECT_TRUE(spawner->IsSeatedRoutineRunning());
    // Far longer than the 4.5 s in which the queue's routine ended, to show that the seated one
    // does not merely end later.
    world.RunFor(20.0);
    EXPECT_TRUE(spawner->IsSeatedRoutineRunning());
    EXPECT_EQ(spawner->CurrentSeatedStickman(), nullptr);
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// Documents that do not parse or that the check refuses are said once and passed over: their passenger
// never shows an empty canvas and the moods go on with the good documents.
TEST(EmojiSpawner, DocumentsThatCannotPlayAreReportedOnceAndPassedOver) {
    engine::LogCapture log;
    AssetFolder folder;
    folder.CopyGameAssets();
    // Written after the copy, which would otherwise put the game's own document back.
    folder.Write("text/EmojiAngry.json", DeepGroups());
    // The cut must fall inside the document to leave invalid JSON, so EmojiSad.json has to be
    // longer than 900 characters.
    folder.Write("text/EmojiSad.json", GameDocument("EmojiSad").substr(0, 900));  // truncated
    engine::Rng::InstallSeed(3);
    {
        // The inner block destroys the game before the seed is cleared below, so the game's whole
        // life falls under the fixed seed.
        GameHarness game(GameHarnessOptions{.assetRoot = folder.root()});
        game.OpenLevel(1);
        int moods = 0;
        std::set<Stickman*> showing;
        // 6000 frames at 150 a second are 40 s of play. A wait of at most 4.5 s and a mood of
        // about 1.2 s make a turn of under 6 s, and turns that pick a refused document show
        // nothing, which is why only five moods are asked for.
        for (int frame = 0; frame < 40 * 150; ++frame) {
            game.world().Step();
            for (Stickman* s : game.world().FindObjectsOfType<Stickman>()) {
                const bool on = s->AnimatedEmoji->GetComponent<engine::Canvas>()->enabled();
                // Compared in every frame, so even a single frame with an empty canvas, or with a
                // mood whose canvas is off, fails the test.
                ASSERT_EQ(on, s->AnimatedEmoji->IsShowingAnimation) << "frame " << frame;
                // The insert succeeds only in the first frame of a mood, so a mood counts once
                // however long it lasts. Erasing the passenger when the canvas goes off lets a
                // later mood of the same one count again.
                if (on && showing.insert(s).second) ++moods;
                if (!on) showing.erase(s);
            }
        }
        // Nobody is seated: every mood is a negative one, all of them the one good document.
        EXPECT_GE(moods, 5);
        EXPECT_EQ(log.Count("emoji \"EmojiAngry\" is not shown: the document was refused: the document nests deeper than 48 levels"), 1u);
        EXPECT_EQ(log.Count("emoji \"EmojiSad\" is not shown: the document was refused: the document is not valid JSON"), 1u);
        EXPECT_TRUE(game.FindComponent<StickmanEmojiSpawner>()->IsQueueRoutineRunning()) << "the routine goes on";
    }
    engine::Rng::ClearSeed();
}
