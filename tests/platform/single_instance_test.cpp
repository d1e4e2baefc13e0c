// The single-instance guard with real locks and a real local socket in a session folder
// of the test's own.
#include "platform/single_instance.h"
#include "tests/platform/harness_support.h"
#include "tests/platform/platform_test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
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
    // Runs the loop until the condition holds or a second has passed.
    static bool PumpUntil(const std::function<bool()>& done)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
    ScratchDir dir;
};

TEST_F(SingleInstance, SecondCopyIsRefusedAndRaisesTheFirst)
{
    int raised = 0;
    CSingleInstanceGuard first("OrvelleAppMutex");
    ASSERT_TRUE(first.TryLock([&] { ++raised; }));
    EXPECT_EQ(first.LockPath(), dir.File("OrvelleAppMutex.lock"));
    EXPECT_EQ(first.SocketPath(), dir.File("OrvelleAppMutex.sock"));

    CSingleInstanceGuard second("OrvelleAppMutex");
    EXPECT_FALSE(second.TryLock(nullptr));
    EXPECT_TRUE(second.ActivateFirstCopy());
    EXPECT_TRUE(PumpUntil([&] { return raised == 1; }));
    EXPECT_TRUE(second.ActivateFirstCopy());
    EXPECT_TRUE(PumpUntil([&] { return raised == 2; }));

    // Once the first copy ends, the next start is the first copy.
    first.Release();
    EXPECT_FALSE(second.ActivateFirstCopy());
    EXPECT_TRUE(second.TryLock(nullptr));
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
        const char ok = guard.TryLock(nullptr) ? '1' : '0';
        (void)!write(ready[1], &ok, 1);
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, '1');
    CSingleInstanceGuard later("OrvelleAppMutex");
    EXPECT_FALSE(later.TryLock(nullptr)) << "the live copy holds it";
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(later.TryLock(nullptr)) << "the killed copy's lock file and socket are still there";
}

TEST_F(SingleInstance, OtherNamesAndOtherSessionsDoNotMeet)
{
    CSingleInstanceGuard a("OrvelleAppMutex");
    CSingleInstanceGuard b("SomeOtherProgram");
    EXPECT_TRUE(a.TryLock(nullptr));
    EXPECT_TRUE(b.TryLock(nullptr));
    ScratchDir other;
    setenv("XDG_RUNTIME_DIR", other.Path().c_str(), 1);
    CSingleInstanceGuard c("OrvelleAppMutex");
    EXPECT_TRUE(c.TryLock(nullptr));
}

}  // namespace
