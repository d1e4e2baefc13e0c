#include "cam/cam_settings.h"

#include "platform/winapp.h"

#include <charconv>
#include <cmath>
#include <cstring>

std::string CamProfileString(const char* section, const char* key, const char* def)
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileString(section, key, def) : std::string(def ? def : "");
}

int CamProfileInt(const char* section, const char* key, int def)
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileInt(section, key, def) : def;
}

double CamProfileNumber(const char* section, const char* key)
{
    double value = 0.0;
    return CamParseNumbers(CamProfileString(section, key, "").c_str(), &value, 1) ? value : 0.0;
}

void CamWriteProfileString(const char* section, const char* key, const char* value)
{
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileString(section, key, value);
}

void CamWriteProfileInt(const char* section, const char* key, int value)
{
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(section, key, value);
}

void CamBeginProfileBatch()
{
    if (CWinApp* app = AfxGetApp())
        app->BeginProfileBatch();
}

void CamEndProfileBatch()
{
    if (CWinApp* app = AfxGetApp())
        app->EndProfileBatch();
}

int CamParseNumbers(const char* text, double* out, int max)
{
    int n = 0;
    const char* p = text ? text : "";
    const char* end = p + std::strlen(p);
    while (n < max) {
        while (p < end && (*p == ' ' || *p == '\t'))
            ++p;
        if (p < end && *p == '+')
            ++p;
        double value = 0.0;
        const std::from_chars_result r = std::from_chars(p, end, value);
        if (r.ec != std::errc() || !std::isfinite(value))
            break;
        out[n++] = value;
        p = r.ptr;
    }
    return n;
}
