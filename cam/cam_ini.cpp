#include "cam/cam_ini.h"

#include "platform/profile.h"
#include "platform/c_locale.h"

#include <cmath>
#include <cstdlib>

double CamIniDouble(const char* path, const char* section, const char* key, double def)
{
    const std::string text = GetPrivateProfileString(section, key, "", path);
    if (text.empty())
        return def;
    const double value = ParseDoubleC(text.c_str());
    return std::isfinite(value) ? value : def;
}

int CamIniWriteDouble(CProfileBatch* file, const char* section, const char* key, double value)
{
    char text[32];
    FormatC(text, sizeof text, "%g", value);
    return file->WriteString(section, key, text) ? 1 : 0;
}

std::string CamNumberText(double value)
{
    char text[32];
    FormatC(text, sizeof text, "%.10g", value);
    return text;
}
