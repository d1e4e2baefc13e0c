#include "shell/etchel_app.h"

#include "platform/wnd_input.h"

#include <QWidget>
#include <algorithm>

namespace {

bool StillExists(const CWnd* pWnd)
{
    const std::vector<CWnd*>& all = AfxAllWindows();
    return std::find(all.begin(), all.end(), pWnd) != all.end();
}

}  // namespace

BOOL CEtchelApp::OnIdle(LONG lCount)
{
    if (lCount == 0) {
        // The modeless dialogs and floating bars of the main window follow the command state.
        if (auto* main = AfxGetMainWnd()) {
            const std::vector<CWnd*> windows = AfxAllWindows();
            for (CWnd* w : windows)
                if (StillExists(w) && w != main && w->GetParent() == main && w->GetWidget() && w->GetWidget()->isWindow())
                    ::SendMessage(w, WM_IDLEUPDATECMDUI, TRUE, 0);
        }
        // A window that went without saying so is forgotten, never sent to.
        if (m_pHoverWnd && !StillExists(m_pHoverWnd))
            m_pHoverWnd = nullptr;
        if (m_pHoverWnd) {
            POINT cursor;
            GetCursorPos(&cursor);
            if (WindowFromPoint(cursor) != m_pHoverWnd)
                ::SendMessage(m_pHoverWnd, WM_DEACTIVATE_TASK, 0, 0);
        }
    }
    return CWinApp::OnIdle(lCount);
}
