#pragma once
// An exclusive hold on a directory for as long as the object lives: a lock file in it, locked with
// flock(2). The system drops the lock when the process ends in any way (a crash or a kill included), so
// a stale file never blocks the next start. Two copies of the game on one data directory would both
// write the same saved values and caches; the second one is refused instead.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class DirectoryLock {
public:
    static constexpr const char* kFileName = "vosk.lock";

    // Null with a one-line message when another process holds the directory or it cannot be written.
    static std::unique_ptr<DirectoryLock> Acquire(const std::filesystem::path& directory, std::string* error);

    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

private:
    explicit DirectoryLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine
