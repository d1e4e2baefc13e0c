#include "platform/safe_save.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

CSafeSave::~CSafeSave()
{
    Abort();
}

bool CSafeSave::Open(const char* path)
{
    Abort();
    if (!path || !*path)
        return false;
    std::string target = path;
    mode_t mode = NewFileMode();
    struct stat st;
    if (::stat(path, &st) == 0) {
        // A file without any write bit is read-only even to a privileged user.
        if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0 || ::access(path, W_OK) != 0)
            return false;
        char resolved[PATH_MAX];
        if (::realpath(path, resolved))
            target = resolved;
        mode = st.st_mode & 07777;
    }
    // A short name of its own, so that any name that fits the folder has room for it.
    const size_t slash = target.find_last_of('/');
    std::string temp = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + ".~XXXXXX";
    const int fd = ::mkstemp(&temp[0]);
    if (fd < 0)
        return false;
    if (::fchmod(fd, mode) != 0) {
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    m_fd = fd;
    m_temp = temp;
    m_target = target;
    return true;
}

FILE* CSafeSave::Stream()
{
    if (!m_stream && m_fd >= 0)
        m_stream = ::fdopen(m_fd, "wb");
    return m_stream;
}

bool CSafeSave::Write(const void* data, size_t size)
{
    FILE* stream = Stream();
    return stream && (size == 0 || std::fwrite(data, 1, size, stream) == size);
}

bool CSafeSave::Commit()
{
    if (m_fd < 0)
        return false;
    bool ok = !m_stream || (std::fflush(m_stream) == 0 && !std::ferror(m_stream));
    // Writers that opened the temporary file by name have closed it: syncing this
    // descriptor still flushes their bytes, which belong to the same file.
    ok = ::fsync(m_fd) == 0 && ok;
    ok = (m_stream ? std::fclose(m_stream) == 0 : ::close(m_fd) == 0) && ok;
    m_stream = nullptr;
    m_fd = -1;
    ok = ok && std::rename(m_temp.c_str(), m_target.c_str()) == 0;
    if (!ok)
        ::unlink(m_temp.c_str());
    m_temp.clear();
    m_target.clear();
    return ok;
}

void CSafeSave::Abort()
{
    if (m_fd < 0)
        return;
    if (m_stream)
        std::fclose(m_stream);
    else
        ::close(m_fd);
    m_stream = nullptr;
    m_fd = -1;
    ::unlink(m_temp.c_str());
    m_temp.clear();
    m_target.clear();
}
