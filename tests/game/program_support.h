#pragma once
// The vosk program run as a child process, for tests of the program end to end.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace program_support {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs a shell command and collects what it prints on stdout and stderr.
inline ProgramRun RunCommand(const std::string& command) {
    const std::string cmd = command + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return run;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) run.output.append(buf, n);
    int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// Runs `program` (vosk by default) with the arguments (each quoted), after the environment changes `env`
// (as env(1) takes them: "A=1 -u B"), and collects what it prints.
inline ProgramRun VoskWith(const std::string& env, const std::vector<std::string>& args,
                           const std::string& program = VOSK_BINARY) {
    std::string cmd = (env.empty() ? std::string() : "env " + env + " ") + "'" + program + "'";
    for (const auto& a : args) cmd += " '" + a + "'";
    return RunCommand(cmd);
}

inline ProgramRun Vosk(const std::vector<std::string>& args) { return VoskWith("", args); }

inline std::vector<nlohmann::json> Journal(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("vosk-test-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    TempDir() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

}  // namespace program_support
