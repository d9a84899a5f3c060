// Screenshots the game asks for: kept for the front end that draws frames, refused with a warning when
// nothing draws them, and cut down to a size a capture can have.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ScreenCapture.h"

using namespace engine;

namespace {

TEST(ScreenCapture, WithoutAFrontEndARequestIsRefusedAndLogged) {
    LogCapture log;
    World world;
    ScreenCapture& capture = ScreenCapture::Of(world);
    EXPECT_FALSE(capture.CaptureScreenshot("/tmp/shot.png"));
    EXPECT_FALSE(capture.HasRequests());
    EXPECT_TRUE(Log::Contains("cannot capture the screen")) << "no warning";
    EXPECT_TRUE(Log::Contains("shot.png"));
}

TEST(ScreenCapture, RequestsWaitForTheFrontEndInOrderWithTheirFactor) {
    LogCapture log;
    World world;  // 720 x 1280
    ScreenCapture& capture = ScreenCapture::Of(world);
    capture.SetWriterPresent(true);
    EXPECT_TRUE(capture.CaptureScreenshot("a.png"));
    EXPECT_TRUE(capture.CaptureScreenshot("b.png", 3));
    EXPECT_TRUE(capture.CaptureScreenshot("c.png", 0));    // below 1 counts as 1
    EXPECT_TRUE(capture.CaptureScreenshot("d.png", 100));  // 128000 pixels high: cut down
    EXPECT_TRUE(Log::Contains("cannot be made"));
    auto requests = capture.TakeRequests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].file, "a.png");
    EXPECT_EQ(requests[0].factor, 1);
    EXPECT_EQ(requests[1].factor, 3);
    EXPECT_EQ(requests[2].factor, 1);
    EXPECT_EQ(requests[3].factor, ScreenCapture::kMaxSide / 1280);
    EXPECT_FALSE(capture.HasRequests());
    EXPECT_TRUE(capture.TakeRequests().empty());
}

}  // namespace
