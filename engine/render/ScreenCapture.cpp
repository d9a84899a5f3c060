/*
 * Queues screenshot requests until the code that draws frames collects them; nothing is queued
 * while no writer is present.
 */
#include "engine/render/ScreenCapture.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

ScreenCapture::ScreenCapture(World& world) : world_(world) {}

ScreenCapture& ScreenCapture::Of(World& world) { return world.platform<ScreenCapture>(); }

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& file, int factor) {
    if (!writerPresent_) {
        Log::Warning("cannot capture the screen: nothing draws frames in this run (headless); " + file.filename().string() +
                     " is not written");
        return false;
    }
    if (factor < 1) factor = 1;
    const int side = std::max(1, std::max(world_.screenWidth(), world_.screenHeight()));
    // Dividing avoids overflow in factor * side. For a 1920x1080 screen, 16384 / 1920 gives 8, so
    // a factor of 10 becomes 8.
    if (factor > kMaxSide / side) {
        factor = std::max(1, kMaxSide / side);
        Log::Warning("a screenshot that large cannot be made: taken at " + std::to_string(factor) + " times the screen");
    }
    requests_.push_back(Request{file, factor});
    return true;
}

std::vector<ScreenCapture::Request> ScreenCapture::TakeRequests() {
    std::vector<Request> out;
    // Swapping empties the queue, so a request is handed out once.
    out.swap(requests_);
    return out;
}

}  // namespace engine
