#include "shell/settings/snap_settings.h"

#include "platform/winapp.h"

#include <cstdio>
#include <string>

CSnap::CSnap() : m_modes(0), m_aperture(5), m_enabled(0) {}

void CSnap::Save(LPCTSTR section, LPCTSTR key) const
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    const std::string text = std::to_string(m_modes) + " " + std::to_string(m_aperture) + " " + std::to_string(m_enabled);
    app->WriteProfileString(section, key, text.c_str());
}

BOOL CSnap::Load(LPCTSTR section, LPCTSTR key)
{
    CWinApp* app = AfxGetApp();
    const std::string text = app ? app->GetProfileString(section, key, "") : std::string();
    unsigned modes = 0;
    int aperture = 0, enabled = 0;
    // Integers read the same in every locale.
    if (!text.empty() && std::sscanf(text.c_str(), "%u %d %d", &modes, &aperture, &enabled) == 3) {
        m_modes = modes;
        m_aperture = aperture;
        m_enabled = enabled;
        return TRUE;
    }
    m_modes = 0;
    m_aperture = 5;
    m_enabled = 0;
    return FALSE;
}
