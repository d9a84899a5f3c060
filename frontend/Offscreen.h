#pragma once
// The renderer without a window: an EGL surfaceless context (no X server needed), or a hidden SDL window
// when EGL gives nothing and a display is there (Xvfb). Headless screenshots and the rendering tests
// draw through it.

#include <filesystem>
#include <memory>
#include <string>

#include "frontend/Cover.h"
#include "frontend/Image.h"
#include "frontend/Renderer.h"

namespace engine {
class World;
}

namespace frontend {

class OffscreenRenderer {
public:
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    static std::unique_ptr<OffscreenRenderer> Create(const std::filesystem::path& assetRoot, std::string* error);

    // Draws the world as it stands (its screen size) and reads the frame back.
    ImageRgba Render(engine::World& world, const CoverState& cover = {});
    // Draws without reading back (timing).
    void Draw(engine::World& world, const CoverState& cover = {});
    // Waits until the GPU has drawn everything (timing).
    void Finish();
    // Makes its context current again, after another (a window's) was.
    bool MakeCurrent();
    Renderer& renderer() { return *renderer_; }
    // "surfaceless", "device" or "window".
    const std::string& platform() const { return platform_; }

private:
    OffscreenRenderer() = default;
    struct Context;
    std::unique_ptr<Context> context_;
    std::unique_ptr<Renderer> renderer_;
    std::string platform_;
};

// Renders the world's current state and writes it as a PNG; false with a message when it cannot.
bool SaveScreenshot(engine::World& world, const std::filesystem::path& file, std::string* error, const CoverState& cover = {});

}  // namespace frontend
