// The notification permission and the push start: OneSignal starts whatever the player answers.
#include <gtest/gtest.h>

#include "engine/sdk/Push.h"
#include "game/Project/Pelm/Scripts/MobileNotifications/OneSignalService.h"
#include "test_boot_support.h"

using namespace boot_support;
using Project::Pelm::Scripts::MobileNotifications::OneSignalService;

namespace {

// Where each call of the start-up stands in the journal.
size_t Position(const std::vector<json>& journal, const std::string& sdk, const std::string& call) {
    for (size_t i = 0; i < journal.size(); ++i)
        if (IsSdk(journal[i], sdk, "call", call)) return i;
    // A call that isn't found gets the journal's size, one past the last index, so it compares as
    // later than every call that was found.
    return journal.size();
}

TEST(Push, GrantedRefusedAndPendingAllStartOneSignalAtOnce) {
    struct Case {
        const char* settings;
        bool dialog;
    };
    // Only a permission that is already granted spares the player the dialog; the other two cases
    // differ in whether an answer ever comes.
    for (Case c : {Case{R"({"notifications": {"granted": true}})", false},
                   Case{R"({"notifications": {"answer": "refused"}})", true},
                   Case{R"({"notifications": {"answer": "pending"}})", true}}) {
        SCOPED_TRACE(c.settings);
        GameHarness game(Options(c.settings));
        auto journal = Journal();  // the boot only: no frame has run
        size_t push = Position(journal, "byteBrew", "StartPushNotifications");
        size_t asked = Position(journal, "permission", "HasUserAuthorizedPermission");
        size_t oneSignal = Position(journal, "oneSignal", "Initialize");
        // Together the three comparisons also prove that each call was made: without Initialize,
        // oneSignal equals journal.size() and the third fails; without the permission check, asked
        // equals it and the second fails.
        EXPECT_LT(push, asked) << "ByteBrew's push starts before the permission is asked for";
        EXPECT_LT(asked, oneSignal);
        EXPECT_LT(oneSignal, journal.size()) << "OneSignal starts before the player has answered";
        EXPECT_EQ(Calls("permission", "RequestUserPermission"), c.dialog ? 1u : 0u);
        EXPECT_TRUE(engine::sdk::OneSignalSdk::Of(game.world()).IsInitialized());

        game.world().RunFor(2.0);
        // Only the refused case reports an answer: with the permission granted nothing was asked,
        // and the pending dialog is still up after the two seconds.
        EXPECT_EQ(Notices("permission", "Answered"), std::string(c.settings).find("refused") != std::string::npos ? 1u : 0u);
        EXPECT_EQ(engine::sdk::NotificationPermission::Of(game.world()).DialogShowing(),
                  std::string(c.settings).find("pending") != std::string::npos);
        // Still one after those frames, so a late refusal does not start OneSignal a second time.
        EXPECT_EQ(Calls("oneSignal", "Initialize"), 1u);
    }
}

TEST(Push, AMissingOrMalformedPushIdIsSkippedWithAWarningThatShowsNoValue) {
    EXPECT_TRUE(OneSignalService::IsGuid("6f1e2d3c-4b5a-4789-9a0b-1c2d3e4f5a6b"));
    // In order: empty, one digit short (35 characters), one too many (37), the right 36 characters
    // with a dash out of place, and a last digit that isn't hexadecimal.
    for (const char* bad : {"", "6f1e2d3c-4b5a-4789-9a0b-1c2d3e4f5a6", "6f1e2d3c-4b5a-4789-9a0b-1c2d3e4f5a6bb",
                            "6f1e2d3c4b5a-4789-9a0b-1c2d3e4f5a6b-", "6f1e2d3c-4b5a-4789-9a0b-1c2d3e4f5a6g"})
        EXPECT_FALSE(OneSignalService::IsGuid(bad)) << bad;

    for (const char* id : {"not-a-guid-7777", ""}) {
        SCOPED_TRACE(id);
        // The id is pasted into the JSON unescaped, so a new case must not contain quotes or
        // backslashes.
        GameHarness game(Options(std::string(R"({"oneSignal": {"appId": ")") + id + "\"}}"));
        EXPECT_EQ(Calls("oneSignal", "Initialize"), 0u);
        EXPECT_TRUE(game.log.Contains("OneSignal is not started: the push application id (setting \"oneSignal.appId\") is"));
        // The empty id is left out because an empty text is found in any string.
        if (*id) {
            EXPECT_FALSE(game.log.Contains(id));
        }
    }
}

}  // namespace
