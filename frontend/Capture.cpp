/*
 * Turns the waiting screenshot requests into PNG files, one per request, each enlarged by its own
 * factor from one shared picture.
 */
#include "frontend/Capture.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/ScreenCapture.h"
#include "frontend/Image.h"
#include "frontend/Renderer.h"

namespace frontend {

void WriteRequestedCaptures(engine::World& world, const Renderer& renderer) {
    engine::ScreenCapture& capture = engine::ScreenCapture::Of(world);
    if (!capture.HasRequests()) return;
    const ImageRgba frame = renderer.ReadPixels();
    for (const auto& request : capture.TakeRequests()) {
        std::error_code ec;
        // The error code is not looked at: a folder that cannot be made shows up as a failed write
        // below, and the remaining requests still get their turn.
        if (request.file.has_parent_path()) std::filesystem::create_directories(request.file.parent_path(), ec);
        std::string error;
        if (WritePng(Upscale(frame, request.factor), request.file, &error)) engine::Log::Info("screenshot saved: " + request.file.string());
        else engine::Log::Error("screenshot not saved: " + error);
    }
}

}  // namespace frontend
