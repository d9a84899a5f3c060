// Every shown advert's revenue reaches Firebase, ByteBrew and Singular, on the mediation SDK's own
// thread. The ImpressionForwarding tests also run under ThreadSanitizer (scripts/test.sh).
#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <locale>
#include <stdexcept>
#include <thread>

#include "engine/sdk/IronSource.h"
#include "engine/sdk/SdkValue.h"
#include "game/Project/Pelm/Scripts/Ads/IAdsService.h"
#include "game/Project/Pelm/Scripts/Analytics/Services/IAnalyticsService.h"
#include "game/Project/Pelm/Scripts/Attribution/IIronSourceAdImpressionService.h"
#include "game/Project/Pelm/Scripts/Attribution/IronSourceAdImpressionService.h"
#include "test_boot_support.h"

using namespace boot_support;
using engine::sdk::ImpressionData;
using engine::sdk::IronSource;

namespace {

// Follows advert revenue from a raised impression to what the receivers send. The fixture's tests
// boot the game, wait until something listens to ImpressionDataReady, raise impressions through
// SimulateImpression and compare the short lines that Revenue extracts from the journal. One
// further test calls the forwarder directly with recorders as receivers, and another shows a real
// interstitial and lets the SDK report it. The notice arrives on another thread, and the tests
// that go through the SDK step the world before they read results. Journal and log are shared
// static state, so they are cleared just before the part being measured.
ImpressionData Impression(const std::string& adUnit, std::optional<double> revenue) {
    ImpressionData d;
    d.auctionId = "a1";
    d.adUnit = adUnit;
    d.adNetwork = "meadowads";
    d.placement = "Level_End";
    d.instanceName = "Bidding-7";
    // An absent revenue is kept apart from 0.0: the first silences most receivers, the second is
    // reported like any amount.
    d.revenue = revenue;
    return d;
}

// What the receivers sent, in order, as short lines.
std::vector<std::string> Revenue() {
    // Picks three kinds of journal line and keeps their order. A full impression gives four
    // entries, since ByteBrew reports it twice, as an ad_impression event and as a TrackAdEvent
    // call. The dump() calls keep the JSON type visible: a number prints as 0.02, text as "0.02".
    std::vector<std::string> out;
    for (const auto& j : Journal()) {
        if (j.value("kind", "") == "analytics" && j.value("event", "") == "ad_impression")
            out.push_back(j.value("service", "") + " ad_impression " + j["params"].dump());
        else if (IsSdk(j, "byteBrew", "call", "TrackAdEvent"))
            out.push_back("ByteBrew ad " + j.value("type", "") + " " + j.value("provider", "") + " " +
                          j.value("unitName", "") + " " + j.value("location", "") + " " + j["revenue"].dump());
        else if (IsSdk(j, "singular", "call", "AdRevenue"))
            out.push_back("Singular " + j.value("adPlatform", "") + " " + j.value("currency", "") + " " + j["revenue"].dump());
    }
    return out;
}

// Booted with consent resolved, so the forwarder listens.
struct ImpressionForwarding : ::testing::Test {
    GameHarness game{Options()};
    IronSource& sdk() { return IronSource::Of(game.world()); }
    void SetUp() override {
        // Without a subscriber a simulated impression would reach nobody, and the forwarder starts
        // to listen only some time after boot.
        StepUntil(game, [this] { return sdk().ImpressionDataReady.Count() > 0; });
        // Whatever start-up journalled would otherwise be counted with the test's own lines.
        engine::Journal::Clear();
        game.log.Lines();
        engine::Log::Clear();
    }
};

// Mended: Firebase's "value" is the revenue as a number, as the adapter passes it; ByteBrew's is text.
TEST_F(ImpressionForwarding, TheRevenueTable) {
    // The comparison is of plain text, so the order of the keys and the missing spaces matter. %U
    // and %V mark the places for the advert unit and the value.
    const std::string params = R"({"ad_platform":"ironSource","ad_source":"meadowads","ad_unit_name":"%U","ad_format":"Bidding-7","currency":"USD","value":"%V"})";
    auto withUnit = [&](std::string unit, std::string value) {
        std::string p = params;
        p.replace(p.find("%U"), 2, unit);
        p.replace(p.find("%V"), 2, value);
        return p;
    };
    // Starts from the text form and strips the quotes around the value: the search is for the
    // quoted value, two characters longer than the value itself, so "0.0004" in quotes becomes a
    // bare 0.0004.
    auto withNumber = [&](std::string unit, std::string value) {
        std::string p = withUnit(unit, value);
        p.replace(p.find("\"" + value + "\""), value.size() + 2, value);
        return p;
    };
    struct Case {
        std::string adUnit;
        std::optional<double> revenue;
        std::vector<std::string> expected;
    };
    // The rows cover the choices in the forwarding. "banner" maps to ByteBrew's Banner and
    // "rewarded_video" to Reward, while "Banner" with a capital matches neither and falls to
    // Interstitial. With no revenue just ByteBrew's ad_impression goes out, with an empty value. A
    // revenue of zero still reaches all receivers, as 0.0 where it is a number and "0" where it is
    // text.
    std::vector<Case> cases = {
        {"banner", 0.0004,
         {"Firebase ad_impression " + withNumber("banner", "0.0004"), "ByteBrew ad Banner meadowads banner Level_End 0.0004",
          "ByteBrew ad_impression " + withUnit("banner", "0.0004"), "Singular IronSource USD 0.0004"}},
        {"interstitial", std::nullopt, {"ByteBrew ad_impression " + withUnit("interstitial", "")}},
        {"rewarded_video", 0.0,
         {"Firebase ad_impression " + withNumber("rewarded_video", "0.0"), "ByteBrew ad Reward meadowads rewarded_video Level_End 0.0",
          "ByteBrew ad_impression " + withUnit("rewarded_video", "0"), "Singular IronSource USD 0.0"}},
        {"Banner", 1.25,
         {"Firebase ad_impression " + withNumber("Banner", "1.25"), "ByteBrew ad Interstitial meadowads Banner Level_End 1.25",
          "ByteBrew ad_impression " + withUnit("Banner", "1.25"), "Singular IronSource USD 1.25"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adUnit);
        // Cleared for each row, so that the exact list and the last log line below belong to this
        // row alone.
        engine::Journal::Clear();
        engine::Log::Clear();
        sdk().SimulateImpression(Impression(c.adUnit, c.revenue));
        game.world().Step();
        EXPECT_EQ(Revenue(), c.expected);
        auto lines = game.log.Lines();
        ASSERT_FALSE(lines.empty());
        // rfind from position 0 can match only at the start, so this is a prefix test; the rest of
        // the message is left open.
        EXPECT_EQ(lines.back().text.rfind("Ad impression data:\n auctionId: a1, adUnit: " + c.adUnit, 0), 0u)
            << "the log line comes last: " << lines.back().text;
        EXPECT_TRUE(Events("Amplitude").empty() && Events("Facebook").empty()) << "revenue bypasses the fan-out";
    }
}

// A comma-decimal C locale, and a comma for the C++ global locale too, for the life of the object.
struct CommaLocale {
    // Changes the decimal point and nothing else; the facet is laid over the classic locale below.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // A null second argument queries the locale without changing it. The result is copied into a
    // string because later setlocale calls may overwrite the buffer it points to.
    std::string oldC = std::setlocale(LC_ALL, nullptr);
    std::locale oldCpp;
    bool found = false;
    CommaLocale() {
        // Which locales are installed differs between machines, so names are tried until one is
        // accepted and really uses a comma. If none does, found stays false and the test skips.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "uk_UA.UTF-8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
            if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
                found = true;
                break;
            }
        // The new locale takes ownership of the facet and deletes it, so there is no delete here.
        // global() returns the previous locale, which the destructor puts back.
        oldCpp = std::locale::global(std::locale(std::locale::classic(), new Comma));
    }
    ~CommaLocale() {
        // Installing a named C++ locale also sets the C locale, so the C one has to be restored
        // last.
        std::locale::global(oldCpp);
        std::setlocale(LC_ALL, oldC.c_str());
    }
};

// Mended: the revenue and the event numbers the services receive as text keep '.' whatever the locale;
// Amplitude and Facebook take the dictionary as it is, so their number stays a number.
TEST_F(ImpressionForwarding, NumbersSentAsTextIgnoreACommaLocale) {
    CommaLocale comma;
    if (!comma.found) GTEST_SKIP() << "no comma-decimal locale installed";
    // The formatter is checked by itself first; 0.0004 also shows that small amounts do not turn
    // into exponent form.
    EXPECT_EQ(engine::sdk::NumberText(1.25), "1.25");
    EXPECT_EQ(engine::sdk::NumberText(0.0004), "0.0004");

    sdk().SimulateImpression(Impression("banner", 1.25));
    auto analytics = game.container->Resolve<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService>();
    analytics->LogMultipleParametrisedEvent("Multi", Project::Pelm::Scripts::Analytics::EventProps{{"c", 0.25}});
    game.world().Step();
    const auto revenue = Revenue();
    // Fixes the number of lines so that the loop below cannot pass on an empty or partial list.
    ASSERT_EQ(revenue.size(), 4u);
    for (const auto& line : revenue) {
        EXPECT_NE(line.find("1.25"), std::string::npos) << line;
        EXPECT_EQ(line.find("1,25"), std::string::npos) << line;
    }
    EXPECT_TRUE(game.log.Contains("revenue: 1.25"));
    for (const char* service : {"Firebase", "Amplitude", "ByteBrew", "Facebook"}) {
        std::string multi;
        for (const auto& e : Events(service))
            if (e.rfind("Multi ", 0) == 0) multi = e;
        // service is a char pointer, so one side is made a std::string to compare the characters
        // and not the addresses.
        const bool asText = service == std::string("Firebase") || service == std::string("ByteBrew");
        // If the event never arrived, multi is still empty, the search finds nothing and the check
        // fails as it should.
        EXPECT_NE(multi.find(asText ? R"("c":"0.25")" : R"("c":0.25)"), std::string::npos) << service << ": " << multi;
    }
}

// Mended: each revenue receiver is guarded; one that throws costs only its own report, and the caller
// (the SDK's thread) never sees the exception.
TEST(AdvertRevenue, AFailingReceiverNeitherStopsTheOthersNorReachesTheCaller) {
    using Project::Pelm::Scripts::Analytics::AdImpressionData;
    using Project::Pelm::Scripts::Analytics::EventProps;
    // Shared by the three recorders below. The receiver whose name equals failing throws before it
    // is recorded; the others append their names, so sent holds the successful calls in order.
    struct Calls {
        std::vector<std::string> sent;
        std::string failing;
        void Send(const std::string& name) {
            if (name == failing) throw std::runtime_error(name + " is down");
            sent.push_back(name);
        }
    };
    // LifelineOwner supplies the lifeline that the forwarder's Ref is built from, next to the
    // plain pointer.
    struct Firebase : Project::Pelm::Scripts::Analytics::Services::IFirebaseService, engine::LifelineOwner {
        Calls* calls;
        explicit Firebase(Calls* c) : calls(c) {}
        void Initialize() override {}
        void LogSingleEvent(const std::string&) override {}
        void LogParametrisedEvent(const std::string&, const std::string&, const std::string&) override {}
        void LogMultipleParametrisedEvent(const std::string&, const EventProps&) override {}
        void SendAdImpression(const AdImpressionData&) override { calls->Send("Firebase"); }
    };
    struct ByteBrew : Project::Pelm::Scripts::Attribution::IByteBrewService, engine::LifelineOwner {
        Calls* calls;
        explicit ByteBrew(Calls* c) : calls(c) {}
        void Initialize() override {}
        void LogSingleEvent(const std::string&) override {}
        void LogParametrisedEvent(const std::string&, const std::string&, const std::string&) override {}
        void LogMultipleParametrisedEvent(const std::string&, const EventProps&) override {}
        void SendAdImpression(const AdImpressionData&) override { calls->Send("ByteBrew"); }
    };
    struct Singular : Project::Pelm::Scripts::Attribution::ISingularService, engine::LifelineOwner {
        Calls* calls;
        explicit Singular(Calls* c) : calls(c) {}
        void Initialize() override {}
        void SendAdImpression(const AdImpressionData&) override { calls->Send("Singular"); }
    };
    const std::vector<std::string> all = {"Firebase", "ByteBrew", "Singular"};
    // Each receiver fails in turn, because a failure in the first, middle or last place leaves
    // different calls still to be made.
    for (const std::string& failing : all) {
        SCOPED_TRACE(failing);
        engine::LogCapture log;
        Calls calls{{}, failing};
        Firebase firebase(&calls);
        ByteBrew byteBrew(&calls);
        Singular singular(&calls);
        // Built by hand without a container, and declared after the receivers so that it is
        // destroyed before them.
        Project::Pelm::Scripts::Attribution::IronSourceAdImpressionService forwarder(
            engine::Ref<Project::Pelm::Scripts::Analytics::Services::IFirebaseService>(&firebase, firebase.lifeline()),
            engine::Ref<Project::Pelm::Scripts::Attribution::IByteBrewService>(&byteBrew, byteBrew.lifeline()),
            engine::Ref<Project::Pelm::Scripts::Attribution::ISingularService>(&singular, singular.lifeline()));
        EXPECT_NO_THROW(forwarder.SendAdImpression(Impression("banner", 0.5)));
        std::vector<std::string> others;
        for (const auto& name : all)
            if (name != failing) others.push_back(name);
        // Order counts as well: with ByteBrew failing, the list must be Firebase, then Singular.
        EXPECT_EQ(calls.sent, others);
        EXPECT_TRUE(log.Contains("exception in " + failing + " advert revenue: " + failing + " is down"));
        // The summary line is still written after a failure, even when the failing receiver is
        // Singular, the last one.
        EXPECT_TRUE(log.Contains("Ad impression data:"));
    }
}

// The notice comes on the SDK's own thread while the game goes on sending events to the same adapters.
TEST_F(ImpressionForwarding, ImpressionsOnTheSdkThreadWhileTheGameSendsEvents) {
    // Atomic because the callback raises it on the SDK's thread while this thread reads it.
    std::atomic<int> offMainThread{0};
    auto probe = std::make_shared<engine::Lifeline>();
    const auto mainThread = std::this_thread::get_id();
    // A second listener beside the forwarder. It counts notices that arrive off the main thread,
    // which proves that the test really crosses threads.
    sdk().ImpressionDataReady.Subscribe(probe, [&](const ImpressionData&) {
        if (std::this_thread::get_id() != mainThread) ++offMainThread;
    });
    auto analytics = game.container->Resolve<Project::Pelm::Scripts::Analytics::Services::IAnalyticsService>();
    constexpr int kImpressions = 200;
    for (int i = 0; i < kImpressions; ++i) {
        // The first turn has a revenue of 0.0, which is present and therefore reported, so all 200
        // impressions count. The game's own event follows at once from the main thread to bring
        // the two threads together in the adapters.
        sdk().SimulateImpression(Impression(i % 2 ? "interstitial" : "rewarded_video", 0.01 * i));
        analytics->LogParametrisedEvent("Level", "ButtonName", std::to_string(i) + "Open");
    }
    game.world().Step();
    EXPECT_EQ(offMainThread.load(), kImpressions);
    size_t firebase = 0, singular = 0;
    for (const auto& line : Revenue()) {
        // The comparison yields a bool, which adds 1 for a line that starts with the service's
        // name and 0 otherwise.
        firebase += line.rfind("Firebase", 0) == 0;
        singular += line.rfind("Singular", 0) == 0;
    }
    EXPECT_EQ(firebase, static_cast<size_t>(kImpressions));
    EXPECT_EQ(singular, static_cast<size_t>(kImpressions));
    EXPECT_EQ(game.log.Count("Ad impression data:"), static_cast<size_t>(kImpressions));
    // Two Firebase events per turn, the impression and the game's Level event: 2 * 200 = 400.
    EXPECT_EQ(Events("Firebase").size(), static_cast<size_t>(2 * kImpressions));

    // Once CleanUp returns nothing more reaches the receivers.
    game.container->Resolve<Project::Pelm::Scripts::Attribution::IIronSourceAdImpressionService>()->CleanUp();
    engine::Journal::Clear();
    sdk().SimulateImpression(Impression("banner", 1.0));
    game.world().Step();
    EXPECT_TRUE(Revenue().empty());
    // The probe still hears the last impression, 201 in all, so the empty list above means that
    // the forwarder stopped listening and not that no notice was raised.
    EXPECT_EQ(offMainThread.load(), kImpressions + 1);
}

// A shown advert raises its own impression, with the revenue the settings give it.
TEST(AdvertRevenue, AShownInterstitialReportsItsImpression) {
    GameHarness game(Options(R"({"ironSource": {"revenue": {"interstitial": 0.02}}})"));
    auto ads = game.container->Resolve<Project::Pelm::Scripts::Ads::IAdsService>();
    // An interstitial has to be ready before the request to show one can succeed.
    StepUntil(game, [] { return Notices("ironSource", "InterstitialReady") > 0; });
    engine::Journal::Clear();
    ASSERT_TRUE(ads->TryShowInterstitial(nullptr));
    StepUntil(game, [] { return Notices("ironSource", "InterstitialOpened") > 0; });
    game.world().Step();
    auto revenue = Revenue();
    // The usual four lines of one impression; the size is asserted first because entry 1,
    // ByteBrew's advert call, is read by index.
    ASSERT_EQ(revenue.size(), 4u);
    EXPECT_EQ(revenue[1], "ByteBrew ad Interstitial ironSource interstitial DefaultInterstitial 0.02");
}

}  // namespace
