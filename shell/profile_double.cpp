#include "shell/profile_double.h"

#include "platform/winapp.h"
#include "shell/c_locale.h"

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
    return text.empty() ? def : ParseDoubleC(text.c_str());
}
