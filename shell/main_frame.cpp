#include "shell/main_frame.h"

#include "cam/cam_app_hooks.h"
#include "cam/ui/eng_setup.h"
#include "cam/ui/engraving_prop_sheet.h"
#include "cam/ui/setup_rights.h"
#include "editor/draw_line.h"
#include "editor/etchel_view.h"
#include "editor/pick_size.h"
#include "model/database.h"
#include "model/text_render.h"
#include "platform/doc.h"
#include "platform/doc_manager.h"
#include "platform/foreign_window.h"
#include "platform/messages.h"
#include "platform/program_start.h"
#include "platform/qt_cmdui.h"
#include "platform/qt_text.h"
#include "platform/resource_ids.h"
#include "platform/string_table.h"
#include "platform/ui_services.h"
#include "shell/dlg_bar.h"
#include "shell/dlg_nc_viewer.h"
#include "shell/dlg_snap_setup.h"
#include "shell/etchel_app.h"
#include "shell/main_frame_menus.h"
#include "shell/main_window_drops.h"
#include "shell/security/security_hooks.h"
#include "shell/tool_button_icons.h"
#include "shell/window_placement.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

namespace {

constexpr UINT IDS_START_COMPANION = 2513;
constexpr UINT IDS_START_ERROR_BASE = 3000;
constexpr UINT IDS_UNKNOWN_ERROR = 3025;
constexpr UINT IDS_START_ERROR_CAPTION = 3026;
const char kWindowClass[] = "Orvelle_Engraver";
const char kBarState[] = "ToolbarPositions";
const char kCompanionPathHint[] =
    "Unable to find Tarnwick Milling application.\nYou will have to use the \"Preferences\" dialog\n"
    "[under the \"Edit\\Preferences\" menu] to enter the pathname first.";

// The set-up pages ask the frame's rights table in its current mode.
int FrameAllows(unsigned id)
{
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetSecurityTable().IsAllowed(uint16_t(id)) : 0;
}

CCamInfo* LiveCamInfo()
{
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetCamInfo() : nullptr;
}

CSecurityTable* FrameSecurityTable()
{
    CMainFrame* frame = GetMainFrame();
    return frame ? &frame->GetSecurityTable() : nullptr;
}

int FrameDefaultSecurityMode()
{
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetDefaultSecurityMode() : 1;
}

void SetFrameDefaultSecurityMode(int mode)
{
    if (CMainFrame* frame = GetMainFrame())
        frame->SetDefaultSecurityMode(mode);
}

std::string AppDataFolder()
{
    CEtchelApp* app = GetEtchelApp();
    return app ? app->m_strDataFolder : std::string();
}

std::string AppDocumentsFolder()
{
    CEtchelApp* app = GetEtchelApp();
    return app ? app->m_strDocumentsFolder : std::string();
}

// The status-bar prompt and the tool tip of a command: the two halves of its string.
void DescribeAction(QAction* action, UINT nID)
{
    const std::string text = LoadString(nID);
    const size_t newline = text.find('\n');
    action->setStatusTip(AfxQStringFrom1252(text.substr(0, newline)));
    if (newline != std::string::npos)
        action->setToolTip(AfxQStringFrom1252(text.substr(newline + 1)));
}

}  // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_MESSAGE(WM_TASK_PROMPT, OnTaskPrompt)
    ON_MESSAGE(WM_STATUS_TEXT, OnStatusText)
    ON_MESSAGE(WM_SET_HOVER_WINDOW, OnSetHoverWindow)
    ON_COMMAND(ID_DRAW_LINE, OnDrawLine)
    ON_UPDATE_COMMAND_UI(ID_DRAW_LINE, OnUpdateDrawCommand)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_FILE_GOTO_CAM, OnGoToCam)
    ON_COMMAND(ID_SNAP_SETUP, OnSnapSetup)
    ON_COMMAND(ID_ENGRAVING_SETUP, OnEngravingSetup)
    ON_COMMAND(ID_VIEW_NC_FILE, OnViewNcFile)
    ON_UPDATE_COMMAND_UI(ID_VIEW_NC_FILE, OnUpdateViewNcFile)
    ON_COMMAND_RANGE(ID_UNITS_INCHES, ID_UNITS_INCHES, OnUnits)
    ON_COMMAND_RANGE(ID_UNITS_MILLIMETERS, ID_UNITS_MILLIMETERS, OnUnits)
    ON_UPDATE_COMMAND_UI(ID_UNITS_INCHES, OnUpdateUnits)
    ON_UPDATE_COMMAND_UI(ID_UNITS_MILLIMETERS, OnUpdateUnits)
    ON_COMMAND_RANGE(ID_COORD_ABSOLUTE, ID_COORD_ABSOLUTE, OnCoordMode)
    ON_COMMAND_RANGE(ID_COORD_RELATIVE, ID_COORD_POLAR, OnCoordMode)
    ON_UPDATE_COMMAND_UI(ID_COORD_ABSOLUTE, OnUpdateCoordMode)
    ON_UPDATE_COMMAND_UI_RANGE(ID_COORD_RELATIVE, ID_COORD_POLAR, OnUpdateCoordMode)
    ON_COMMAND_RANGE(ID_VIEW_BAR_DRAW, ID_VIEW_BAR_DRAW, OnToggleBar)
    ON_COMMAND_RANGE(ID_VIEW_BAR_MODIFY, ID_VIEW_BAR_MODIFY, OnToggleBar)
    ON_COMMAND_RANGE(ID_VIEW_BAR_SNAP, ID_VIEW_BAR_SNAP, OnToggleBar)
    ON_COMMAND_RANGE(ID_VIEW_BAR_MEASURE, ID_VIEW_BAR_ENGRAVE, OnToggleBar)
    ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnToggleBar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_BAR_DRAW, OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_BAR_MODIFY, OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI(ID_VIEW_BAR_SNAP, OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_BAR_MEASURE, ID_VIEW_BAR_ENGRAVE, OnUpdateToggleBar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnUpdateToggleBar)
    ON_COMMAND(ID_ALWAYS_ON_TOP, OnAlwaysOnTop)
    ON_UPDATE_COMMAND_UI(ID_ALWAYS_ON_TOP, OnUpdateAlwaysOnTop)
END_MESSAGE_MAP()

CMainFrame::CMainFrame()
{
    static const CamAppHooks hooks = {&LiveCamInfo, &AppDataFolder, &AppDocumentsFolder, nullptr};
    CamInstallAppHooks(&hooks);
    CamSetupInstallRights(&FrameAllows);
    static const SecurityHooks security = {&FrameSecurityTable, &FrameDefaultSecurityMode,
                                           &SetFrameDefaultSecurityMode};
    SecurityInstallHooks(&security);
    CamUiInstallWizardFlags([](int open, int selecting) {
        if (CMainFrame* frame = GetMainFrame()) {
            frame->m_bWizardOpen = open;
            frame->m_bWizardSelecting = selecting;
        }
    });
}

CMainFrame::~CMainFrame()
{
    CamSetupInstallRights(nullptr);
    CamUiInstallWizardFlags(nullptr);
    CamInstallAppHooks(nullptr);
    SecurityInstallHooks(nullptr);
}

CMainFrame* GetMainFrame()
{
    CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<CMainFrame*>(app->m_pMainWnd) : nullptr;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.lpszClass = kWindowClass;
    return TRUE;
}

CCamInfo* CMainFrame::GetCamInfo()
{
    m_camInfo.Init();
    return &m_camInfo;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CEtchelApp* app = GetEtchelApp();
    QMainWindow* window = GetMainWindow();
    window->setMinimumSize(kMinTrackWidth, kMinTrackHeight);
    CreateMenus();
    // Read for its own sake: the bar layout loaded later decides what shows.
    if (app)
        app->GetProfileInt("Settings", "ToolBarVisible", 1);
    m_pDlgBar = new CDlgBar;
    m_pDlgBar->SetAutoDelete(TRUE);
    if (!m_pDlgBar->Create(this)) {
        delete m_pDlgBar;
        m_pDlgBar = nullptr;
    }
    CreateStatusBar(!app || app->GetProfileInt("Settings", "StatusBarVisible", 1) != 0);
    CreateToolBars();
    AcceptDroppedFiles(window);
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, window, [this](Qt::ApplicationState state) {
        OnActivateApp(state == Qt::ApplicationActive);
    });
    InitTextRenderer();
    return 0;
}

void CMainFrame::CreateMenus()
{
    QMainWindow* window = GetMainWindow();
    CCommandActions* actions = GetCommandActions();
    QMenuBar* bar = window->menuBar();
    const std::vector<MenuLine>& lines = MainMenuLines();
    QMenu* menus[3] = {nullptr, nullptr, nullptr};
    for (size_t i = 0; i < lines.size(); ++i) {
        const MenuLine& line = lines[i];
        const QString text = line.text ? AfxQStringFrom1252(line.text) : QString();
        if (line.depth == 0) {
            menus[0] = bar->addMenu(text);
            menus[0]->setObjectName(text);
            actions->WatchMenu(menus[0]);
            continue;
        }
        QMenu* parent = menus[line.depth - 1];
        const bool opensSubMenu = i + 1 < lines.size() && lines[i + 1].depth > line.depth;
        if (line.id == 0 && opensSubMenu) {
            menus[line.depth] = parent->addMenu(text);
            actions->WatchMenu(menus[line.depth]);
        } else if (line.id == 0) {
            parent->addSeparator();
        } else {
            QAction* action = parent->addAction(text);
            action->setIconVisibleInMenu(false);
            DescribeAction(action, line.id);
            actions->Add(action, line.id);
        }
    }
    // Recent files the list does not hold yet stay out of the menu.
    QMenu* file = menus[0] ? bar->findChild<QMenu*>("&File") : nullptr;
    if (file)
        QObject::connect(file, &QMenu::aboutToShow, file, [file] {
            for (QAction* a : file->actions()) {
                const UINT id = CCommandActions::CommandId(a);
                if (id > ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + 16)
                    a->setVisible(a->isEnabled());
            }
        });
    for (const Accelerator& key : MainAccelerators()) {
        QAction* action = actions->Find(key.id);
        if (!action) {
            action = new QAction(window);
            window->addAction(action);
            actions->Add(action, key.id);
        }
        action->setShortcuts(QKeySequence::listFromString(QString::fromLatin1(key.keys).replace(';', "; ")));
    }
}

void CMainFrame::CreateStatusBar(bool visible)
{
    m_pStatusBar = new QStatusBar(GetMainWindow());
    m_pStatusBar->setObjectName(QString::number(AFX_IDW_STATUS_BAR));
    m_pStatusBar->setSizeGripEnabled(true);
    m_pPane[0] = new QLabel(m_pStatusBar);
    m_pPane[1] = new QLabel(m_pStatusBar);
    m_pPane[0]->setObjectName("pane0");
    m_pPane[1]->setObjectName("pane1");
    m_pPane[1]->setFixedWidth(kStatusPane1Width);
    m_pStatusBar->addWidget(m_pPane[0], 1);
    m_pStatusBar->addPermanentWidget(m_pPane[1]);
    GetMainWindow()->setStatusBar(m_pStatusBar);
    m_pStatusBar->setVisible(visible);
}

void CMainFrame::CreateToolBars()
{
    QMainWindow* window = GetMainWindow();
    CCommandActions* actions = GetCommandActions();
    for (const ToolBarSpec& spec : MainToolBars()) {
        auto* bar = new QToolBar(QString::fromLatin1(spec.name), window);
        bar->setObjectName(QString::fromLatin1(spec.name));
        bar->setIconSize(QSize(kToolButtonWidth, kToolButtonHeight));
        bar->setAllowedAreas(Qt::AllToolBarAreas);
        for (UINT id : spec.buttons) {
            if (!id) {
                bar->addSeparator();
                continue;
            }
            QAction* action = actions->Find(id);
            action->setIcon(ToolButtonIcon(id));
            bar->addAction(action);
        }
        window->addToolBar(Qt::TopToolBarArea, bar);
        bar->setVisible(spec.barId == AFX_IDW_TOOLBAR);
        m_toolBars[spec.barId] = bar;
    }
}

QToolBar* CMainFrame::GetToolBar(UINT nBarId) const
{
    const auto it = m_toolBars.find(nBarId);
    return it == m_toolBars.end() ? nullptr : it->second;
}

QMenu* CMainFrame::GetMenu(const char* title) const
{
    QMainWindow* window = GetMainWindow();
    return window ? window->menuBar()->findChild<QMenu*>(QString::fromLatin1(title)) : nullptr;
}

std::string CMainFrame::GetPaneText(int nPane) const
{
    if (nPane < 0 || nPane > 1 || !m_pPane[nPane])
        return std::string();
    return Afx1252FromQString(m_pPane[nPane]->text());
}

void CMainFrame::ShowDlgBar(BOOL bShow)
{
    if (m_pDlgBar)
        m_pDlgBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CMainFrame::SetCoordinates(const CPt2& point)
{
    if (m_pDlgBar)
        m_pDlgBar->SetCoordinates(point);
}

LRESULT CMainFrame::OnTaskPrompt(WPARAM, LPARAM lParam)
{
    if (m_pPane[0])
        m_pPane[0]->setText(AfxQStringFrom1252(lParam ? reinterpret_cast<const char*>(lParam) : ""));
    return 0;
}

LRESULT CMainFrame::OnStatusText(WPARAM wParam, LPARAM lParam)
{
    if (!m_pPane[1])
        return 0;
    std::string text;
    if (wParam == 1)
        text = LoadString(UINT(lParam));
    else if (lParam)
        text = reinterpret_cast<const char*>(lParam);
    m_pPane[1]->setText(AfxQStringFrom1252(text));
    m_pPane[1]->repaint();
    return 0;
}

LRESULT CMainFrame::OnSetHoverWindow(WPARAM, LPARAM lParam)
{
    if (CEtchelApp* app = GetEtchelApp())
        app->SetHoverWindow(reinterpret_cast<CWnd*>(lParam));
    return 0;
}

namespace {

bool ReplacesDrawing(UINT id)
{
    return id == ID_FILE_NEW || id == ID_FILE_OPEN || (id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + 16);
}

}  // namespace

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (!m_bWizardOpen || !ReplacesDrawing(nID) || pHandlerInfo)
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    if (nCode == CN_UPDATE_COMMAND_UI) {
        // The recent file entries keep their texts.
        CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        static_cast<CCmdUI*>(pExtra)->Enable(FALSE);
    }
    return TRUE;
}

CEtchelView* CMainFrame::GetDrawingView() const
{
    return dynamic_cast<CEtchelView*>(GetActiveView());
}

void CMainFrame::StartDrawCommand(CSelTask* (*create)())
{
    if (CEtchelApp* app = GetEtchelApp())
        app->RecordLastCommand();
    if (CEtchelView* view = GetDrawingView())
        view->SetTask(create());
}

void CMainFrame::OnDrawLine()
{
    StartDrawCommand(&CreateDrawLineTask);
}

void CMainFrame::OnUpdateDrawCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bWizardSelecting);
}

void CMainFrame::OnFileOpen()
{
    CEtchelView* view = GetDrawingView();
    if (view) {
        ::SendMessage(view, WM_END_TASK, 1, 0);
        view->SetMouseEnabled(FALSE);
    }
    AfxGetDocManager()->OnFileOpen();
    if (CEtchelView* now = GetDrawingView())
        now->SetMouseEnabled(TRUE);
}

void CMainFrame::OnActivateApp(BOOL bActive)
{
    if (CEtchelView* view = GetDrawingView())
        view->SetMouseEnabled(bActive);
}

void CMainFrame::OnSnapSetup()
{
    CEtchelApp* app = GetEtchelApp();
    if (!app)
        return;
    CSnapDlg dlg(&app->m_filter, &app->m_snaps);
    if (dlg.DoModal() != IDOK)
        return;
    g_snapAperture = app->m_snaps.GetAperture();
    if (CView* view = GetActiveView()) {
        ::PostMessage(view, WM_GRID_CHANGED, 0, 0);
        if (dlg.m_nGridChanged)
            ::PostMessage(view, WM_REDRAW_VIEW, 0, 0);
    }
}

void CMainFrame::OnEngravingSetup()
{
    GetCamInfo();
    DoEngravingSetup();
}

void CMainFrame::OnViewNcFile()
{
    CNCFileViewer viewer;
    viewer.SetFileName(GetCamInfo()->GetNcFilePath());
    viewer.DoModal();
}

void CMainFrame::OnUpdateViewNcFile(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_camInfo.m_ncWritten != 0);
}

void CMainFrame::OnUnits(UINT nID)
{
    GetCamInfo()->SetUnits(nID == ID_UNITS_MILLIMETERS ? 1 : 0);
}

void CMainFrame::OnUpdateUnits(CCmdUI* pCmdUI)
{
    const int units = m_camInfo.GetUnits();
    pCmdUI->SetCheck((pCmdUI->m_nID == ID_UNITS_MILLIMETERS) == (units == 1));
}

void CMainFrame::OnCoordMode(UINT nID)
{
    if (m_pDlgBar)
        m_pDlgBar->SetCoordMode(nID == ID_COORD_ABSOLUTE ? 0 : nID == ID_COORD_RELATIVE ? 1 : 2);
}

void CMainFrame::OnUpdateCoordMode(CCmdUI* pCmdUI)
{
    const CEtchelApp* app = GetEtchelApp();
    const int mode = app ? app->m_nCoordMode : 0;
    const UINT id = pCmdUI->m_nID;
    pCmdUI->SetCheck((id == ID_COORD_ABSOLUTE && mode == 0) || (id == ID_COORD_RELATIVE && mode == 1) ||
                     (id == ID_COORD_POLAR && mode == 2));
}

namespace {
QWidget* BarOfToggle(const std::map<UINT, QToolBar*>& bars, QStatusBar* status, UINT nID)
{
    if (nID == ID_VIEW_STATUS_BAR)
        return status;
    for (const ToolBarSpec& spec : MainToolBars())
        if (spec.toggleId == nID || (nID == ID_VIEW_TOOLBAR && spec.barId == AFX_IDW_TOOLBAR)) {
            const auto it = bars.find(spec.barId);
            return it == bars.end() ? nullptr : it->second;
        }
    return nullptr;
}
}  // namespace

void CMainFrame::OnToggleBar(UINT nID)
{
    if (QWidget* bar = BarOfToggle(m_toolBars, m_pStatusBar, nID))
        bar->setVisible(bar->isHidden());
}

void CMainFrame::OnUpdateToggleBar(CCmdUI* pCmdUI)
{
    QWidget* bar = BarOfToggle(m_toolBars, m_pStatusBar, pCmdUI->m_nID);
    pCmdUI->SetCheck(bar && !bar->isHidden());
}

void CMainFrame::OnAlwaysOnTop()
{
    if (CEtchelApp* app = GetEtchelApp()) {
        app->m_cmdInfo.m_bT = !app->m_cmdInfo.m_bT;
        ApplyAlwaysOnTop();
    }
}

void CMainFrame::OnUpdateAlwaysOnTop(CCmdUI* pCmdUI)
{
    const CEtchelApp* app = GetEtchelApp();
    pCmdUI->SetCheck(app && app->m_cmdInfo.m_bT);
}

void CMainFrame::ApplyAlwaysOnTop()
{
    const CEtchelApp* app = GetEtchelApp();
    QMainWindow* window = GetMainWindow();
    if (!app || !window)
        return;
    const bool onTop = app->m_cmdInfo.m_bT != 0;
    if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        // Changing the hint re-creates the window: it keeps its place, size and state.
        const QRect geometry = window->geometry();
        const Qt::WindowStates state = window->windowState();
        const bool visible = window->isVisible();
        window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        window->setGeometry(geometry);
        window->setWindowState(state);
        if (visible)
            window->show();
    }
    if (QAction* item = GetCommandActions()->Find(ID_ALWAYS_ON_TOP)) {
        item->setCheckable(true);
        item->setChecked(onTop);
    }
}

void CMainFrame::OnGoToCam()
{
    CEtchelApp* app = GetEtchelApp();
    CCamInfo* cam = GetCamInfo();
    const std::string windowClass = app ? app->m_strCompanionClass : std::string();
    ForeignWindow companion;
    if (!AfxFindForeignWindow(windowClass, &companion)) {
        if (AfxMessageBox(IDS_START_COMPANION, MB_OKCANCEL) != IDOK)
            return;
        if (cam->m_companionPath.empty()) {
            AfxMessageBox(kCompanionPathHint, MB_OK);
            return;
        }
        const int result = AfxStartProgram(cam->m_companionPath);
        if (result < 32) {
            const char* text = AfxFindString(IDS_START_ERROR_BASE + UINT(result));
            const std::string message = text ? text : LoadString(IDS_UNKNOWN_ERROR);
            AfxMessageBoxFor(this, message.c_str(), LoadString(IDS_START_ERROR_CAPTION).c_str(),
                             MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        if (!AfxFindForeignWindow(windowClass, &companion))
            return;
    }
    if (companion.visible)
        AfxBringForeignWindowToFront(companion);
}

int CMainFrame::LoadSaveSettings(BOOL bSave)
{
    CEtchelApp* app = GetEtchelApp();
    if (!app)
        return 1;
    const std::string rights = app->m_strDataFolder + "Security.dat";
    CView* view = GetActiveView();
    if (bSave) {
        SaveBarState(GetMainWindow(), kBarState);
        app->WriteProfileInt("Preferences", "InitialMode", m_nDefaultSecurityMode);
        m_security.Write(rights.c_str());
        GetCamInfo()->SaveSettings();
        if (view)
            ::SendMessage(view, WM_VIEW_SETTINGS, 1, 0);
    } else {
        LoadBarState(GetMainWindow(), kBarState);
        if (view)
            ::SendMessage(view, WM_VIEW_SETTINGS, 0, 0);
        m_nDefaultSecurityMode = app->GetProfileInt("Preferences", "InitialMode", 1);
        m_security.ReadOrDefault(rights.c_str());
        m_security.SetMode(m_nDefaultSecurityMode);
    }
    return 1;
}

void CMainFrame::OnClose()
{
    CEtchelApp* app = GetEtchelApp();
    // Every setting of the closing window reaches the settings file in one save.
    if (app)
        app->BeginProfileBatch();
    WINDOWPLACEMENT wp {};
    if (app && GetPlacement(&wp)) {
        wp.flags = wp.showCmd == SW_SHOWMAXIMIZED ? WPF_RESTORETOMAXIMIZED : 0;
        app->WriteWindowPlacement(wp, "Settings", "WindowPos");
        const QToolBar* main = GetToolBar(AFX_IDW_TOOLBAR);
        app->WriteProfileInt("Settings", "ToolBarVisible", main && !main->isHidden() ? 1 : 0);
        app->WriteProfileInt("Settings", "StatusBarVisible", m_pStatusBar && !m_pStatusBar->isHidden() ? 1 : 0);
    }
    LoadSaveSettings(TRUE);
    if (app) {
        app->SaveSettings();
        app->EndProfileBatch();
    }
    CFrameWnd::OnClose();
}

BOOL CMainFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_SHOWWINDOW && wParam && m_bFirstShow) {
        m_bFirstShow = 0;
        RestoreWindowPlacement();
        ApplyAlwaysOnTop();
        if (auto* db = dynamic_cast<CDatabase*>(GetActiveDocument()); db && m_pDlgBar)
            db->SetLayerUI(&m_pDlgBar->GetLayerCombo());
    }
    return CFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
}
