#include "shell/etchel_app.h"

#include "model/font_attr.h"
#include "shell/settings/cad_settings.h"

#include <cstdio>

namespace {
const char kCad[] = "CAD SETTINGS";
}

int CEtchelApp::LoadSettings()
{
    m_strDefaultFolder = GetProfileString("Preferences", "DefaultDir", "");
    if (m_strDefaultFolder.empty())
        m_strDefaultFolder = m_strDocumentsFolder + "Samples/";
    m_filter.LoadSettings(kCad, "FILTER");
    m_snaps.Load(kCad, "SNAPS");
    GetCadSettings().Load();
    // The current default font gives the defaults; the record read back becomes the default.
    const CFontAttr* current = GetDefaultFont();
    const std::string name = GetProfileString(kCad, "DefaultFontName", current->GetName());
    const int attr = GetProfileInt(kCad, "DefaultFontAttr", int(current->GetAttr()));
    SetDefaultFont(CFontAttr(name.c_str(), unsigned(attr)));
    return 1;
}

int CEtchelApp::SaveSettings()
{
    BeginProfileBatch();
    WriteProfileString("Preferences", "DefaultDir", m_strDefaultFolder.c_str());
    m_filter.SaveSettings(kCad, "FILTER");
    m_snaps.Save(kCad, "SNAPS");
    GetCadSettings().Save();
    const CFontAttr* font = GetDefaultFont();
    WriteProfileString(kCad, "DefaultFontName", font->GetName());
    WriteProfileInt(kCad, "DefaultFontAttr", int(font->GetAttr()));
    EndProfileBatch();
    return 1;
}

BOOL CEtchelApp::WriteWindowPlacement(const WINDOWPLACEMENT& wp, LPCTSTR section, LPCTSTR key)
{
    char text[160];
    std::snprintf(text, sizeof text, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", wp.flags, wp.showCmd, int(wp.ptMinPosition.x),
                  int(wp.ptMinPosition.y), int(wp.ptMaxPosition.x), int(wp.ptMaxPosition.y), int(wp.rcNormalPosition.left),
                  int(wp.rcNormalPosition.top), int(wp.rcNormalPosition.right), int(wp.rcNormalPosition.bottom));
    return WriteProfileString(section, key, text);
}

BOOL CEtchelApp::ReadWindowPlacement(WINDOWPLACEMENT* wp, LPCTSTR section, LPCTSTR key)
{
    const std::string text = GetProfileString(section, key, "");
    if (text.empty() || !wp)
        return FALSE;
    WINDOWPLACEMENT read{};
    int v[8];
    if (std::sscanf(text.c_str(), "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", &read.flags, &read.showCmd, &v[0], &v[1], &v[2],
                    &v[3], &v[4], &v[5], &v[6], &v[7]) != 10)
        return FALSE;
    read.length = sizeof(WINDOWPLACEMENT);
    read.ptMinPosition = POINT{v[0], v[1]};
    read.ptMaxPosition = POINT{v[2], v[3]};
    read.rcNormalPosition = RECT{v[4], v[5], v[6], v[7]};
    *wp = read;
    return TRUE;
}
