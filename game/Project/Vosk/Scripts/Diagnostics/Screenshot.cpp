/*
 * Polls the key in Update and hands the capture a path built from the data directory, the prefix
 * and a new name, while the check in Describe restricts the prefix.
 */
#include "game/Project/Vosk/Scripts/Diagnostics/Screenshot.h"

#include <filesystem>

#include "engine/core/Guid.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Registry.h"
#include "engine/sdk/Device.h"

void Screenshot::Describe(engine::TypeBuilder<Screenshot>& t) {
    t.Field("path", &Screenshot::path).Field("size", &Screenshot::size).Validate([](Screenshot& s, std::string& why) {
        // The files stay inside the data directory.
        const std::filesystem::path prefix(s.path);
        if (prefix.is_absolute()) {
            why = "path: must be relative to the data directory";
            return false;
        }
        // Compares whole path components, so "a/../b" is refused while "shots..old/" passes.
        for (const auto& part : prefix)
            if (part == "..") {
                why = "path: must not leave the data directory";
                return false;
            }
        return true;
    });
}

void Screenshot::Update() {
    if (!world().input().GetKeyDown(engine::Key::K)) return;
    if (!engine::sdk::Device::Of(world()).IsDevelopmentEnvironment()) return;
    // Named before the directory check so that the warning can name the file.
    fileName = "screenshot " + engine::NewGuid() + ".png";
    if (world().dataDirectory().empty()) {
        engine::Log::Warning("no data directory: " + fileName + " is not saved");
        return;
    }
    // The prefix is joined as plain text: "shots/" gives a folder, "shots" gives "shotsscreenshot
    // <GUID>.png".
    engine::ScreenCapture::Of(world()).CaptureScreenshot(world().dataDirectory() / (path + fileName), size);
}

ENGINE_REGISTER_COMPONENT(Screenshot);
