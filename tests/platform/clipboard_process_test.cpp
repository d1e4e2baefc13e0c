// Copy in one process, paste in another, through a real X server (Xvfb): the private block
// arrives byte for byte. The test runs this executable twice more, as the copying and the
// pasting program (ETCH_CLIP_ROLE).
#include "platform/clipboard.h"
#include "platform/qt_clipboard.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Three runs of all 256 byte values, 768 bytes in all. Zeros and line ends are among them, so text
// conversion or stopping at a zero would show. Each process builds the block for itself and needs
// nothing passed to it.
std::vector<unsigned char> Payload()
{
    std::vector<unsigned char> bytes;
    for (int round = 0; round < 3; ++round)
        for (int i = 0; i < 256; ++i)
            bytes.push_back((unsigned char)i);
    return bytes;
}

// The child's part; returns its exit code.
int RunRole(const std::string& role, int readyFd)
{
    // QGuiApplication keeps references to argc and argv, so they must outlive it.
    static int argc = 1;
    static char name[] = "clipboard_role";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    CQtClipboardStore store;
    AfxSetClipboardStore(&store);
    const UINT format = RegisterClipboardFormat("DVMCLIP");
    if (role == "copy") {
        if (!OpenClipboard(nullptr) || !EmptyClipboard() || !SetClipboardData(format, Payload()))
            return 2;
        CloseClipboard();
        // The byte is sent only once the data is on the clipboard; the parent starts the pasting
        // process after reading it.
        if (write(readyFd, "r", 1) != 1)
            return 3;
        // Under X the data stays with the owning process and is handed over on request, so the
        // event loop must keep running.
        return app.exec();  // owns the selection until it is killed
    }
    std::vector<unsigned char> got;
    if (!IsClipboardFormatAvailable(format) || !OpenClipboard(nullptr) || !GetClipboardData(format, got))
        return 4;
    CloseClipboard();
    return got == Payload() ? 0 : 5;
}

// A child process: this test executable running one role.
pid_t Spawn(const std::string& role, const std::string& display, int readyFd)
{
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("ETCH_CLIP_ROLE", role.c_str(), 1);
        // Pipe descriptors stay open across execl under the same number, so the number is all the
        // new program needs.
        setenv("ETCH_CLIP_READY_FD", std::to_string(readyFd).c_str(), 1);
        execl("/proc/self/exe", "clipboard_role", "--gtest_filter=ClipboardProcesses.Role", nullptr);
        // Reached only when execl fails; _exit avoids running the parent's exit handlers in the
        // child.
        _exit(127);
    }
    return pid;
}

// Reads one line from fd (the display number Xvfb chose); empty on failure.
std::string ReadLine(int fd)
{
    std::string line;
    char c;
    while (read(fd, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

TEST(ClipboardProcesses, Role)
{
    const char* role = std::getenv("ETCH_CLIP_ROLE");
    if (!role)
        GTEST_SKIP() << "run by BlockCrossesBetweenProcesses";
    const char* fd = std::getenv("ETCH_CLIP_READY_FD");
    // _exit does not flush stdio, so output is flushed first. Leaving this way makes the role's
    // code the exit status instead of the test framework's.
    std::fflush(stdout);
    _exit(RunRole(role, fd ? std::atoi(fd) : -1));
}

TEST(ClipboardProcesses, BlockCrossesBetweenProcesses)
{
    if (std::getenv("ETCH_CLIP_ROLE"))
        GTEST_SKIP();
    if (access("/usr/bin/Xvfb", X_OK) != 0)
        GTEST_SKIP() << "no Xvfb";
    int displayPipe[2];
    ASSERT_EQ(pipe(displayPipe), 0);
    const pid_t server = fork();
    if (server == 0) {
        close(displayPipe[0]);
        const std::string fd = std::to_string(displayPipe[1]);
        execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "640x480x24",
              nullptr);
        _exit(127);
    }
    // The parent must drop its copy of the write end, or ReadLine would wait forever if the server
    // died without writing.
    close(displayPipe[1]);
    const std::string display = ":" + ReadLine(displayPipe[0]);
    close(displayPipe[0]);
    ASSERT_GT(display.size(), 1u) << "Xvfb did not start";

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t copier = Spawn("copy", display, ready[1]);
    // As with the display pipe: if the copier fails, the read below returns 0 and copied stays
    // false.
    close(ready[1]);
    char c = 0;
    const bool copied = read(ready[0], &c, 1) == 1;
    close(ready[0]);
    int status = -1;
    if (copied) {
        const pid_t paster = Spawn("paste", display, -1);
        waitpid(paster, &status, 0);
    }
    // Both children are stopped and reaped before the ASSERTs, which would return early and leave
    // them running. The copier goes first, while its server is still up.
    kill(copier, SIGTERM);
    waitpid(copier, nullptr, 0);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    ASSERT_TRUE(copied) << "the copying process failed";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "4: no data of the format, 5: other bytes";
}

}  // namespace
