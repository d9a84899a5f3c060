// The boot sequence with the real services, as the journal shows it, and no setting's value in the
// log or the journal.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/Project/Pelm/Scripts/Ads/IAdsService.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"
#include "game/Project/Pelm/Scripts/States/GameStates/GamePlayState.h"
#include "game/Project/Pelm/Scripts/States/StateMachine/GameStateMachine.h"
#include "test_boot_support.h"

using namespace boot_support;

namespace {

// The journal as "sdk call" / "sdk notice" steps, leaving out the advert SDK's readiness questions.
std::vector<std::string> Steps() {
    // Journal parses every journal line afresh on each call, so the result is a snapshot. An entry
    // holding a call gives, say, "amplitude Init", and any other gives its notice with an
    // exclamation mark, as in "amplitude !SessionStarted".
    std::vector<std::string> out;
    for (const auto& j : Journal()) {
        if (j.value("kind", "") != "sdk") continue;
        std::string what = j.contains("call") ? j.value("call", "") : "!" + j.value("notice", "");
        if (what == "IsInterstitialReady" || what == "IsRewardedVideoAvailable") continue;
        out.push_back(j.value("sdk", "") + " " + what);
    }
    return out;
}

// The minimum stops resize from padding a short list with empty strings; such a list comes back
// whole and the comparison shows what is missing.
std::vector<std::string> Head(std::vector<std::string> v, size_t n) {
    v.resize(std::min(v.size(), n));
    return v;
}

// No frame is stepped between building the harness and the first check, so the whole list, order
// included, must come from the start-up itself. Anything that answers later belongs to the second
// half, which waits for consent.
TEST(BootServices, ConsentAnalyticsPushThenTheAdvertsOnceConsentResolves) {
    GameHarness game(Options());
    EXPECT_EQ(Steps(), (std::vector<std::string>{
                           "consent Update",
                           "amplitude SetLogging", "amplitude SetServerUrl", "amplitude TrackSessionEvents",
                           "amplitude Init", "amplitude !SessionStarted",
                           "firebase CheckAndFixDependenciesAsync",
                           "byteBrew InitializeByteBrew", "byteBrew StartPushNotifications",
                           "singular Initialize",
                           "facebook Init",
                           "permission HasUserAuthorizedPermission", "permission RequestUserPermission",
                           "permission !DialogShown",
                           "oneSignal Initialize",
                       }))
        << "all of it inside the boot state's entry";
    // The states are compared by address, so this needs the container to hand out the same
    // GamePlayState object that the machine entered.
    auto machine = game.container->Resolve<Project::Pelm::Scripts::States::StateMachine::GameStateMachine>();
    EXPECT_TRUE(machine->activeState().Is(game.container->Resolve<Project::Pelm::Scripts::States::GameStates::GamePlayState>().get()));

    // The journal is read as soon as this wait ends, so the first two loads must already be
    // recorded by the time Init is noticed.
    StepUntil(game, [] { return Calls("ironSource", "Init") > 0; });
    auto steps = Steps();
    std::vector<std::string> afterConsent;
    // Fifteen is the length of the list checked above, so the scan begins at the first later step.
    // A step added to that list moves this index too. Other SDKs may answer in between, hence the
    // filter by prefix.
    for (size_t i = 15; i < steps.size(); ++i)
        if (steps[i].rfind("consent", 0) == 0 || steps[i].rfind("ironSource", 0) == 0) afterConsent.push_back(steps[i]);
    // Only the first six matching steps are fixed; later advert steps are free to vary.
    EXPECT_EQ(Head(afterConsent, 6), (std::vector<std::string>{
                                         "consent !InfoUpdated",
                                         "consent LoadAndShowConsentFormIfRequired",
                                         "consent !FormDone",
                                         "ironSource Init",
                                         "ironSource LoadBanner",
                                         "ironSource LoadInterstitial",
                                     }))
        << "impression forwarder, advertising service, toggle: the SDK starts, the wrappers load";
}

TEST(BootServices, ARejectedConsentStartsNoAdvertButEverythingElse) {
    GameHarness game(Options(R"({"consent": {"canRequestAds": false}})"));
    // Three seconds of game time go well past the 0.2 s latencies in the test settings, so an
    // absent Init means it was withheld and not merely late.
    game.world().RunFor(3.0);
    EXPECT_EQ(Calls("ironSource", "Init"), 0u);
    EXPECT_EQ(Calls("oneSignal", "Initialize"), 1u);
    EXPECT_EQ(Calls("amplitude", "Init") + Calls("singular", "Initialize") + Calls("byteBrew", "InitializeByteBrew"), 3u);
    // The dependency check ends after the boot entry, as its notice is not among the boot steps of
    // the test above, so this count depends on the frames run before it.
    EXPECT_EQ(Notices("firebase", "DependencyCheckEnded"), 1u);
}

// Every string setting of a run, with every service started, every advert kind shown and events sent:
// none of their values reaches the log or the journal.
TEST(BootServices, NoSettingValueReachesTheLogOrTheJournal) {
    GameHarness game(Options(R"({"firebase": {"developerMode": true}})"));
    auto ads = game.container->Resolve<Project::Pelm::Scripts::Ads::IAdsService>();
    // Both advert kinds must be loaded first, since a show request made too early would put no
    // advert text in the journal to search.
    StepUntil(game, [&] { return ads->IsRewardedAvailable() && Notices("ironSource", "InterstitialReady") > 0; });
    ads->TryShowInterstitial(nullptr);
    // Two seconds against a showSeconds of 1.0 leaves the interstitial time to finish before the
    // rewarded advert is requested.
    game.world().RunFor(2.0);
    ads->ShowRewarded(nullptr);
    game.world().RunFor(2.0);
    game.OpenLevel(1);
    game.world().RunFor(1.0);
    game.container->Resolve<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService>()->LogSingleEvent("Probe");

    std::vector<std::string> secrets;
    // A std::function can call itself by name through the capture, which the nested settings need.
    // Iterating an object visits its values, so keys are not collected, and numbers and booleans
    // are dropped.
    std::function<void(const json&)> collect = [&](const json& j) {
        if (j.is_string()) secrets.push_back(j.get<std::string>());
        else if (j.is_object() || j.is_array())
            for (const auto& item : j) collect(item);
    };
    // The defaults stand in for this run's settings because the override above touches only a
    // boolean. An override that adds a string would have to be passed here as well.
    collect(json::parse(TestSettings()));
    // The defaults hold seven strings: three keys or ids, one server address and three test
    // devices. The bound keeps the search below from passing on an empty list.
    ASSERT_GE(secrets.size(), 7u);
    // The match is by substring, so a setting must not be an empty string: it would be found in
    // every line.
    for (const auto& secret : secrets) {
        for (const auto& line : game.log.Lines()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        for (const auto& line : engine::Journal::Lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    // One request of each kind was made, so a sum above one shows that both reached the SDK and
    // the search covered their entries.
    EXPECT_GT(Calls("ironSource", "ShowInterstitial") + Calls("ironSource", "ShowRewardedVideo"), 1u);
    EXPECT_GT(game.log.Lines().size(), 20u);
}

}  // namespace
