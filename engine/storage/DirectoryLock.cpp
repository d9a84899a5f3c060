/*
 * Opens or creates the lock file, takes a non-blocking flock on it, and hands the descriptor to an
 * object whose destructor closes it.
 */
#include "engine/storage/DirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::unique_ptr<DirectoryLock> DirectoryLock::Acquire(const std::filesystem::path& directory, std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return nullptr;
    };
    const std::filesystem::path file = directory / kFileName;
    // Without O_CLOEXEC, a program started through exec would inherit the descriptor and could
    // keep the lock held after the game exits.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int err = errno;
        if (err == EACCES || err == EROFS || err == EPERM)
            return fail("the data directory " + directory.string() + " is not writable (" + std::strerror(err) + ")");
        return fail("cannot use the data directory " + directory.string() + ": " + file.string() + ": " + std::strerror(err));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may overwrite errno.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            return fail("another copy of the game is using the data directory " + directory.string() +
                        "; close it, or give this one its own --data-dir");
        return fail("cannot lock the data directory " + directory.string() + ": " + std::strerror(err));
    }
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<DirectoryLock>(new DirectoryLock(fd));
}

// The file stays on disk; unlinking it could let two processes lock different files under one
// name.
DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
}

}  // namespace engine
