// links: etch_platform
// The resource bundle beside the program is outside input: any bytes must be read or
// refused without a crash, an overrun or a leak, and a loaded text must be looked up.
#include "platform/resource_bundle.h"
#include "platform/string_table.h"

#include <cstdint>
#include <cstdio>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int fd = memfd_create("bundle", 0);
    static char path[64];
    if (fd < 0)
        return 0;
    std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != ssize_t(size))
        return 0;
    if (AfxLoadResourceBundle(path)) {
        for (UINT id : {1u, 22u, 2510u, 57344u, 65535u})
            LoadString(id);
        AfxFreeResourceBundle();
    }
    return 0;
}
