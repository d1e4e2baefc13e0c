#include "shell/settings/cad_settings.h"

#include "shell/settings/cad_settings_keys.h"

CCadSettings::CCadSettings()
{
    for (const CadSettingField& f : g_cadSettingFields)
        this->*f.field = SettingDefaultInt("CAD SETTINGS", f.key);
}

CCadSettings& GetCadSettings()
{
    static CCadSettings settings;
    return settings;
}
