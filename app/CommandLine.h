#pragma once
// The vosk command line.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    bool verbose = false;
    std::optional<double> seconds;  // stop after this much game time
    std::filesystem::path dataDir;  // empty: the default
    std::optional<std::filesystem::path> settings;
    std::optional<std::filesystem::path> journal;
    std::optional<std::filesystem::path> input;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> assets;
    std::optional<std::uint64_t> seed;
    int width = 720;
    int height = 1280;
};

// Parses argv; on a bad flag returns nullopt and a one-line message in *error.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string* error);
std::string HelpText();
// $XDG_DATA_HOME/vosk, else ~/.local/share/vosk.
std::filesystem::path DefaultDataDir();

}  // namespace app
