// Command state updates: an update handler (ON_UPDATE_COMMAND_UI) receives a CCmdUI for
// one command and sets its enabled state, its check mark and its text. The base class
// records what the handler set; user-interface bridges (menu actions, tool-bar buttons)
// derive from it and apply the state to their control as well.
#pragma once
#include "platform/cmdtarget.h"

#include <string>

class CCmdUI {
public:
    explicit CCmdUI(UINT nID = 0) : m_nID(nID) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);

    // Offers the update to the route starting at pTarget. When no update handler exists
    // and bDisableIfNoHandler is set, the command is disabled unless some target of the
    // route has a command handler for it. TRUE when an update handler ran.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);

    UINT m_nID;
    // What the handlers set.
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    bool m_bTextSet = false;
    std::string m_strText;
    BOOL m_bEnableChanged = FALSE;
};
