#pragma once
// Screenshots asked for by the game. A capture is written by the front end that draws the frames: once
// a frame has been drawn it takes the requests and writes each as a PNG of the frame, `factor` times the
// screen's size. Without such a front end (a headless run draws no frames) a request is refused with a
// warning.
//
//   engine::ScreenCapture::Of(world).CaptureScreenshot(dataDir / "screenshots/shot.png", 1);

#include <filesystem>
#include <vector>

namespace engine {

class World;

class ScreenCapture {
public:
    struct Request {
        std::filesystem::path file;
        int factor = 1;
    };

    explicit ScreenCapture(World& world);
    static ScreenCapture& Of(World& world);

    // Set by a front end while it draws frames and writes the requests.
    void SetWriterPresent(bool present) { writerPresent_ = present; }
    bool writerPresent() const { return writerPresent_; }

    // The longest side a capture may have, in pixels; a larger factor is cut down to fit, with a warning.
    static constexpr int kMaxSide = 16384;

    // Asks for the next drawn frame to be saved to `file`; a factor below 1 counts as 1. False, with a
    // warning in the log, when nothing draws frames to capture.
    bool CaptureScreenshot(const std::filesystem::path& file, int factor = 1);

    // For the front end: the requests made since the last call, oldest first.
    std::vector<Request> TakeRequests();
    bool HasRequests() const { return !requests_.empty(); }

private:
    World& world_;
    std::vector<Request> requests_;
    bool writerPresent_ = false;
};

}  // namespace engine
