// Saving without ever losing the old file: the drawing is written to a temporary file in the
// target's folder, which is renamed over the target only when everything reached the disk.
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "dxf/adapter/dxf_adapter_steps.h"

namespace {

// Flushes the closed file to the disk.
int SyncFile(const std::string& path)
{
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return 0;
    int ok = fsync(fd) == 0;
    return (close(fd) == 0) && ok;
}

}  // namespace

int DxfSaveReplacing(const char* path, int (*write)(DxfFile* file, void* context), void* context)
{
    if (!path || !*path || !write)
        return 0;
    std::string target = path;
    struct stat st;
    const bool exists = stat(path, &st) == 0;
    if (exists) {
        // A file without any write bit is read-only even to a privileged user.
        if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0 || access(path, W_OK) != 0)
            return 0;
        char resolved[PATH_MAX];
        if (realpath(path, resolved))
            target = resolved;
    }
    size_t slash = target.find_last_of('/');
    std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string temp = folder + ".~" + target.substr(slash == std::string::npos ? 0 : slash + 1) + ".XXXXXX";
    int fd = mkstemp(&temp[0]);
    if (fd < 0)
        return 0;
    mode_t mask = umask(0);
    umask(mask);
    int ok = fchmod(fd, exists ? (st.st_mode & 07777) : (0666 & ~mask)) == 0;
    ok = (close(fd) == 0) && ok;
    DxfFile* file = ok ? DxfOpen(temp.c_str(), DXF_WRITE | DXF_ASCII) : nullptr;
    if (file) {
        ok = write(file, context);
        ok = DxfClose(file) && ok;
    } else {
        ok = 0;
    }
    ok = ok && SyncFile(temp) && rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        unlink(temp.c_str());
    return ok;
}
