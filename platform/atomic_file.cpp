#include "platform/atomic_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, const char* p, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool AfxFileExists(const char* path)
{
    struct stat st;
    return path && ::stat(path, &st) == 0;
}

bool AfxReadWholeFile(const char* path, size_t maxBytes, std::string* bytes)
{
    std::ifstream in(path ? path : "", std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || std::uintmax_t(size) > maxBytes)
        return false;
    in.seekg(0);
    std::string data(size_t(size), '\0');
    if (size > 0 && !in.read(&data[0], size))
        return false;
    *bytes = std::move(data);
    return true;
}

bool AfxWriteFileAtomic(const char* path, const std::string& bytes)
{
    if (!path || !*path)
        return false;
    std::string target = path;
    char resolved[PATH_MAX];
    struct stat st;
    const bool exists = ::stat(path, &st) == 0;
    if (exists) {
        // A file without any write bit is read-only even to a privileged user.
        if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0 || ::access(path, W_OK) != 0)
            return false;
        if (::realpath(path, resolved))
            target = resolved;
    }
    const size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string temp = folder + ".~" + target.substr(slash == std::string::npos ? 0 : slash + 1) + ".XXXXXX";
    const int fd = ::mkstemp(&temp[0]);
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, exists ? (st.st_mode & 07777) : NewFileMode()) == 0;
    ok = ok && WriteAll(fd, bytes.data(), bytes.size());
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}
