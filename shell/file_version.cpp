#include "shell/file_version.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <new>

#ifndef ETCH_FILE_VERSION
#error "ETCH_FILE_VERSION (the project version) must be defined"
#endif

// The record in the program itself. Its separators are only put together here, so the
// scanner's own pieces never match it.
extern "C" __attribute__((used)) const char g_etchVersionRecord[] =
    "\x01VS_VERSION_INFO\x01\\StringFileInfo\\040904B0\\FileVersion\x01" ETCH_FILE_VERSION;

namespace {

const char kRecordName[] = "VS_VERSION_INFO";
const char kFileVersionKey[] = "\\StringFileInfo\\040904B0\\FileVersion";
constexpr char kSeparator = '\x01';
constexpr size_t kMaxValue = 256;
constexpr off_t kMaxScannedFile = off_t(1) << 30;

std::string RecordStart()
{
    return std::string(1, kSeparator) + kRecordName + kSeparator + kFileVersionKey + kSeparator;
}

// The value after the first record start in the file, read in chunks; false without one.
bool FindRecordValue(int fd, std::string* value)
{
    const std::string needle = RecordStart();
    const size_t chunk = size_t(1) << 20;
    std::string window;
    std::string buffer(chunk, '\0');
    for (;;) {
        const ssize_t n = ::read(fd, &buffer[0], chunk);
        if (n < 0)
            return false;
        window.append(buffer, 0, size_t(n));
        const size_t at = window.find(needle);
        const bool atEnd = n == 0;
        if (at != std::string::npos) {
            const size_t start = at + needle.size();
            const size_t zero = window.find('\0', start);
            if (zero != std::string::npos || atEnd || window.size() - start > kMaxValue) {
                *value = window.substr(start, std::min(kMaxValue, (zero == std::string::npos ? window.size() : zero) - start));
                return true;
            }
            continue;  // the value runs into the next chunk
        }
        if (atEnd)
            return false;
        // Keep a tail that may hold the beginning of the record.
        if (window.size() > needle.size())
            window.erase(0, window.size() - needle.size());
    }
}

}  // namespace

int GetFileVersionString(const std::string& path, std::string* text)
{
    text->clear();
    try {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return E_INVALIDARG;
        struct stat st {};
        std::string value;
        const bool found = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxScannedFile &&
                           FindRecordValue(fd, &value);
        ::close(fd);
        if (!found || value.empty())
            return E_INVALIDARG;
        *text = value;
        return 0;
    } catch (const std::bad_alloc&) {
        return E_INVALIDARG;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

std::string FormatVersionNumbers(const std::string& version)
{
    std::string out;
    const char* p = version.c_str();
    while (*p) {
        if (!std::isdigit(static_cast<unsigned char>(*p))) {
            ++p;
            continue;
        }
        char* end = nullptr;
        const long number = std::strtol(p, &end, 0);
        if (!out.empty())
            out += '.';
        out += std::to_string(number);
        p = end > p ? end : p + 1;
    }
    return out;
}

std::string GetExeVersionText(std::string* text)
{
    text->clear();
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    std::string version;
    if (n > 0 && GetFileVersionString(std::string(path, size_t(n)), &version) == 0)
        *text = FormatVersionNumbers(version);
    return *text;
}
