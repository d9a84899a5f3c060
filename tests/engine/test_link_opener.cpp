// The link opener: every address asked for goes to the log and the journal; only the front end's
// handler opens one, and only a real address reaches it. The device stand-in's package identifier.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Journal.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/LinkOpener.h"
#include "engine/sdk/Device.h"

using namespace engine;

namespace {

// The journal is shared by every test in the process, so the constructor empties it; otherwise the
// count of one line expected below would include links from earlier tests. The log capture is
// declared before the world, so it is built first and destroyed last.
struct Links : ::testing::Test {
    LogCapture log;
    World world;
    LinkOpener& links = LinkOpener::Of(world);
    Links() { Journal::Clear(); }
};

TEST_F(Links, WithoutAHandlerNothingOpensButTheAddressIsWritten) {
    EXPECT_FALSE(links.Open("market://details?id=com.example.game"));
    EXPECT_EQ(links.requested(), std::vector<std::string>{"market://details?id=com.example.game"});
    EXPECT_TRUE(log.Contains("market://details?id=com.example.game"));
    // ASSERT rather than EXPECT, because the next line reads the first element.
    ASSERT_EQ(Journal::Lines().size(), 1u);
    const auto line = nlohmann::json::parse(Journal::Lines()[0]);
    EXPECT_EQ(line["kind"], "link");
    EXPECT_EQ(line["url"], "market://details?id=com.example.game");
    EXPECT_EQ(line["handedOver"], false);
}

TEST_F(Links, TheHandlerGetsAddressesOnlyAndItsAnswerIsReturned) {
    std::vector<std::string> handed;
    bool answer = true;
    // The lambda holds both locals by reference, so changing answer later changes the handler's
    // reply without setting it again.
    links.SetHandler([&](const std::string& url) {
        handed.push_back(url);
        return answer;
    });
    struct Case {
        const char* url;
        bool address;
    };
    // mailto shows that the slashes are not required. The refused ones lack a scheme, start it
    // with a digit, have nothing after the colon, or contain a space or line break.
    for (const Case& c : {Case{"https://example.com/rate?x=1", true}, Case{"market://details?id=a.b", true},
                          Case{"mailto:team@example.com", true}, Case{"", false}, Case{"--help", false},
                          Case{"/etc/passwd", false}, Case{"no scheme here", false}, Case{"https://a b", false},
                          Case{"https://a\nb", false}, Case{"1http://x", false}, Case{"https:", false},
                          Case{":x", false}}) {
        SCOPED_TRACE(c.url);
        handed.clear();
        EXPECT_EQ(LinkOpener::IsAddress(c.url), c.address);
        EXPECT_EQ(links.Open(c.url), c.address);
        EXPECT_EQ(handed.size(), c.address ? 1u : 0u);
    }
    EXPECT_TRUE(log.Contains("not an address"));
    answer = false;  // the desktop could not open it
    EXPECT_FALSE(links.Open("https://example.com"));
    // An exception must not leave Open: it counts as not opened, and its text goes to the log.
    links.SetHandler([](const std::string&) -> bool { throw std::runtime_error("no browser"); });
    EXPECT_FALSE(links.Open("https://example.com"));
    EXPECT_TRUE(log.Contains("no browser"));
}

TEST(DevicePackage, TheIdentifierComesFromTheSettings) {
    LogCapture log;
    struct Case {
        const char* settings;
        const char* id;
        bool warns;
    };
    for (const Case& c : {Case{R"({"device": {"packageIdentifier": "com.example.vosk"}})", "com.example.vosk", false},
                          Case{"{}", "", false}, Case{R"({"device": {"packageIdentifier": 12}})", "", true}}) {
        SCOPED_TRACE(c.settings);
        // One capture spans the whole loop, so the log is emptied before each case.
        Log::Clear();
        World world;
        world.SetSettings(Settings::FromText(c.settings));
        EXPECT_EQ(sdk::Device::Of(world).PackageIdentifier(), c.id);
        // A missing identifier is silently empty, while one of the wrong type, 12 here, is also
        // empty but logs a warning naming the setting.
        EXPECT_EQ(log.Contains("device.packageIdentifier"), c.warns);
    }
}

}  // namespace
