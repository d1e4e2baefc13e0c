#include "shell/settings/cad_settings.h"

#include "platform/winapp.h"
#include "shell/settings/cad_settings_keys.h"

namespace {
const char kSection[] = "CAD SETTINGS";
}

void CCadSettings::Load()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (const CadSettingField& f : g_cadSettingFields)
        this->*f.field = app->GetProfileInt(kSection, f.key, SettingDefaultInt(kSection, f.key));
    if (maxUndoEvents < 0)
        maxUndoEvents = 0;
}

void CCadSettings::Save() const
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    for (const CadSettingField& f : g_cadSettingFields)
        app->WriteProfileInt(kSection, f.key, this->*f.field);
}
