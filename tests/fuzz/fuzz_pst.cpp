// links: etch_cam
// Post-processor definitions are outside input: any bytes must read without a crash, an
// overrun or a leak.
#include "cam/post_def.h"

#include <cstdint>
#include <cstdio>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int fd = memfd_create("pst", 0);
    static char path[64];
    if (fd < 0)
        return 0;
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != (ssize_t)size)
        return 0;
    PostDef def;
    PostDefInit(&def);
    PostReadFile(path, &def);
    PostDefFree(&def);
    return 0;
}
