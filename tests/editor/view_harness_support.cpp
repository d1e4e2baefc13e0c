#include "tests/editor/view_harness_support.h"

#include "cam/cam_app_hooks.h"
#include "editor/pick_size.h"
#include "kernel/geo_list.h"
#include "model/db_item.h"
#include "model/undo.h"
#include "platform/doc_manager.h"
#include "platform/doc_template.h"
#include "platform/resource_ids.h"
#include "platform/string_table.h"
#include "platform/wnd_input.h"
#include "shell/settings/cad_settings.h"
#include "editor/view_hooks.h"
#include "tests/platform/harness_support.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QTimer>

#include <cmath>

IMPLEMENT_DYNCREATE(CHarnessFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CHarnessApp, CWinApp)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
END_MESSAGE_MAP()

void CHarnessApp::OnFileNew()
{
    AfxGetDocManager()->OnFileNew();
}

void CHarnessApp::OnFileOpen()
{
    AfxGetDocManager()->OnFileOpen();
}

namespace {

ViewHarness* g_current = nullptr;

CCamInfo* HarnessCam()
{
    return g_current && g_current->HasStock() ? &g_current->Cam() : nullptr;
}

std::string NoFolder()
{
    return std::string();
}

// The shipped libraries and post-processor, only read.
std::string ShippedData()
{
    return std::string(ETCH_SOURCE_DIR) + "/resources/install/AppData/";
}

constexpr int kClientWidth = 804;
constexpr int kClientHeight = 604;

BYTE CharOfKey(UINT vk)
{
    return vk == VK_ESCAPE || vk == VK_RETURN || vk == VK_SPACE || vk == VK_BACK ? BYTE(vk) : 0;
}

void TypeIntoActiveDialog(HarnessUi* ui);

// Once the active modal dialog shows as the active window with its focus set (before that
// a focus change sends no focus events), and what the dialog does on getting the focus is
// done (as before a person's first key), its keys are typed.
void FeedActiveDialog(HarnessUi* ui)
{
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dlg || !dlg->isVisible() || !dlg->isActiveWindow() || !dlg->focusWidget() ||
        !dlg->focusWidget()->hasFocus()) {
        QTimer::singleShot(5, [ui] { FeedActiveDialog(ui); });
        return;
    }
    QTimer::singleShot(20, [ui] { TypeIntoActiveDialog(ui); });
}

// Types keys into the active modal dialog's focus up to and including an Enter; what is
// left stays for the next dialog or the view.
void TypeIntoActiveDialog(HarnessUi* ui)
{
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dlg || !dlg->isVisible() || !dlg->focusWidget()) {
        FeedActiveDialog(ui);
        return;
    }
    while (!ui->pendingKeys.empty() && dlg->isVisible()) {
        const char c = ui->pendingKeys.front();
        ui->pendingKeys.erase(0, 1);
        QWidget* target = dlg->focusWidget();
        const int key = c == '\r' ? Qt::Key_Return : (c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        const QString text = c == '\r' ? QString("\r") : QString(QChar(c));
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &down);
        QApplication::sendEvent(target, &up);
        if (c == '\r')
            break;
        QApplication::processEvents();
    }
    if (dlg->isVisible()) {
        if (!ui->pendingKeys.empty()) {
            QTimer::singleShot(0, [ui] { TypeIntoActiveDialog(ui); });
            return;
        }
        ADD_FAILURE() << "the typed keys left the dialog open";
        dlg->reject();
    }
}

}  // namespace

// The application's part for the view: its filter, snaps and entry mode, and Repeat Last.
struct HarnessHooks {
    static CFilter* Filter() { return g_current ? &g_current->m_filter : nullptr; }
    static CSnap* Snaps() { return g_current ? &g_current->m_snaps : nullptr; }
    static int CoordMode() { return g_current ? g_current->coordMode : 0; }
    static void Record()
    {
        const MSG* msg = CCmdTarget::GetCurrentMessage();
        if (g_current)
            g_current->m_lastCommand = msg->message == WM_COMMAND ? LOWORD(msg->wParam) : 0;
    }
    static int Repeat(CWnd* target)
    {
        if (!g_current || !g_current->m_lastCommand)
            return 0;
        ::SendMessage(target, WM_COMMAND, g_current->m_lastCommand, 0);
        return 1;
    }
    static UINT Last() { return g_current ? g_current->m_lastCommand : 0; }
};

int HarnessUi::DoModal(CModalDialogHost& dialog)
{
    if (!realDialogs)
        return CScriptedUi::DoModal(dialog);
    if (pendingKeys.empty()) {
        ADD_FAILURE() << "dialog " << dialog.GetDialogId() << " opened with nothing to type into it";
        return IDCANCEL;
    }
    QTimer::singleShot(0, [this] { FeedActiveDialog(this); });
    return dialog.RunModal();
}

BOOL CHarnessFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    ViewHarness* h = ViewHarness::Current();
    if (h && (message == WM_TASK_PROMPT || message == WM_STATUS_TEXT)) {
        std::string text;
        if (message == WM_STATUS_TEXT && wParam == 1)
            text = LoadString(UINT(lParam));
        else if (lParam)
            text = reinterpret_cast<const char*>(lParam);
        (message == WM_TASK_PROMPT ? h->prompts : h->statusTexts).push_back(text);
        *pResult = 0;
        return TRUE;
    }
    if (h && message == WM_SET_HOVER_WINDOW) {
        h->hoverWindow = reinterpret_cast<CWnd*>(lParam);
        *pResult = 0;
        return TRUE;
    }
    return CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
}

ViewHarness::ViewHarness(const HarnessOptions& options) : m_stock(options.stock)
{
    EnsureQtApplication();
    g_current = this;
    m_ui.realDialogs = options.realDialogs;
    m_app.SetProfileName(File("Etchel.ini").c_str());
    CCadSettings& settings = GetCadSettings();
    settings = CCadSettings();
    settings.selEntBoxSize = 3;
    settings.undoViewActions = 0;
    settings.maxUndoEvents = 100;
    m_filter.SetGridSpacing(0.25);
    g_snapAperture = 5;
    static const CamAppHooks camHooks = {HarnessCam, ShippedData, NoFolder, nullptr};
    CamInstallAppHooks(&camHooks);
    ViewAppHooks viewHooks{};
    viewHooks.filter = HarnessHooks::Filter;
    viewHooks.snaps = HarnessHooks::Snaps;
    viewHooks.coordMode = HarnessHooks::CoordMode;
    viewHooks.recordLastCommand = HarnessHooks::Record;
    viewHooks.repeatLastCommand = HarnessHooks::Repeat;
    viewHooks.lastCommand = HarnessHooks::Last;
    EditorInstallViewHooks(&viewHooks);
    AfxGetDocManager()->AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(EtchelDoc),
                                                              RUNTIME_CLASS(CHarnessFrame), RUNTIME_CLASS(CEtchelView)));
    m_doc = static_cast<EtchelDoc*>(AfxGetDocManager()->GetTemplates().front()->OpenDocumentFile(nullptr));
    m_frame = AfxGetMainWnd<CFrameWnd>();
    m_view = m_frame ? dynamic_cast<CEtchelView*>(m_frame->GetActiveView()) : nullptr;
    if (!m_doc || !m_view) {
        ADD_FAILURE() << "no document or view";
        return;
    }
    m_doc->EnsureDefaultLayer();
    QMainWindow* window = m_frame->GetMainWindow();
    window->resize(kClientWidth, kClientHeight);
    for (int tries = 0; tries < 3; ++tries) {
        PumpQtUntil([&] {
            RECT r;
            m_view->GetClientRect(&r);
            return r.right == kClientWidth && r.bottom == kClientHeight;
        }, 200);
        RECT r;
        m_view->GetClientRect(&r);
        if (r.right == kClientWidth && r.bottom == kClientHeight)
            break;
        window->resize(window->width() + kClientWidth - r.right, window->height() + kClientHeight - r.bottom);
    }
    const GeoBox world{0, 0, 8, 6};
    if (options.world8x6)
        m_view->GetViewRecord()->SetWindows(world, world);
    prompts.clear();
    statusTexts.clear();
    RepaintAll();
}

ViewHarness::~ViewHarness()
{
    AfxGetDocManager()->DeleteTemplates();
    AfxPumpMessages();
    EditorInstallViewHooks(nullptr);
    CamInstallAppHooks(nullptr);
    GetCadSettings() = CCadSettings();
    AfxSetKeyState(VK_SHIFT, false, false);
    AfxSetKeyState(VK_CONTROL, false, false);
    AfxSetKeyState(VK_CAPITAL, false, false);
    g_current = nullptr;
}

ViewHarness* ViewHarness::Current()
{
    return g_current;
}

std::string ViewHarness::File(const std::string& name) const
{
    return m_dir.path().toStdString() + "/" + name;
}

POINT ViewHarness::Pixel(double x, double y)
{
    return POINT{int(std::lround(2 + 100 * x)), int(std::lround(602 - 100 * y))};
}

CPt2 ViewHarness::World(POINT pixel)
{
    return CPt2((pixel.x - 2) / 100.0, (602 - pixel.y) / 100.0);
}

void ViewHarness::pump()
{
    AfxPumpMessages();
}

void ViewHarness::Hold(UINT mods)
{
    AfxSetKeyState(VK_SHIFT, mods & MK_SHIFT, GetKeyState(VK_SHIFT) & 1);
    AfxSetKeyState(VK_CONTROL, mods & MK_CONTROL, GetKeyState(VK_CONTROL) & 1);
}

void ViewHarness::cmd(UINT id)
{
    AfxDispatchInput(m_frame, WM_COMMAND, id, 0);
    pump();
}

void ViewHarness::MouseAt(UINT message, UINT buttons, double x, double y, UINT mods)
{
    Hold(mods);
    AfxMouseInput(m_view, message, buttons, Pixel(x, y));
    pump();
    Hold(0);
}

void ViewHarness::moveTo(double x, double y, UINT mods)
{
    MouseAt(WM_MOUSEMOVE, 0, x, y, mods);
}

void ViewHarness::press(double x, double y, UINT mods)
{
    MouseAt(WM_LBUTTONDOWN, MK_LBUTTON, x, y, mods);
}

void ViewHarness::release(double x, double y, UINT mods)
{
    MouseAt(WM_LBUTTONUP, 0, x, y, mods);
}

void ViewHarness::click(double x, double y, UINT mods)
{
    moveTo(x, y, mods);
    press(x, y, mods);
    release(x, y, mods);
}

void ViewHarness::rclick(double x, double y, UINT mods)
{
    moveTo(x, y, mods);
    MouseAt(WM_RBUTTONDOWN, MK_RBUTTON, x, y, mods);
    MouseAt(WM_RBUTTONUP, 0, x, y, mods);
}

void ViewHarness::drag(double x1, double y1, double x2, double y2, UINT mods)
{
    moveTo(x1, y1, mods);
    press(x1, y1, mods);
    const int steps = 4;
    for (int i = 1; i <= steps; ++i)
        MouseAt(WM_MOUSEMOVE, MK_LBUTTON, x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps, mods);
    release(x2, y2, mods);
}

void ViewHarness::leaveView()
{
    SetCursorPos(-10000, -10000);
    ::SendMessage(m_view, WM_DEACTIVATE_TASK, 0, 0);
    pump();
}

void ViewHarness::keyDown(UINT vk)
{
    AfxKeyInput(m_view, vk, true, false);
    pump();
}

void ViewHarness::keyUp(UINT vk)
{
    AfxKeyInput(m_view, vk, false, false);
    pump();
}

void ViewHarness::tap(UINT vk)
{
    AfxKeyInput(m_view, vk, true, false);
    if (const BYTE ch = CharOfKey(vk))
        AfxCharInput(m_view, ch);
    AfxKeyInput(m_view, vk, false, false);
    pump();
}

void ViewHarness::setCapsLock(bool on)
{
    AfxSetKeyState(VK_CAPITAL, false, on);
}

void ViewHarness::type(const std::string& text)
{
    std::string rest = text;
    while (!rest.empty()) {
        const char c = rest.front();
        m_ui.pendingKeys = rest.substr(1);
        AfxCharInput(m_view, BYTE(c));
        pump();
        rest = m_ui.realDialogs ? m_ui.pendingKeys : rest.substr(1);
        m_ui.pendingKeys.clear();
    }
}

const std::string& ViewHarness::LastPrompt() const
{
    static const std::string none;
    return prompts.empty() ? none : prompts.back();
}

std::vector<CDBItem*> ViewHarness::Live() const
{
    std::vector<CDBItem*> items;
    for (GeoListNode* n = LstHead(m_doc->GetItems()); n; n = LstTail(n)) {
        auto* item = static_cast<CDBItem*>(LstData(n));
        if (!item->IsDeleted())
            items.push_back(item);
    }
    return items;
}

bool ViewHarness::AnyMarked() const
{
    for (CDBItem* item : Live())
        if (item->IsSelected() || item->IsHighlighted())
            return true;
    return false;
}

std::vector<CDBItem*> ViewHarness::Live(int type) const
{
    std::vector<CDBItem*> items;
    for (CDBItem* item : Live())
        if (item->GetType() == type)
            items.push_back(item);
    return items;
}

namespace {

std::vector<std::string> Descriptions(const std::deque<std::unique_ptr<CUndo>>& list)
{
    std::vector<std::string> out;
    for (const auto& r : list)
        out.push_back(r->GetDescription());
    return out;
}

}  // namespace

std::vector<std::string> ViewHarness::UndoList() const
{
    return Descriptions(m_view->GetUndoList());
}

std::vector<std::string> ViewHarness::RedoList() const
{
    return Descriptions(m_view->GetRedoList());
}

UINT ViewHarness::CurrentCommandId() const
{
    CSelTask* task = m_view->GetCurrentTask();
    return task ? task->GetCommandId() : 0;
}

bool ViewHarness::ReferencePoint(CPt2* out) const
{
    return m_filter.GetReferencePoint(out) != FALSE;
}

QImage ViewHarness::Image() const
{
    return m_view->ClientImage().copy();
}

void ViewHarness::RepaintAll()
{
    m_view->Invalidate(FALSE);
    pump();
}

::testing::AssertionResult ViewHarness::XorRoundTrip(const std::function<void()>& act)
{
    leaveView();
    const QImage before = Image();
    act();
    tap(VK_ESCAPE);
    leaveView();
    std::string why;
    if (SameImage(before, Image(), &why))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << why;
}
