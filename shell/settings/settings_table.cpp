#include "shell/settings/settings_table.h"

#include <cstdlib>
#include <strings.h>

namespace {
const char kApp[] = "application object";
const char kView[] = "drawing view";
const char kFrame[] = "main frame";
const char kCam[] = "CAM job record";
} // namespace

const SettingKey g_settingsTable[] = {
    {"CAD SETTINGS", "FILTER", kSettingText, "%u %d %lf %lf", "0 2 0.1 0.01", kAtStartUp, kAtClose, "point filter"},
    {"CAD SETTINGS", "SNAPS", kSettingText, "%u %d %d", "0 5 0", kAtStartUp, kAtClose, "running snaps"},
    {"CAD SETTINGS", "UndoViewActions", kSettingInt, nullptr, "0", kAtStartUp, kAtClose, kApp},
    {"CAD SETTINGS", "StatusTextSize", kSettingInt, nullptr, "12", kAtStartUp, kAtClose, kApp},
    {"CAD SETTINGS", "StatusTextColor", kSettingInt, nullptr, "14", kAtStartUp, kAtClose, kApp},
    {"CAD SETTINGS", "GridColor", kSettingInt, nullptr, "0", kAtStartUp, kAtClose, kApp},
    {"CAD SETTINGS", "DXFPrecision", kSettingInt, nullptr, "6", kAtStartUp, kAtClose, kApp},
    {"CAD SETTINGS", "StatusTextPrecision", kSettingInt, nullptr, "4", kAtStartUp, kAtClose, kApp},
    {"CAD SETTINGS", "SelectOnImport", kSettingInt, nullptr, "1", kAtStartUp, kAtClose, kApp},
    {"CAD SETTINGS", "SelEntBoxSize", kSettingInt, nullptr, "8", kAtStartUp, kAtClose, kApp},
    {"CAD SETTINGS", "SlowGridDraw", kSettingInt, nullptr, "1", kAtStartUp, kAtClose, kApp},
    {"CAD SETTINGS", "RenameDuplicateLayers", kSettingInt, nullptr, "0", kAtStartUp, kAtClose, kApp},
    {"CAD SETTINGS", "PreviewFile", kSettingInt, nullptr, "1", kAtStartUp, kAtClose, kApp},
    {"CAD SETTINGS", "MaxUndoEvents", kSettingInt, nullptr, "50", kAtStartUp, kAtClose, kApp},
    {"CAD SETTINGS", "DefaultFontName", kSettingText, nullptr, "Default", kAtStartUp, kAtClose, kApp},
    {"CAD SETTINGS", "DefaultFontAttr", kSettingInt, nullptr, "256", kAtStartUp, kAtClose, kApp},
    {"CAD SETTINGS", "VIEW", kSettingText, "%d %d %d %d %d %d %d %d", nullptr, kAtStartUp, kAtClose, kView},
    {"CAD SETTINGS", "StockVisible", kSettingInt, nullptr, "1", kAtStartUp, kAtClose, kView},

    {"Preferences", "DefaultDir", kSettingText, nullptr, "", kAtStartUp, kAtClose, kApp},
    {"Preferences", "InitialMode", kSettingInt, nullptr, "1", kAtStartUp, kAtClose, kFrame},

    {"DLGPOS", "%d", kSettingText, "%d %d", nullptr, kWhenUsed, kAtOnce, "dialog base"},

    {"Settings", "WindowPos", kSettingText, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", nullptr, kAtStartUp, kAtClose, kFrame},
    {"Settings", "WindowStateVersion", kSettingInt, nullptr, "0", kAtStartUp, kAtOnce, kFrame},
    {"Settings", "eLearningPos", kSettingInt, nullptr, "230", kAtStartUp, kNever, kFrame},
    {"Settings", "ToolBarVisible", kSettingInt, nullptr, "1", kAtStartUp, kAtClose, kFrame},
    {"Settings", "StatusBarVisible", kSettingInt, nullptr, "1", kAtStartUp, kAtClose, kFrame},
    {"Settings", "PreviewPages", kSettingInt, nullptr, nullptr, kFramework, kFramework, "framework"},

    {"ToolbarPositions-Summary", "", kSettingText, nullptr, nullptr, kAtStartUp | kFramework, kAtClose | kFramework, kFrame},
    {"ToolbarPositions-Bar%d", "", kSettingText, nullptr, nullptr, kAtStartUp | kFramework, kAtClose | kFramework, kFrame},
    {"Recent File List", "File%d", kSettingText, nullptr, nullptr, kAtStartUp | kFramework, kFramework, "framework"},

    {"Security", "Pwd", kSettingText, "$pbkdf2-sha256$i=%d$%s$%s", "", kWhenUsed, kAtOnce, "password check"},

    {"CAM_APPLICATION", "Class", kSettingText, nullptr, "Tarnwick", kAtStartUp, kNever, kApp},

    {"Render", "CharSpacing", kSettingInt, nullptr, "5", kWhenUsed, kNever, "text renderer"},
    {"Render", "SpaceRatio", kSettingInt, nullptr, "30", kWhenUsed, kNever, "text renderer"},
    {"Render", "FontHeight", kSettingInt, nullptr, "288", kWhenUsed, kNever, "text renderer"},

    {"SessionInfo", "", kSettingText, nullptr, nullptr, kAtStartUp, kAtClose | kAtOnce, kCam},
    {"LibraryNames", "", kSettingText, nullptr, nullptr, kAtStartUp, kAtClose, kCam},
    {"NCPostProcessor", "", kSettingText, nullptr, nullptr, kAtStartUp, kAtClose | kAtOnce, kCam},
    {"Material", "", kSettingText, nullptr, nullptr, kAtStartUp, kAtClose, kCam},
    {"Recent_Stock_Dimensions", "", kSettingText, nullptr, nullptr, kAtStartUp, kAtClose, kCam},
    {"TP_DATA", "", kSettingInt, nullptr, nullptr, kAtStartUp, kNever, kCam},
    {"EngravingInfo", "", kSettingText, nullptr, nullptr, kWhenUsed, kAtOnce, "engraving wizard"},
};

const int g_settingsTableCount = int(sizeof g_settingsTable / sizeof g_settingsTable[0]);

const SettingKey* FindSetting(const char* section, const char* key)
{
    for (const SettingKey& row : g_settingsTable)
        if (strcasecmp(row.section, section) == 0 && strcasecmp(row.key, key) == 0)
            return &row;
    return nullptr;
}

int SettingDefaultInt(const char* section, const char* key)
{
    const SettingKey* row = FindSetting(section, key);
    return row && row->type == kSettingInt && row->defaultValue ? std::atoi(row->defaultValue) : 0;
}
