#include "shell/install_stamp.h"

#include "platform/profile.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>

namespace {

constexpr int64_t kLastValidTime = 253402300799; // 9999-12-31 23:59:59 UTC

std::string StampPath(const std::string& folder, const char* file)
{
    return folder + (file ? file : "Install.dat");
}

} // namespace

int64_t ReadInstallTime(const std::string& folder, const char* file)
{
    const std::string text = GetPrivateProfileString("Time", "lTime", "0", StampPath(folder, file).c_str());
    if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int64_t time = std::strtoll(text.c_str(), nullptr, 10);
    return time >= 1 && time <= kLastValidTime ? time : 0;
}

int WriteInstallTime(const std::string& folder, int64_t time, const char* file)
{
    const std::string path = StampPath(folder, file);
    struct stat st;
    if (stat(path.c_str(), &st) == 0)
        chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR);
    if (!WritePrivateProfileString("Time", "lTime", std::to_string(time).c_str(), path.c_str()))
        return 0;
    char text[64] = "";
    const time_t t = time_t(time);
    struct tm local;
    if (localtime_r(&t, &local))
        std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local); // ctime's form, no line break
    WritePrivateProfileString("Time", "sTime", text, path.c_str());
    chmod(path.c_str(), 0444);
    return 1;
}
