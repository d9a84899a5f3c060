// Consent before any advert: the request, its outcomes with the adverts they allow, and the
// privacy-options form.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/sdk/AdvertOverlay.h"
#include "engine/sdk/IronSource.h"
#include "engine/ui/Button.h"
#include "game/Project/Pelm/Scripts/Ads/AdsService.h"
#include "game/Project/Pelm/Scripts/Ads/IConsentService.h"
#include "game/Project/Pelm/Scripts/UI/ConsentButton.h"
#include "test_boot_support.h"

using namespace boot_support;
using Project::Pelm::Scripts::Ads::AdsService;

namespace {

// Each case boots its own game, so journal counts start afresh. A form that is shown without error
// still allows no adverts when canRequestAds is false: the third case logs the update but never
// the initialized line.
TEST(Consent, TheOutcomesAndTheAdvertsTheyAllow) {
    struct Case {
        const char* settings;
        bool adverts;
        std::vector<std::string> logs;  // in order
        const char* errorLine;          // an error-level line, or null
    };
    const std::vector<Case> cases = {
        {R"({})", true, {"OnConsentInfoUpdated", "TriggerConsentInitialized"}, nullptr},
        {R"({"consent": {"status": "Required"}})", true, {"OnConsentInfoUpdated", "TriggerConsentInitialized"}, nullptr},
        {R"({"consent": {"status": "Required", "canRequestAds": false}})", false, {"OnConsentInfoUpdated"}, nullptr},
        {R"({"consent": {"updateFails": true}})", false, {"OnConsentInfoUpdated", "Consent error"},
         "the consent information could not be updated"},
        {R"({"consent": {"status": "Required", "formFails": true}})", false, {"OnConsentInfoUpdated", "Form error"},
         "the consent form could not be shown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        GameHarness game(Options(c.settings));
        // Two seconds must cover the consent answer, the form and then the 0.2 s rewarded load, or
        // the allowed cases would find no rewarded advert ready.
        game.world().RunFor(2.0);
        std::vector<std::string> seen;
        // Whole lines are compared and kept in log order, so a message logged twice or out of turn
        // fails the case too.
        for (const auto& line : game.log.Lines())
            for (const char* text : {"OnConsentInfoUpdated", "TriggerConsentInitialized", "Consent error", "Form error"})
                if (line.text == text) seen.push_back(text);
        EXPECT_EQ(seen, c.logs);
        bool errorLogged = false;
        // The null test comes first in the chain, so a case without an error line never compares
        // text with a null pointer.
        for (const auto& line : game.log.Lines())
            errorLogged |= c.errorLine && line.level == engine::LogLevel::Error && line.text == c.errorLine;
        EXPECT_EQ(errorLogged, c.errorLine != nullptr);
        const std::string settings = c.settings;
        // The expected counts are read from the case's own JSON text. With updateFails the form is
        // never requested, giving 0 and 0; with Required and formFails it is requested and shown,
        // giving 1 and 1. A new case must keep to these words.
        EXPECT_EQ(Calls("consent", "LoadAndShowConsentFormIfRequired"), settings.find("updateFails") == std::string::npos ? 1u : 0u);
        EXPECT_EQ(Notices("consent", "FormShown"), settings.find("Required") == std::string::npos ? 0u : 1u);

        // The advert start-up follows the promise; without it every advert is answered at once.
        EXPECT_EQ(Calls("ironSource", "Init"), c.adverts ? 1u : 0u);
        auto ads = game.container->Resolve<Project::Pelm::Scripts::Ads::IAdsService>();
        int called = 0;
        EXPECT_EQ(ads->IsRewardedAvailable(), c.adverts);
        // True means the advert was taken on and the callback is still pending, so the count stays
        // 0. False means the callback has already run within the call, so the count is 1.
        EXPECT_EQ(ads->TryShowInterstitial([&] { ++called; }), c.adverts);
        EXPECT_EQ(called, c.adverts ? 0 : 1);
        if (!c.adverts) {
            ads->ShowRewarded([&](bool) { ++called; });
            // The count is still the 1 left by the interstitial. This differs from adverts
            // withdrawn later in a run, where a rewarded request is answered with false.
            EXPECT_EQ(called, 1) << "before the service starts a rewarded request gets no answer";
        }
        EXPECT_EQ(engine::sdk::IronSource::Of(game.world()).ImpressionDataReady.Count(), c.adverts ? 1u : 0u)
            << "the revenue forwarder listens only after consent";
    }
}

TEST(Consent, TheRequestCarriesTheDebugSettingsAndOnlyWellFormedTestDevices) {
    // A merge patch replaces arrays whole, so these four ids stand in place of the three defaults.
    // The second is lower-case and the third too short, which leaves two devices in the request.
    GameHarness game(Options(R"({"consent": {"testDeviceIds": ["8C1A0F3E5B7D9C2A4E6F8A0B1C3D5E7F",
        "8c1a0f3e5b7d9c2a4e6f8a0b1c3d5e7f", "ABC", "ABCDEF0123456789ABCDEF0123456789"]}})"));
    auto journal = Journal();
    bool found = false;
    // The fallback passed to each value call differs from the expected result, so a missing field
    // fails, and the found flag catches a journal with no Update at all.
    for (const auto& j : journal) {
        if (!IsSdk(j, "consent", "call", "Update")) continue;
        found = true;
        EXPECT_EQ(j.value("debugGeography", ""), "EEA");
        EXPECT_EQ(j.value("testDevices", 0), 2);
        EXPECT_EQ(j.value("tagForUnderAgeOfConsent", true), false);
    }
    EXPECT_TRUE(found);
    // The log names a rejected id by its position counted from 1, never by its text.
    EXPECT_TRUE(game.log.Contains("consent test-device id 2 of setting \"consent.testDeviceIds\" is not 32 upper-case"));
    EXPECT_TRUE(game.log.Contains("consent test-device id 3 of setting"));
    EXPECT_FALSE(game.log.Contains("8c1a0f3e")) << "no id is written out";
}

// After the privacy-options form, adverts that may no longer be requested stop for the run.
TEST(Consent, ThePrivacyOptionsFormCanWithdrawTheAdverts) {
    GameHarness game(Options(R"({"consent": {"canRequestAdsAfterPrivacyOptions": false}})"));
    auto* ads = game.world().FindObjectOfType<AdsService>();
    // Availability has to turn true before the subscription below, so that the only change it
    // records is the withdrawal.
    StepUntil(game, [&] { return ads->IsRewardedAvailable(); });
    game.OpenLevel(1);  // shows the banner
    ASSERT_TRUE(engine::sdk::AdvertOverlay::Of(game.world()).State().bannerVisible);
    std::vector<bool> availability;
    engine::Subscription s(ads->RewardedAvailabilityChanged(), [&](bool a) { availability.push_back(a); });

    // The player opens the form from a consent button.
    auto& object = game.world().CreateObject("Privacy");
    auto& button = object.AddComponent<engine::Button>();
    auto& consentButton = object.AddComponent<Project::Pelm::Scripts::UI::ConsentButton>();
    // The service is handed over before the first frame, so the component already has it when the
    // world steps and the button is pressed.
    consentButton.Construct(game.container->Resolve<Project::Pelm::Scripts::Ads::IConsentService>());
    game.world().Step();
    ASSERT_TRUE(button.Press());
    EXPECT_TRUE(game.log.Contains("Showing privacy options form."));
    StepUntil(game, [] { return Notices("consent", "PrivacyOptionsFormDismissed") > 0; });

    EXPECT_TRUE(ads->AreAdvertsWithdrawn());
    EXPECT_FALSE(engine::sdk::AdvertOverlay::Of(game.world()).State().bannerVisible);
    // Exactly one false is expected: listeners hear of the withdrawal once, with no repeat.
    EXPECT_EQ(availability, (std::vector<bool>{false}));
    EXPECT_FALSE(ads->IsRewardedAvailable());
    int answers = 0;
    // Starting from true tells a real false answer apart from a callback that never ran. No frame
    // is stepped, so the answer must come within the call.
    bool rewarded = true;
    ads->ShowRewarded([&](bool r) {
        rewarded = r;
        ++answers;
    });
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(rewarded);
    // The refused interstitial still runs its callback, taking the count from 1 to 2, so a caller
    // waiting on it can go on.
    EXPECT_FALSE(ads->TryShowInterstitial([&] { ++answers; }));
    EXPECT_EQ(answers, 2);
    // Asking for the banner again must not undo the withdrawal, even after a second of frames.
    ads->ShowBanner();
    game.world().RunFor(1.0);
    EXPECT_FALSE(engine::sdk::AdvertOverlay::Of(game.world()).State().bannerVisible);
    EXPECT_EQ(Calls("ironSource", "ShowRewardedVideo") + Calls("ironSource", "ShowInterstitial"), 0u);
}

TEST(Consent, APrivacyOptionsFormErrorIsOnlyLogged) {
    GameHarness other(Options(R"({"consent": {"privacyOptionsFails": true}})"));
    auto* otherAds = other.world().FindObjectOfType<AdsService>();
    // Rewarded availability shows that consent was given and the adverts started, so the last
    // check tests a withdrawal that could have happened.
    StepUntil(other, [&] { return otherAds->IsRewardedAvailable(); });
    // The form is opened straight through the service, as the button's path is covered by the test
    // above.
    other.container->Resolve<Project::Pelm::Scripts::Ads::IConsentService>()->ShowPrivacyOptionsForm();
    other.world().RunFor(1.0);
    EXPECT_TRUE(other.log.Contains("Error showing privacy options form with error: the privacy options form could not be shown"));
    EXPECT_FALSE(otherAds->AreAdvertsWithdrawn());
}

}  // namespace
