// The data directory's lock: one holder at a time, released with its holder, even by a kill.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/storage/DirectoryLock.h"

namespace fs = std::filesystem;
using engine::DirectoryLock;

TEST(DirectoryLock, OneHolderAtATimeAndFreeAgainAfterIt) {
    const fs::path dir = fs::temp_directory_path() / ("vosk-lock-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string error;
    {
        auto first = DirectoryLock::Acquire(dir, &error);
        ASSERT_TRUE(first) << error;
        EXPECT_EQ(DirectoryLock::Acquire(dir, &error), nullptr);
        EXPECT_NE(error.find("another copy of the game is using the data directory " + dir.string()), std::string::npos)
            << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    EXPECT_TRUE(DirectoryLock::Acquire(dir, &error)) << "released with its holder: " << error;

    // A holder that is killed leaves its lock file behind, but not its lock.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        auto held = DirectoryLock::Acquire(dir, nullptr);
        char c = held ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    EXPECT_EQ(DirectoryLock::Acquire(dir, &error), nullptr);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(fs::exists(dir / DirectoryLock::kFileName));
    EXPECT_TRUE(DirectoryLock::Acquire(dir, &error)) << error;
    fs::remove_all(dir);
}
