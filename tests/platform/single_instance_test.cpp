// The single-instance guard with real locks and a real local socket in a session folder
// of the test's own.
#include "platform/single_instance.h"
#include "tests/platform/harness_support.h"
#include "tests/platform/platform_test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
    }
    ScratchDir dir;
};

TEST_F(SingleInstance, SecondCopyIsRefusedAndRaisesTheFirst)
{
    int raised = 0;
    CSingleInstanceGuard first("OrvelleAppMutex");
    ASSERT_EQ(first.TryLock([&] { ++raised; }), 1);
    EXPECT_EQ(first.LockPath(), dir.File("OrvelleAppMutex.lock"));
    EXPECT_EQ(first.SocketPath(), dir.File("OrvelleAppMutex.sock"));

    CSingleInstanceGuard second("OrvelleAppMutex");
    EXPECT_EQ(second.TryLock(nullptr), 0);
    EXPECT_TRUE(second.ActivateFirstCopy());
    EXPECT_TRUE(PumpQtUntil([&] { return raised == 1; }));
    EXPECT_TRUE(second.ActivateFirstCopy());
    EXPECT_TRUE(PumpQtUntil([&] { return raised == 2; }));

    // Once the first copy ends, the next start is the first copy.
    first.Release();
    EXPECT_FALSE(second.ActivateFirstCopy());
    EXPECT_EQ(second.TryLock(nullptr), 1);
}

TEST_F(SingleInstance, CopyThatWasKilledLeavesNothingThatBlocks)
{
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child only takes the lock and waits to be killed.
        CSingleInstanceGuard guard("OrvelleAppMutex");
        const char ok = guard.TryLock(nullptr) == 1 ? '1' : '0';
        (void)!write(ready[1], &ok, 1);
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, '1');
    CSingleInstanceGuard later("OrvelleAppMutex");
    EXPECT_EQ(later.TryLock(nullptr), 0) << "the live copy holds it";
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(later.TryLock(nullptr), 1) << "the killed copy's lock file and socket are still there";
}

TEST_F(SingleInstance, OtherNamesAndOtherSessionsDoNotMeet)
{
    CSingleInstanceGuard a("OrvelleAppMutex");
    CSingleInstanceGuard b("SomeOtherProgram");
    EXPECT_EQ(a.TryLock(nullptr), 1);
    EXPECT_EQ(b.TryLock(nullptr), 1);
    ScratchDir other;
    setenv("XDG_RUNTIME_DIR", other.Path().c_str(), 1);
    CSingleInstanceGuard c("OrvelleAppMutex");
    EXPECT_EQ(c.TryLock(nullptr), 1);
    // A session folder that cannot be written says nothing about other copies.
    setenv("XDG_RUNTIME_DIR", "/proc", 1);
    CSingleInstanceGuard d("OrvelleAppMutex");
    EXPECT_EQ(d.TryLock(nullptr), -1);
}

}  // namespace
