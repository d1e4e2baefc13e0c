#include "cam/nc_output_file.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static void Release(NcOutputFile* nc)
{
    std::free(nc->tempPath);
    std::free(nc->targetPath);
    nc->file = nullptr;
    nc->tempPath = nc->targetPath = nullptr;
}

int NcOutputOpen(NcOutputFile* nc, const char* path)
{
    nc->file = nullptr;
    nc->targetPath = strdup(path);
    size_t n = std::strlen(path);
    nc->tempPath = (char*)std::malloc(n + 8);
    if (!nc->targetPath || !nc->tempPath) {
        Release(nc);
        return 0;
    }
    std::memcpy(nc->tempPath, path, n);
    std::memcpy(nc->tempPath + n, ".XXXXXX", 8);
    int fd = mkstemp(nc->tempPath);
    if (fd < 0) {
        Release(nc);
        return 0;
    }
    // The finished file gets the permissions a newly created file would have.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    nc->file = fdopen(fd, "wb");
    if (!nc->file) {
        close(fd);
        unlink(nc->tempPath);
        Release(nc);
        return 0;
    }
    return 1;
}

int NcOutputCommit(NcOutputFile* nc)
{
    if (!nc->file)
        return 0;
    int ok = std::fflush(nc->file) == 0 && !std::ferror(nc->file);
    ok = fsync(fileno(nc->file)) == 0 && ok;
    ok = std::fclose(nc->file) == 0 && ok;
    nc->file = nullptr;
    ok = ok && std::rename(nc->tempPath, nc->targetPath) == 0;
    if (!ok)
        unlink(nc->tempPath);
    Release(nc);
    return ok;
}

void NcOutputAbort(NcOutputFile* nc)
{
    if (nc->file) {
        std::fclose(nc->file);
        unlink(nc->tempPath);
    }
    Release(nc);
}
