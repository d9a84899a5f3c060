// vosk: the game. With --headless it runs on the deterministic clock without a window.

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Session.h"
#include "app/Desktop.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::ParseCommandLine(args, &error);
    if (!options) {
        std::fprintf(stderr, "vosk: %s\n", error.c_str());
        return 2;
    }
    // Help is answered before the display check, so it works on a machine without a screen.
    if (options->help) {
        std::fputs(app::HelpText().c_str(), stdout);
        return 0;
    }
    // Checked before the session opens, so stopping here creates no data directory and takes no
    // lock on it.
    if (!options->headless && !app::DisplayAvailable()) {
        std::fprintf(stderr, "vosk: no display found; run with --headless, or under Xvfb: %s\n", app::XvfbLine(argv[0]).c_str());
        return 2;
    }
    app::Session session;
    // Start uses the world and container that Open creates, so the || must keep it from running
    // after Open fails.
    if (!session.Open(*options, &error) || !session.Start(&error)) {
        std::fprintf(stderr, "vosk: %s\n", error.c_str());
        return 2;
    }
    return options->headless ? app::RunHeadless(session, *options) : app::RunDesktop(session, *options);
}
