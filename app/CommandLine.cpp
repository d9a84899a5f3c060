/*
 * Turns the argument list into an Options value, or into one line of error text. A single
 * left-to-right pass matches each flag, takes the following argument where the flag needs a value,
 * and stops at the first bad one. Defaults come from the initialisers in Options, apart from the
 * data directory, which is worked out from the environment after the loop so that an explicit
 * --data-dir wins. Paths are stored as given, without a look at the file system.
 */
#include "app/CommandLine.h"

#include <cstdlib>

#include "app/Parse.h"

namespace app {

std::string HelpText() {
    // The defaults quoted here are plain text: 720x1280 repeats the width and height in Options,
    // and the data path repeats DefaultDataDir, so a change there must be made here too.
    return "usage: vosk [options]\n"
           "  --headless            run without a window, on the deterministic clock\n"
           "  --seconds N           stop after N seconds of game time\n"
           "  --data-dir DIR        where saved data lives (default $XDG_DATA_HOME/vosk or ~/.local/share/vosk)\n"
           "  --settings FILE       the settings file (keys, identifiers, developer flags, service behaviour)\n"
           "  --journal FILE        write every scene load, analytics event, service call, sound, vibration\n"
           "                        and link asked for as JSON lines, with their game time and frame\n"
           "  --input FILE          play a script of taps and keys (lines: \"<seconds> tap <x> <y>\",\n"
           "                        \"<seconds> tap-object <name>\", \"<seconds> key <K>\",\n"
           "                        \"<seconds> drag <x> <y> <to-x> <to-y> [<seconds long>]\"; # comments)\n"
           "  --screenshot FILE     save the last frame as a PNG\n"
           "  --size WxH            window or frame size in pixels (default 720x1280)\n"
           "  --seed N              make every random draw repeatable\n"
           "  --assets DIR          the asset folder (default: the one built in)\n"
           "  --verbose             echo the diagnostic log to stderr\n"
           "  --help                this text\n";
}

std::filesystem::path DefaultDataDir() {
    // A variable that is set but empty counts as unset; otherwise the result would be the relative
    // path "vosk".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "vosk";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "vosk";
    // With neither variable usable, data goes in a folder relative to the working directory.
    return std::filesystem::path(".vosk");
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string* error) {
    Options o;
    auto fail = [&](const std::string& message) -> std::optional<Options> {
        if (error) *error = message;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            // Leaves i alone when the value is missing or empty; otherwise i steps onto the value,
            // so the loop does not read it again as a flag.
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--seconds") {
            double s = 0;
            if (!value(v) || !ParseDouble(v, s) || s < 0) return fail("--seconds needs a number of seconds, 0 or more");
            o.seconds = s;
        } else if (a == "--data-dir") {
            if (!value(v)) return fail("--data-dir needs a directory");
            o.dataDir = v;
        } else if (a == "--settings") {
            if (!value(v)) return fail("--settings needs a file");
            o.settings = v;
        } else if (a == "--journal") {
            if (!value(v)) return fail("--journal needs a file");
            o.journal = v;
        } else if (a == "--input") {
            if (!value(v)) return fail("--input needs a file");
            o.input = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return fail("--screenshot needs a file");
            o.screenshot = v;
        } else if (a == "--assets") {
            if (!value(v)) return fail("--assets needs a directory");
            o.assets = v;
        } else if (a == "--seed") {
            std::uint64_t seed = 0;
            // The target is unsigned, so "-1" is refused, as is a number that does not fit in 64
            // bits.
            if (!value(v) || !ParseInteger(v, seed)) return fail("--seed needs a whole number");
            o.seed = seed;
        } else if (a == "--size") {
            auto x = value(v) ? v.find('x') : std::string::npos;
            int w = 0, h = 0;
            // "720x1280" splits at index 3 into "720" and "1280". A second x, as in "720x1280x2",
            // stays in the right half, which then fails to parse.
            if (x == std::string::npos || !ParseInteger(v.substr(0, x), w) || !ParseInteger(v.substr(x + 1), h) || w < 64 ||
                h < 64 || w > 8192 || h > 8192)
                return fail("--size needs WIDTHxHEIGHT, each from 64 to 8192");
            o.width = w;
            o.height = h;
        } else {
            return fail("unknown option \"" + a + "\" (see --help)");
        }
    }
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    return o;
}

}  // namespace app
