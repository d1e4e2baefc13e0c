#include "platform/ui_services.h"

#include "platform/messages.h"
#include "platform/string_table.h"
#include "platform/winapp.h"

namespace {

IUiServices* g_pServices = nullptr;

IUiServices& RecordingDefault()
{
    static CScriptedUi* defaults = new CScriptedUi(false);  // lives to the end of the process
    return *defaults;
}

std::string AppCaption()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_strAppName : LoadString(AFX_IDS_APP_TITLE);
}

}  // namespace

std::vector<int> AfxMessageBoxButtons(UINT nType)
{
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

int AfxMessageBoxDefault(UINT nType)
{
    const std::vector<int> buttons = AfxMessageBoxButtons(nType);
    const size_t index = (nType & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

// ---------------------------------------------------------------------------------------

BOOL CMenu::CreatePopupMenu()
{
    m_items.clear();
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT nIDNewItem, LPCTSTR lpszNewItem)
{
    MenuItem item;
    item.flags = nFlags;
    item.id = (nFlags & MF_SEPARATOR) ? 0 : nIDNewItem;
    item.text = lpszNewItem ? lpszNewItem : "";
    m_items.push_back(std::move(item));
    return TRUE;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CCmdTarget* pOwner)
{
    const UINT id = AfxGetUiServices().TrackPopupMenu(*this, POINT{x, y}, pOwner);
    if (nFlags & TPM_RETURNCMD)
        return BOOL(id);
    if (id == 0)
        return FALSE;
    ::PostMessage(pOwner, WM_COMMAND, id, 0);
    return TRUE;
}

// ---------------------------------------------------------------------------------------

IUiServices& AfxGetUiServices()
{
    return g_pServices ? *g_pServices : RecordingDefault();
}

IUiServices* AfxSetUiServices(IUiServices* pServices)
{
    IUiServices* previous = g_pServices;
    g_pServices = pServices;
    return previous;
}

int AfxMessageBoxFor(CCmdTarget* pOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType)
{
    MessageBoxRequest r;
    r.text = lpszText ? lpszText : "";
    r.caption = lpszCaption ? lpszCaption : AppCaption();
    r.type = nType;
    r.owner = pOwner;
    return AfxGetUiServices().MessageBox(r);
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT)
{
    return AfxMessageBoxFor(nullptr, lpszText, nullptr, nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT)
{
    return AfxMessageBoxFor(nullptr, LoadString(nIDPrompt).c_str(), nullptr, nType);
}

BOOL MessageBeep(UINT uType)
{
    AfxGetUiServices().MessageBeep(uType);
    return TRUE;
}

// ---------------------------------------------------------------------------------------

CScriptedUi::CScriptedUi(bool bInstall) : m_bInstalled(bInstall)
{
    if (m_bInstalled)
        m_pPrevious = AfxSetUiServices(this);
}

CScriptedUi::~CScriptedUi()
{
    if (m_bInstalled && g_pServices == this)
        AfxSetUiServices(m_pPrevious);
}

std::vector<std::string> CScriptedUi::MessageTexts() const
{
    std::vector<std::string> texts;
    for (const ShownBox& b : m_boxes)
        texts.push_back(b.request.text);
    return texts;
}

void CScriptedUi::OnDialog(UINT nDialogId, std::function<int(CModalDialogHost&)> handler)
{
    m_dialogHandlers[nDialogId] = std::move(handler);
}

int CScriptedUi::MessageBox(const MessageBoxRequest& request)
{
    int answer = AfxMessageBoxDefault(request.type);
    if (!m_boxAnswers.empty()) {
        answer = m_boxAnswers.front();
        m_boxAnswers.pop_front();
    }
    m_boxes.push_back({request, answer});
    return answer;
}

int CScriptedUi::DoModal(CModalDialogHost& dialog)
{
    const UINT id = dialog.GetDialogId();
    m_dialogs.push_back(id);
    const auto it = m_dialogHandlers.find(id);
    return it == m_dialogHandlers.end() ? IDCANCEL : it->second(dialog);
}

BOOL CScriptedUi::PromptForFile(FilePrompt& prompt)
{
    m_filePrompts.push_back(prompt);
    if (m_files.empty())
        return FALSE;
    const FileAnswer a = m_files.front();
    m_files.pop_front();
    if (!a.chosen)
        return FALSE;
    prompt.fileName = a.path;
    return TRUE;
}

UINT CScriptedUi::TrackPopupMenu(const CMenu& menu, POINT, CCmdTarget*)
{
    m_menus.push_back(menu.Items());
    if (m_menuChoices.empty())
        return 0;
    const UINT id = m_menuChoices.front();
    m_menuChoices.pop_front();
    // As on screen, only an enabled item of this menu can be chosen.
    for (const MenuItem& item : menu.Items())
        if (!item.IsSeparator() && item.IsEnabled() && item.id == id)
            return id;
    return 0;
}

void CScriptedUi::MessageBeep(UINT)
{
    ++m_beeps;
}
