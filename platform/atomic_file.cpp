#include "platform/atomic_file.h"

#include "platform/safe_save.h"

#include <cstdint>
#include <fstream>
#include <sys/stat.h>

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
    CSafeSave save;
    return save.Open(path) && save.Write(bytes) && save.Commit();
}
