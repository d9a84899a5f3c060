#include "app/Desktop.h"

#include <cstdio>
#include <cstdlib>

namespace app {

bool DisplayAvailable() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

int RunHeadless(Session& session, const Options& options) {
    // Without --seconds a headless run plays for a minute of game time.
    const bool bounded = options.seconds.has_value();
    engine::World& world = session.world();
    while (bounded ? !session.TimeIsUp() : world.time().time < 60.0) {
        session.FeedInput();
        world.Step();
    }
    if (options.screenshot) {
        std::fprintf(stderr, "vosk: --screenshot needs the desktop front end, which this build lacks\n");
        return 2;
    }
    return 0;
}

int RunDesktop(Session&, const Options&) {
    std::fprintf(stderr, "vosk: this build has no desktop front end; run with --headless\n");
    return 2;
}

}  // namespace app
