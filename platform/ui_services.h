// User-interface services: message boxes, modal dialogs, file prompts and popup menus.
//
// Everything the program asks of the user goes through one IUiServices object. The
// program installs the Qt implementation (AfxWinMain does); tests install a CScriptedUi,
// which records every request and answers from a script, so that every flow runs
// headless. Until something is installed, a recording instance answers every box with
// its default button, so that nothing ever blocks without a window system.
#pragma once
#include "platform/cmdtarget.h"
#include "platform/resource_ids.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------------------
// Message-box styles
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;

// The answers of a box type, in button order ({IDOK, IDCANCEL} for MB_OKCANCEL).
std::vector<int> AfxMessageBoxButtons(UINT nType);
// The answer of the default button (MB_DEFBUTTONn, the first when out of range).
int AfxMessageBoxDefault(UINT nType);

struct MessageBoxRequest {
    std::string text;     // Windows-1252 bytes
    std::string caption;  // the application title unless the caller gave one
    UINT type = MB_OK;
    CCmdTarget* owner = nullptr;
};

// ---------------------------------------------------------------------------------------
// Modal dialogs: the dialog class runs itself; the services decide whether it really
// shows (the program) or a test fills it in.
class CModalDialogHost {
public:
    // The dialog's template id, by which tests script it.
    virtual UINT GetDialogId() const = 0;
    // Shows the real dialog and returns its result (IDOK, IDCANCEL, ...).
    virtual int RunModal() = 0;

protected:
    ~CModalDialogHost() = default;
};

// ---------------------------------------------------------------------------------------
// File prompts
constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

// A panel shown beside the files of a prompt, told of every file the user points at.
class QWidget;
class IFilePreview {
public:
    // The panel, made once per prompt inside the dialog (which owns it).
    virtual QWidget* CreatePanel(QWidget* parent) = 0;
    // The path now selected in the prompt (UTF-8), or "" when none.
    virtual void OnFileNameChange(const std::string& path) = 0;

protected:
    ~IFilePreview() = default;
};

struct FilePrompt {
    bool open = true;          // open or save
    bool folderOnly = false;   // choose a folder instead of a file
    std::string title;
    // The framework's filter text: "Name|*.dxf;*.dxt|All Files (*.*)|*.*||".
    std::string filter;
    std::string defaultExt;    // without or with the leading "." or "*."
    std::string initialDir;
    DWORD flags = 0;
    // In: the proposed name; out: the chosen path (UTF-8 like every path).
    std::string fileName;
    int filterIndex = 1;       // in and out: 1-based
    IFilePreview* preview = nullptr;  // not owned
};

// ---------------------------------------------------------------------------------------
// Popup menus
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_RETURNCMD = 0x0100;

struct MenuItem {
    UINT flags = MF_STRING;
    UINT id = 0;
    std::string text;  // Windows-1252; "&" marks the mnemonic, a tab the shortcut text
    bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
    bool IsEnabled() const { return (flags & (MF_GRAYED | MF_DISABLED)) == 0; }
};

// A popup menu as data: built, shown with TrackPopupMenu, inspected by tests.
class CMenu {
public:
    BOOL CreatePopupMenu();
    BOOL AppendMenu(UINT nFlags, UINT nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    UINT GetMenuItemCount() const { return UINT(m_items.size()); }
    const std::vector<MenuItem>& Items() const { return m_items; }
    // Shows the menu at the screen point. Returns the chosen id with TPM_RETURNCMD;
    // otherwise posts WM_COMMAND with it to pOwner and returns TRUE when one was chosen.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CCmdTarget* pOwner);

private:
    std::vector<MenuItem> m_items;
};

// ---------------------------------------------------------------------------------------
class IUiServices {
public:
    virtual ~IUiServices() = default;
    virtual int MessageBox(const MessageBoxRequest& request) = 0;
    virtual int DoModal(CModalDialogHost& dialog) = 0;
    // TRUE with prompt.fileName set when the user chose; FALSE when cancelled.
    virtual BOOL PromptForFile(FilePrompt& prompt) = 0;
    // The chosen id, 0 when the menu was dismissed.
    virtual UINT TrackPopupMenu(const CMenu& menu, POINT screen, CCmdTarget* pOwner) = 0;
    virtual void MessageBeep(UINT nType) = 0;
};

IUiServices& AfxGetUiServices();
// Installs the services (null: the recording default); returns the previous ones.
IUiServices* AfxSetUiServices(IUiServices* pServices);

// The framework's calls. Caption: the application's name.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = UINT(-1));
// A box owned by a window, with an explicit caption (null: the application's name).
int AfxMessageBoxFor(CCmdTarget* pOwner, LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType);
BOOL MessageBeep(UINT uType);

// ---------------------------------------------------------------------------------------
// Scripted services for tests: installed while the object lives (unless bInstall is
// FALSE, as for the recording default).
class CScriptedUi : public IUiServices {
public:
    explicit CScriptedUi(bool bInstall = true);
    ~CScriptedUi() override;
    CScriptedUi(const CScriptedUi&) = delete;
    CScriptedUi& operator=(const CScriptedUi&) = delete;

    // The answers of the next message boxes, in order; without one, the default button.
    void AnswerNextMessageBox(int nAnswer) { m_boxAnswers.push_back(nAnswer); }
    struct ShownBox {
        MessageBoxRequest request;
        int answer;
    };
    const std::vector<ShownBox>& MessageBoxes() const { return m_boxes; }
    // The texts of the boxes shown so far.
    std::vector<std::string> MessageTexts() const;

    // A handler that fills the dialog of that template id and returns its result;
    // dialogs without one are cancelled.
    void OnDialog(UINT nDialogId, std::function<int(CModalDialogHost&)> handler);
    const std::vector<UINT>& Dialogs() const { return m_dialogs; }

    // The next file prompts: a chosen path, or cancel. Without a script: cancel.
    void ChooseNextFile(const std::string& path) { m_files.push_back({true, path}); }
    void CancelNextFile() { m_files.push_back({false, std::string()}); }
    const std::vector<FilePrompt>& FilePrompts() const { return m_filePrompts; }

    // The next popup menus: the chosen id (0 dismisses). Without a script: dismissed.
    void ChooseNextMenuItem(UINT nID) { m_menuChoices.push_back(nID); }
    const std::vector<std::vector<MenuItem>>& Menus() const { return m_menus; }

    int Beeps() const { return m_beeps; }

    int MessageBox(const MessageBoxRequest& request) override;
    int DoModal(CModalDialogHost& dialog) override;
    BOOL PromptForFile(FilePrompt& prompt) override;
    UINT TrackPopupMenu(const CMenu& menu, POINT screen, CCmdTarget* pOwner) override;
    void MessageBeep(UINT nType) override;

private:
    struct FileAnswer {
        bool chosen;
        std::string path;
    };
    bool m_bInstalled;
    IUiServices* m_pPrevious = nullptr;
    std::deque<int> m_boxAnswers;
    std::vector<ShownBox> m_boxes;
    std::map<UINT, std::function<int(CModalDialogHost&)>> m_dialogHandlers;
    std::vector<UINT> m_dialogs;
    std::deque<FileAnswer> m_files;
    std::vector<FilePrompt> m_filePrompts;
    std::deque<UINT> m_menuChoices;
    std::vector<std::vector<MenuItem>> m_menus;
    int m_beeps = 0;
};
