// The integer keys of "CAD SETTINGS" in the order the settings table gives them, each with
// its field of the settings record.
#pragma once
#include "shell/settings/cad_settings.h"
#include "shell/settings/settings_table.h"

struct CadSettingField {
    const char* key;
    int CCadSettings::*field;
};

inline const CadSettingField g_cadSettingFields[] = {
    {"UndoViewActions", &CCadSettings::undoViewActions},
    {"StatusTextSize", &CCadSettings::statusTextSize},
    {"StatusTextColor", &CCadSettings::statusTextColor},
    {"GridColor", &CCadSettings::gridColor},
    {"DXFPrecision", &CCadSettings::dxfPrecision},
    {"StatusTextPrecision", &CCadSettings::statusTextPrecision},
    {"SelectOnImport", &CCadSettings::selectOnImport},
    {"SelEntBoxSize", &CCadSettings::selEntBoxSize},
    {"SlowGridDraw", &CCadSettings::slowGridDraw},
    {"RenameDuplicateLayers", &CCadSettings::renameDuplicateLayers},
    {"PreviewFile", &CCadSettings::previewFile},
    {"MaxUndoEvents", &CCadSettings::maxUndoEvents},
};
