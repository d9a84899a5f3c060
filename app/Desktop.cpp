#include "app/Desktop.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/LinkOpener.h"
#include "engine/sdk/AdvertOverlay.h"

#ifdef VOSK_HAVE_FRONTEND
#include "frontend/Cover.h"
#include "frontend/DesktopWindow.h"
#include "frontend/Image.h"
#include "frontend/Offscreen.h"
#include "frontend/SystemLinks.h"
#endif

namespace app {
namespace {

#ifdef VOSK_HAVE_FRONTEND
// What the advert stand-ins show, and the session's notice, for the front end to draw over the game; the
// close button closes the advert.
frontend::CoverHooks CoverOf(Session& session) {
    engine::sdk::AdvertOverlay& overlay = engine::sdk::AdvertOverlay::Of(session.world());
    frontend::CoverHooks hooks;
    hooks.state = [&overlay, &session] {
        const engine::sdk::AdvertOverlayState s = overlay.State();
        frontend::CoverState c;
        c.visible = s.showing;
        c.title = s.format == "rewarded_video" ? "Rewarded advert" : "Advert";
        c.secondsLeft = s.showing && s.secondsLeft > 0.0 ? s.secondsLeft : -1.0;
        c.closable = s.showing;
        c.banner = s.bannerVisible;
        c.bannerAtTop = s.bannerAtTop;
        c.notice = session.SaveFailure();
        return c;
    };
    hooks.close = [&overlay] { overlay.Close(); };
    return hooks;
}

// The picture the game asks for through engine::Input, with its image loaded once per change.
std::function<frontend::PointerPicture()> PointerFor(engine::World& world) {
    // Held by shared_ptr so that copies of the returned std::function share one cache and do not
    // each load the image again.
    auto cached = std::make_shared<frontend::PointerPicture>();
    return [&world, cached] {
        const engine::PointerPicture& wanted = world.input().pointerPicture();
        // The version alone decides whether the picture is rebuilt, so a change that keeps the
        // version is not picked up.
        if (wanted.version == cached->version) return *cached;
        frontend::PointerPicture p;
        p.version = wanted.version;
        p.hotX = static_cast<int>(wanted.hotSpot.x);
        p.hotY = static_cast<int>(wanted.hotSpot.y);
        using K = engine::PointerPicture::Kind;
        switch (wanted.kind) {
            case K::Arrow: p.kind = frontend::PointerPicture::Kind::Arrow; break;
            case K::Hand: p.kind = frontend::PointerPicture::Kind::Hand; break;
            case K::Crosshair: p.kind = frontend::PointerPicture::Kind::Crosshair; break;
            case K::Hidden: p.kind = frontend::PointerPicture::Kind::Hidden; break;
            case K::Image: {
                // A missing or unreadable image leaves p.kind at its default. The result is cached
                // under the new version all the same, so a failed load is not repeated each frame.
                std::optional<frontend::ImageRgba> image;
                if (wanted.image && !wanted.image->file.empty()) image = frontend::LoadImageFile(wanted.image->file);
                if (image) {
                    p.kind = frontend::PointerPicture::Kind::Image;
                    p.image = std::move(*image);
                }
                break;
            }
        }
        *cached = p;
        return p;
    };
}
#endif

}  // namespace

bool DisplayAvailable() {
    // Looks only at the X11 and Wayland variables and opens no connection, so a stale value still
    // counts as a display.
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

std::string XvfbLine(const std::string& program) {
    // A portrait window needs a taller screen than xvfb-run's default.
    return "xvfb-run -s \"-screen 0 1280x1400x24\" " + program;
}

int RunHeadless(Session& session, const Options& options) {
    // Without --seconds a headless run plays for a minute of game time.
    const bool bounded = options.seconds.has_value();
    engine::World& world = session.world();
    while (session.SceneFailure().empty() && (bounded ? !session.TimeIsUp() : world.time().time < 60.0)) {
        session.FeedInput();
        world.Step();
    }
    if (!session.SceneFailure().empty()) {
        std::fprintf(stderr, "vosk: %s\n", session.SceneFailure().c_str());
        return 2;
    }
    if (options.screenshot) {
#ifdef VOSK_HAVE_FRONTEND
        // Only the last frame is drawn: what the player would see when the run stops.
        std::string error;
        const frontend::CoverHooks cover = CoverOf(session);
        if (!frontend::SaveScreenshot(world, *options.screenshot, &error, cover.state ? cover.state() : frontend::CoverState{})) {
            std::fprintf(stderr, "vosk: %s\n", error.c_str());
            return 2;
        }
#else
        std::fprintf(stderr, "vosk: --screenshot needs the desktop front end, which this build lacks\n");
        return 2;
#endif
    }
    return 0;
}

int RunDesktop(Session& session, const Options& options) {
#ifdef VOSK_HAVE_FRONTEND
    frontend::WindowOptions wo;
    wo.screenshot = options.screenshot;
    frontend::LoopHooks hooks;
    hooks.beforeFrame = [&session] { session.FeedInput(); };
    hooks.shouldStop = [&session] { return session.ShouldStop(); };
    // In a window the player closes adverts; headless they close by themselves.
    engine::sdk::AdvertOverlay::Of(session.world()).SetInteractive(true);
    hooks.cover = CoverOf(session);
    hooks.pointer = PointerFor(session.world());
    // Only the window opens links: headless runs write them to the log and the journal.
    engine::LinkOpener::Of(session.world()).SetHandler(frontend::OpenWithSystem);
    std::string error;
    const int status = frontend::RunWindow(session.world(), wo, hooks, &error);
    if (!session.SceneFailure().empty()) {
        std::fprintf(stderr, "vosk: %s\n", session.SceneFailure().c_str());
        return 2;
    }
    if (status != 0) std::fprintf(stderr, "vosk: %s\n", error.c_str());
    return status;
#else
    (void)session;
    (void)options;
    std::fprintf(stderr, "vosk: this build has no desktop front end; run with --headless\n");
    return 2;
#endif
}

}  // namespace app
