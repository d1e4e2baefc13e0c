#include "shell/settings/profile_double.h"

#include "platform/c_locale.h"
#include "platform/winapp.h"

#include <cmath>

void WriteProfileDouble(const char* section, const char* key, double value)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    char text[32];
    FormatC(text, sizeof text, "%g", value);
    app->WriteProfileString(section, key, text);
}

double GetProfileDouble(const char* section, const char* key, double def)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return def;
    const std::string text = app->GetProfileString(section, key, "");
    if (text.empty())
        return def;
    // "inf", "nan" or "1e999" in a hand-edited file must not reach the geometry.
    const double value = ParseDoubleC(text.c_str());
    return std::isfinite(value) ? value : def;
}
