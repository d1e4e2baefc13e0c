#include "cam/cam_ini.h"

#include "platform/atomic_file.h"
#include "platform/profile.h"
#include "platform/c_locale.h"

#include <cmath>
#include <cstdlib>
#include <unistd.h>

namespace {

// Library files are small; anything larger is not one of ours.
constexpr size_t kMaxIniBytes = 4u << 20;

}  // namespace

double CamIniDouble(const char* path, const char* section, const char* key, double def)
{
    const std::string text = GetPrivateProfileString(section, key, "", path);
    if (text.empty())
        return def;
    const double value = ParseDoubleC(text.c_str());
    return std::isfinite(value) ? value : def;
}

int CamIniWriteDouble(const char* path, const char* section, const char* key, double value)
{
    char text[32];
    FormatC(text, sizeof text, "%g", value);
    return WritePrivateProfileString(section, key, text, path) ? 1 : 0;
}

std::string CamNumberText(double value)
{
    char text[32];
    FormatC(text, sizeof text, "%.10g", value);
    return text;
}

CIniBatch::CIniBatch(const char* path, bool copyExisting) : m_target(path ? path : "")
{
    std::string bytes;
    if (copyExisting && AfxFileExists(path) && !AfxReadWholeFile(path, kMaxIniBytes, &bytes))
        return;
    const size_t slash = m_target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : m_target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? m_target : m_target.substr(slash + 1);
    std::string temp = folder + ".~" + name + ".batch.XXXXXX";
    const int fd = ::mkstemp(&temp[0]);
    if (fd < 0)
        return;
    ::close(fd);
    m_temp = temp;
    if (!AfxWriteFileAtomic(m_temp.c_str(), bytes))
        m_failed = true;
}

CIniBatch::~CIniBatch()
{
    if (!m_temp.empty())
        ::unlink(m_temp.c_str());
}

int CIniBatch::Commit()
{
    if (!ok())
        return 0;
    std::string bytes;
    if (!AfxReadWholeFile(m_temp.c_str(), kMaxIniBytes, &bytes))
        return 0;
    return AfxWriteFileAtomic(m_target.c_str(), bytes) ? 1 : 0;
}
