#include "tests/common/ordinary_user.h"

#include <gtest/gtest.h>

#include <ftw.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

bool DropRights()
{
    if (::geteuid() != 0)
        return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 &&
           ::geteuid() == kNobody;
}

}  // namespace

int RunAsOrdinaryUser(const std::function<int()>& body)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        ADD_FAILURE() << "no pipe for the ordinary user's process";
        return kOrdinaryUserFailed;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        const int result = DropRights() ? body() : kOrdinaryUserFailed;
        const ssize_t written = ::write(pipeFds[1], &result, sizeof result);
        // No exit handlers: they belong to the parent (and its leak check).
        ::_exit(written == ssize_t(sizeof result) ? 0 : 1);
    }
    ::close(pipeFds[1]);
    int result = kOrdinaryUserFailed;
    if (pid < 0 || ::read(pipeFds[0], &result, sizeof result) != ssize_t(sizeof result))
        result = kOrdinaryUserFailed;
    ::close(pipeFds[0]);
    int status = 0;
    if (pid > 0)
        ::waitpid(pid, &status, 0);
    if (result == kOrdinaryUserFailed)
        ADD_FAILURE() << "the child process could not run as an ordinary user (uid " << kNobody << ")";
    return result;
}

void HandToOrdinaryUser(const std::string& folder)
{
    const int failed = ::nftw(
        folder.c_str(),
        [](const char* path, const struct stat* st, int kind, struct FTW*) {
            if (::geteuid() == 0 && ::lchown(path, kNobody, kNobody) != 0)
                return 1;
            if (kind == FTW_SL)
                return 0;
            return ::chmod(path, kind == FTW_D ? 0777 : (st->st_mode & 07777) | 0444) == 0 ? 0 : 1;
        },
        16, FTW_PHYS);
    if (failed)
        ADD_FAILURE() << "cannot hand " << folder << " to the ordinary user";
}
