// The analytics fan-out and the four services' own shapes of an event, the Facebook start and the
// Firebase start with its remote configuration and tokens.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/World.h"
#include "engine/sdk/Firebase.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/AmplitudeService.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/AnalyticsService.h"
#include "game/Project/Vosk/Scripts/Data/RemoteConfigData/AllRemoteConfigs.h"
#include "test_boot_support.h"

using namespace boot_support;
using Project::Pelm::Scripts::Analytics::EventProps;
using Project::Pelm::Scripts::Analytics::Services::IAnalyticsService;

namespace {

// Sends events through the analytics dispatcher and checks what each service received. Most tests
// boot the real container through GameHarness: an event passes from the resolved dispatcher
// through the adapters into the journal, which Events and Calls read back by service. The failure
// test builds its own small Container instead, with recorders around one real adapter that was
// never started. The start-up tests vary the settings JSON and step the game clock until Facebook
// or Firebase has answered. The journal is static and shared by the whole process; GameHarness
// clears it on construction, so the counts start at boot.
IAnalyticsService& Analytics(GameHarness& game) { return *game.container->Resolve<IAnalyticsService>(); }

// Firebase and ByteBrew take text parameters; Amplitude and Facebook take the dictionary as it is.
TEST(AnalyticsFanOut, EveryServiceInOrderAndInItsOwnShape) {
    // No frame is stepped in this test, so Facebook has to be ready from the start: its adapter
    // drops events that arrive before initialisation.
    GameHarness game(Options(R"({"facebook": {"initialized": true}})"));
    // The complete list of events is compared below, so anything journalled during boot has to go
    // first.
    engine::Journal::Clear();
    auto& analytics = Analytics(game);
    // An empty value is still a value, unlike the nullptr arguments further down: three services
    // send it as "", while Facebook leaves the whole parameter out.
    const std::string name = "ButtonName", click = "Click", empty;

    analytics.LogSingleEvent("Shop Button");
    analytics.LogParametrisedEvent("Pause", name, click);
    analytics.LogParametrisedEvent("Pause", name, empty);
    // With neither name nor value, the event's own name fills both places for three services,
    // giving {"Absent":"Absent"}; Facebook gets no parameters.
    analytics.LogParametrisedEvent("Absent", nullptr, nullptr);
    // A name without a value is sent as its own value, giving {"ButtonName":"ButtonName"};
    // Facebook again gets none.
    analytics.LogParametrisedEvent("NoValue", &name, nullptr);
    // One property of each kind, integer, null, fraction and boolean, with the keys out of
    // alphabetical order so that sorting them on the way would show.
    analytics.LogMultipleParametrisedEvent("Multi", EventProps{{"b", std::int64_t{2}}, {"a", std::monostate{}}, {"c", 0.25}, {"d", true}});

    // The dispatcher finishes one event for all four services before the next begins, so the order
    // of this list is part of the check. In the text form null becomes "UnknownValue" and true
    // becomes "True"; the dictionary form keeps null, 2, 0.25 and true as JSON values.
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            R"(Firebase Shop Button {})",
                            R"(Amplitude Shop Button {})",
                            R"(ByteBrew Shop Button {})",
                            R"(Facebook Shop Button {})",
                            R"(Firebase Pause {"ButtonName":"Click"})",
                            R"(Amplitude Pause {"ButtonName":"Click"})",
                            R"(ByteBrew Pause {"ButtonName":"Click"})",
                            R"(Facebook Pause {"ButtonName":"Click"})",
                            R"(Firebase Pause {"ButtonName":""})",
                            R"(Amplitude Pause {"ButtonName":""})",
                            R"(ByteBrew Pause {"ButtonName":""})",
                            R"(Facebook Pause {})",
                            R"(Firebase Absent {"Absent":"Absent"})",
                            R"(Amplitude Absent {"Absent":"Absent"})",
                            R"(ByteBrew Absent {"Absent":"Absent"})",
                            R"(Facebook Absent {})",
                            R"(Firebase NoValue {"ButtonName":"ButtonName"})",
                            R"(Amplitude NoValue {"ButtonName":"ButtonName"})",
                            R"(ByteBrew NoValue {"ButtonName":"ButtonName"})",
                            R"(Facebook NoValue {})",
                            R"(Firebase Multi {"b":"2","a":"UnknownValue","c":"0.25","d":"True"})",
                            R"(Amplitude Multi {"b":2,"a":null,"c":0.25,"d":true})",
                            R"(ByteBrew Multi {"b":"2","a":"UnknownValue","c":"0.25","d":"True"})",
                            R"(Facebook Multi {"b":2,"a":null,"c":0.25,"d":true})",
                        }));
    EXPECT_EQ(game.log.Count("Logged single event: Shop Button"), 1u);
    // The log has a form of its own: null prints as nothing at all, not as UnknownValue.
    EXPECT_TRUE(game.log.Contains("Logged event: Multi with parameters: {b: 2, a: , c: 0.25, d: True}"));
    EXPECT_EQ(game.log.Count("Logged event: Pause"), 0u) << "the parametrised form writes no information line";
}

// One adapter that throws, or that is called before its start-up, costs that service the event alone.
TEST(AnalyticsFanOut, AFailingAdapterNeitherStopsTheOthersNorReachesTheCaller) {
    // Takes Firebase's place and funnels its three logging methods into Record, so one flag makes
    // them all fail. The list is held by pointer because the other recorders write to it too,
    // which makes the order across services visible.
    struct Recorder : Project::Pelm::Scripts::Analytics::Services::IFirebaseService {
        std::vector<std::string>* calls;
        std::string name;
        bool throws;
        Recorder(std::vector<std::string>* c, std::string n, bool t) : calls(c), name(std::move(n)), throws(t) {}
        void Initialize() override {}
        void Record(const std::string& e) {
            // Thrown before the push_back, so a failed event leaves no entry in calls.
            if (throws) throw std::runtime_error(name + " is down");
            calls->push_back(name + " " + e);
        }
        void LogSingleEvent(const std::string& e) override { Record(e); }
        void LogParametrisedEvent(const std::string& e, const std::string&, const std::string&) override { Record(e); }
        void LogMultipleParametrisedEvent(const std::string& e, const EventProps&) override { Record(e); }
        void SendAdImpression(const Project::Pelm::Scripts::Analytics::AdImpressionData&) override {}
    };
    engine::LogCapture log;
    engine::World world;
    engine::Journal::Clear();
    std::vector<std::string> calls;
    Recorder firebase(&calls, "firebase", true);
    // The real Amplitude adapter, never started.
    auto& amplitude = world.CreateObject("Amplitude").AddComponent<Project::Pelm::Scripts::Analytics::Services::AmplitudeService>();
    struct ByteBrew : Project::Pelm::Scripts::Attribution::IByteBrewService {
        std::vector<std::string>* calls;
        explicit ByteBrew(std::vector<std::string>* c) : calls(c) {}
        void Initialize() override {}
        void LogSingleEvent(const std::string& e) override { calls->push_back("bytebrew " + e); }
        void LogParametrisedEvent(const std::string& e, const std::string&, const std::string&) override { calls->push_back("bytebrew " + e); }
        void LogMultipleParametrisedEvent(const std::string& e, const EventProps&) override { calls->push_back("bytebrew " + e); }
        void SendAdImpression(const Project::Pelm::Scripts::Analytics::AdImpressionData&) override {}
    } byteBrew(&calls);
    struct Facebook : IFacebookService {
        std::vector<std::string>* calls;
        explicit Facebook(std::vector<std::string>* c) : calls(c) {}
        void Initialize() override {}
        void LogSingleEvent(const std::string& e) override { calls->push_back("facebook " + e); }
        void LogParametrisedEvent(const std::string& e, const std::string&, const std::string&) override { calls->push_back("facebook " + e); }
        void LogMultipleParametrisedEvent(const std::string& e, const EventProps&) override { calls->push_back("facebook " + e); }
    } facebook(&calls);

    engine::Container c;
    // The recorders are locals bound by address. They are declared before the container and so are
    // destroyed after it and after the service resolved from it; keep that order.
    c.BindInstance<Project::Pelm::Scripts::Analytics::Services::IFirebaseService>(&firebase);
    c.BindInstance<Project::Pelm::Scripts::Analytics::Services::IAmplitudeService>(engine::RefTo(amplitude));
    c.BindInstance<Project::Pelm::Scripts::Attribution::IByteBrewService>(&byteBrew);
    c.BindInstance<IFacebookService>(&facebook);
    c.Bind<Project::Pelm::Scripts::Analytics::Services::AnalyticsService>().As<IAnalyticsService>();
    auto analytics = c.Resolve<IAnalyticsService>();

    EXPECT_NO_THROW(analytics->LogSingleEvent("One"));
    EXPECT_NO_THROW(analytics->LogParametrisedEvent("Two", "ButtonName", "X"));
    EXPECT_NO_THROW(analytics->LogMultipleParametrisedEvent("Three", {}));
    // Firebase comes first in the dispatch order, so its exception would cost the later services
    // their events if it ended the round. Three events for the two working recorders make six
    // entries.
    EXPECT_EQ(calls, (std::vector<std::string>{"bytebrew One", "facebook One", "bytebrew Two", "facebook Two",
                                               "bytebrew Three", "facebook Three"}));
    // One message for each of the three events, from the throwing recorder and from the unstarted
    // Amplitude adapter alike.
    EXPECT_EQ(log.Count("firebase is down"), 3u);
    EXPECT_EQ(log.Count("Amplitude is not started yet"), 3u);
    EXPECT_TRUE(Events("Amplitude").empty());
}

// Sends one event straight after boot and one a second later, so that a start-up finishing in
// between separates them. What Facebook misses shows in its own list, while Firebase must have
// both events in all three cases.
TEST(FacebookStart, LateFailedAndAlreadyInitialised) {
    struct Case {
        const char* settings;
        std::vector<std::string> facebook;  // what reaches Facebook
        // guardErrors counts the events that reached an uninitialised Facebook: Early alone when
        // it starts late, Early and Later when it fails, none when it was ready before boot.
        size_t activations, failureLines, guardErrors;
    };
    for (const Case& c : {Case{R"({})", {"App opened {}", "Later {}"}, 1, 0, 1},
                          Case{R"({"facebook": {"initFails": true}})", {}, 0, 1, 2},
                          Case{R"({"facebook": {"initialized": true}})", {"Early {}", "Later {}"}, 1, 0, 0}}) {
        SCOPED_TRACE(c.settings);
        GameHarness game(Options(c.settings));
        Analytics(game).LogSingleEvent("Early");
        game.world().RunFor(1.0);
        Analytics(game).LogSingleEvent("Later");

        EXPECT_EQ(Events("Facebook"), c.facebook);
        EXPECT_EQ(Calls("facebook", "ActivateApp"), c.activations);
        EXPECT_EQ(game.log.Count("Failed to Initialize the Facebook SDK"), c.failureLines);
        EXPECT_EQ(game.log.Count("Facebook SDK is not initialized. Unable to log event."), c.guardErrors);
        // "App opened" is expected in the log just when the case lists it first, which gives 1, 0
        // and 0. The empty() test must come before the index, because the failing case has an
        // empty list.
        EXPECT_EQ(game.log.Count("Logged single event: App opened"), c.facebook.empty() || c.facebook[0] != "App opened {}" ? 0u : 1u);
        EXPECT_EQ(Events("Firebase"), (std::vector<std::string>{"Early {}", "Later {}"})) << "the others have every event, and no \"App opened\"";
    }
}

TEST(FirebaseStart, AvailableStartsRemoteConfigurationAndLogsTokensWithoutValues) {
    GameHarness game(Options());
    // The flag is static, so a true left by an earlier game would end the wait below at once; this
    // shows that a new boot begins with it false.
    EXPECT_FALSE(Project::Vosk::Scripts::AllRemoteConfigs::IsRemoteApplied);
    StepUntil(game, [] { return Project::Vosk::Scripts::AllRemoteConfigs::IsRemoteApplied; });
    EXPECT_EQ(game.log.Count("Firebase installations auth token received"), 1u);
    EXPECT_EQ(game.log.Count("Firebase messaging registration token received"), 1u);
    auto tokens = engine::sdk::FirebaseSdk::Of(game.world()).IssuedTokens();
    // Without two issued tokens the search below would pass with little or nothing to look for.
    ASSERT_EQ(tokens.size(), 2u);
    for (const auto& token : tokens) {
        for (const auto& line : game.log.Lines()) EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
        for (const auto& line : engine::Journal::Lines()) EXPECT_EQ(line.find(token), std::string::npos) << line;
    }
}

TEST(FirebaseStart, WithoutItsDependenciesNothingStartsButEventsStillReachFirebase) {
    for (const char* status : {"UnavailableOther", "none"}) {
        SCOPED_TRACE(status);
        // The raw literal ends with an opening quote and the last piece closes it, giving for
        // example {"firebase": {"dependencyStatus": "none"}}.
        GameHarness game(Options(std::string(R"({"firebase": {"dependencyStatus": ")") + status + "\"}}"));
        // Nothing is expected to happen, so there is no condition to wait for; a fixed stretch of
        // time gives a wrong start the chance to show.
        game.world().RunFor(3.0);
        EXPECT_EQ(game.log.Count("Could not resolve all Firebase dependencies "), 1u);
        if (std::string(status) == "UnavailableOther") {
            EXPECT_TRUE(game.log.Contains("Could not resolve all Firebase dependencies UnavailableOther"));
        }
        EXPECT_FALSE(Project::Vosk::Scripts::AllRemoteConfigs::IsRemoteApplied);
        EXPECT_FALSE(game.log.Contains("All values:"));
        // The counts are unsigned, so their sum is zero only if both are.
        EXPECT_EQ(Calls("firebase", "GetInstallationsTokenAsync") + Calls("firebase", "GetMessagingTokenAsync"), 0u);
        Analytics(game).LogSingleEvent("StillSent");
        EXPECT_EQ(Events("Firebase").back(), "StillSent {}");
    }
}

// A token that fails is not logged; one that never comes holds up neither the game nor its end.
TEST(FirebaseStart, AMessagingTokenThatFailsOrNeverComesIsNotLogged) {
    for (const char* token : {"faulted", "pending"}) {
        SCOPED_TRACE(token);
        // The harness lives inside the loop, so each turn also tears a game down; in the "pending"
        // turn that happens with the token still outstanding.
        GameHarness game(Options(std::string(R"({"firebase": {"messagingToken": ")") + token + "\"}}"));
        // Getting past this wait is itself a check: remote configuration is applied although the
        // messaging token has failed or is missing.
        StepUntil(game, [] { return Project::Vosk::Scripts::AllRemoteConfigs::IsRemoteApplied; });
        game.world().RunFor(1.0);
        EXPECT_FALSE(game.log.Contains("messaging registration token"));
        // The installations token is a separate request and is still reported.
        EXPECT_EQ(game.log.Count("Firebase installations auth token received"), 1u);
    }
}

}  // namespace
