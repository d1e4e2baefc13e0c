// The main frame in a started program (offscreen): its bars and menus, the status panes
// and their messages, the stays-on-top switch, the minimum size, the window placement and
// the settings written at close.
#include "frame_test_support.h"

#include "cam/ui/eng_setup.h"
#include "platform/messages.h"
#include "platform/qt_cmdui.h"
#include "platform/resource_ids.h"
#include "editor/draw_line.h"
#include "editor/etchel_view.h"
#include "model/ent_stock.h"
#include "platform/printer_setup.h"
#include "shell/dlg_about.h"
#include "shell/dlg_bar.h"
#include "shell/dlg_nc_viewer.h"
#include "shell/dlg_snap_setup.h"
#include "shell/main_frame_menus.h"
#include "tests/platform/harness_support.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>

#include <set>

namespace {

std::vector<UINT> ButtonIds(QToolBar* bar)
{
    std::vector<UINT> ids;
    for (QAction* a : bar->actions())
        ids.push_back(a->isSeparator() ? 0 : CCommandActions::CommandId(a));
    return ids;
}

void CollectMenuIds(QMenu* menu, std::set<UINT>& ids)
{
    for (QAction* a : menu->actions()) {
        if (a->menu())
            CollectMenuIds(a->menu(), ids);
        else if (UINT id = CCommandActions::CommandId(a))
            ids.insert(id);
    }
}

}  // namespace

TEST_F(FrameTest, SevenBarsOnlyTheMainOneShownAndTwoStatusPanes)
{
    Start();
    QMainWindow* window = Frame().GetMainWindow();
    for (const ToolBarSpec& spec : MainToolBars()) {
        QToolBar* bar = Frame().GetToolBar(spec.barId);
        ASSERT_NE(bar, nullptr) << spec.name;
        EXPECT_EQ(ButtonIds(bar), spec.buttons) << spec.name;
        EXPECT_EQ(bar->isVisible(), spec.barId == AFX_IDW_TOOLBAR) << spec.name;
        EXPECT_EQ(window->toolBarArea(bar), Qt::TopToolBarArea) << spec.name;
        EXPECT_EQ(bar->iconSize(), QSize(24, 21));
    }
    EXPECT_EQ(window->findChildren<QToolBar*>().size(), 7);
    ASSERT_NE(Frame().GetStatusBar(), nullptr);
    EXPECT_TRUE(Frame().GetStatusBar()->isVisible());
    EXPECT_EQ(Frame().GetStatusBar()->findChild<QLabel*>("pane1")->width(), kStatusPane1Width);
    ASSERT_NE(Frame().GetDlgBar(), nullptr);
    EXPECT_TRUE(Frame().GetDlgBar()->IsWindowVisible());
    EXPECT_EQ(window->minimumSize(), QSize(kMinTrackWidth, kMinTrackHeight));
    window->resize(100, 50);
    EXPECT_GE(window->width(), kMinTrackWidth);
    EXPECT_GE(window->height(), kMinTrackHeight);

    // The bar toggles show and hide their bar and carry its check mark.
    QToolBar* draw = Frame().GetToolBar(AFX_IDW_TOOLBAR_DRAW);
    Command(ID_VIEW_BAR_DRAW);
    EXPECT_TRUE(draw->isVisible());
    EXPECT_TRUE(Action(ID_VIEW_BAR_DRAW)->isChecked());
    Command(ID_VIEW_BAR_DRAW);
    EXPECT_FALSE(draw->isVisible());
    EXPECT_FALSE(Action(ID_VIEW_BAR_DRAW)->isChecked());
    Command(ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(Frame().GetStatusBar()->isVisible());
    EXPECT_FALSE(Action(ID_VIEW_STATUS_BAR)->isChecked());
    Command(ID_VIEW_TOOLBAR);
    EXPECT_FALSE(Frame().GetToolBar(AFX_IDW_TOOLBAR)->isVisible());
}

TEST_F(FrameTest, EveryCommandHasItsMenuItemAndOnlyWorkingOnesAreEnabled)
{
    Start();
    std::set<UINT> inMenus;
    for (QAction* top : Frame().GetMainWindow()->menuBar()->actions())
        if (top->menu())
            CollectMenuIds(top->menu(), inMenus);
    const UINT commands[] = {
        ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_IMPORT, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW,
        ID_FILE_PRINT_SETUP, ID_FILE_GOTO_CAM, ID_FILE_MRU_FILE1, ID_APP_EXIT, ID_EDIT_UNDO, ID_EDIT_REDO, ID_REPEAT_LAST,
        ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_SELECT_ALL, ID_EDIT_LAYERS, ID_EDIT_PREFERENCES, ID_VIEW_ZOOM_IN,
        ID_VIEW_ZOOM_OUT, ID_VIEW_ZOOM_BOX, ID_VIEW_ZOOM_ALL, ID_VIEW_ZOOM_PREVIOUS, ID_VIEW_PAN, ID_VIEW_REDRAW,
        ID_VIEW_SHOW_GRID, ID_VIEW_SHOW_ENDPOINTS, ID_VIEW_SHOW_TEXT, ID_VIEW_SHOW_STOCK, ID_VIEW_TOOLBAR,
        ID_VIEW_STATUS_BAR, ID_VIEW_BAR_DRAW, ID_VIEW_BAR_MODIFY, ID_VIEW_BAR_SNAP, ID_VIEW_BAR_DISPLAY,
        ID_VIEW_BAR_MEASURE, ID_VIEW_BAR_ENGRAVE, ID_ALWAYS_ON_TOP, ID_DRAW_LINE, ID_DRAW_ARC3P, ID_DRAW_ARC_RADIUS,
        ID_DRAW_RECTANGLE, ID_DRAW_CIRCLE, ID_DRAW_POINT, ID_DRAW_TEXT, ID_COORD_ABSOLUTE, ID_COORD_RELATIVE,
        ID_COORD_POLAR, ID_MODIFY_DELETE, ID_MODIFY_MOVE, ID_MODIFY_COPY, ID_MODIFY_ROTATE, ID_MODIFY_SCALE,
        ID_MODIFY_MIRROR, ID_MODIFY_TRIM, ID_MODIFY_BREAK, ID_MODIFY_FILLET, ID_MODIFY_OFFSET, ID_MODIFY_TEXT,
        ID_MODIFY_EXPLODE, ID_MODIFY_CHANGE_LAYER, ID_SNAP_ENDPOINT, ID_SNAP_INTERSECTION, ID_SNAP_CENTER,
        ID_SNAP_MIDPOINT, ID_SNAP_NEAR, ID_SNAP_PERPENDICULAR, ID_SNAP_TANGENT, ID_SNAP_QUADRANT, ID_SNAP_POINT,
        ID_SNAP_SNAPS, ID_SNAP_ORTHO, ID_SNAP_GRID, ID_SNAP_SETUP, ID_TOOLS_GROUP, ID_TOOLS_UNGROUP,
        ID_MEASURE_DISTANCE, ID_MEASURE_ANGLE, ID_TOOLS_QUERY, ID_TOOLS_TYPE, ID_CHOOSE_FONT, ID_ENGRAVE,
        ID_ENGRAVING_SETUP, ID_UNITS_INCHES, ID_UNITS_MILLIMETERS, ID_VIEW_NC_FILE, ID_HELP, ID_HELP_INDEX,
        ID_APP_ABOUT};
    for (UINT id : commands) {
        EXPECT_TRUE(inMenus.count(id)) << "no menu item for " << id;
        EXPECT_FALSE(Action(id)->statusTip().isEmpty()) << "no status prompt for " << id;
    }
    // A command is enabled only while something takes it.
    struct Case {
        UINT id;
        bool enabled;
    };
    for (const Case& c : {Case{ID_FILE_NEW, true}, Case{ID_FILE_OPEN, true}, Case{ID_SNAP_SETUP, true},
                          Case{ID_FILE_GOTO_CAM, true}, Case{ID_APP_ABOUT, true}, Case{ID_HELP, true},
                          Case{ID_COORD_POLAR, true}, Case{ID_ENGRAVING_SETUP, true}, Case{ID_ENGRAVE, true}, Case{ID_MODIFY_FILLET, true},
                          Case{ID_FILE_MRU_FILE1 + 1, false}})
        EXPECT_EQ(Action(c.id)->isEnabled(), c.enabled) << c.id;
    // The keys, as the menu shows them.
    for (const Accelerator& key : MainAccelerators())
        EXPECT_FALSE(Action(key.id)->shortcuts().isEmpty()) << key.id;
    EXPECT_EQ(Action(ID_SNAP_ENDPOINT)->shortcuts(), QKeySequence::listFromString("F2; Ctrl+F2"));
    EXPECT_EQ(Action(ID_EDIT_UNDO)->shortcut(), QKeySequence("Ctrl+Z"));
    EXPECT_EQ(Action(ID_PAN_LEFT)->shortcut(), QKeySequence("Ctrl+Left"));
}

TEST_F(FrameTest, StatusPanesShowPromptsAndTexts)
{
    Start();
    ::SendMessage(&Frame(), WM_TASK_PROMPT, 0, reinterpret_cast<LPARAM>("Select Start Point of Line"));
    EXPECT_EQ(Frame().GetPaneText(0), "Select Start Point of Line");
    struct Case {
        WPARAM wParam;
        LPARAM lParam;
        const char* shown;
    };
    const char* own = "3 Entities Selected";
    for (const Case& c : {Case{1, 1019, "Draw Line"}, Case{0, reinterpret_cast<LPARAM>(own), own},
                          Case{0, 0, ""}, Case{1, 65000, ""}})
        EXPECT_EQ((::SendMessage(&Frame(), WM_STATUS_TEXT, c.wParam, c.lParam), Frame().GetPaneText(1)), c.shown);
    EXPECT_EQ(Frame().GetPaneText(0), "Select Start Point of Line") << "pane 0 keeps its prompt";
}

TEST_F(FrameTest, HoverWindowMessageRecordsTheWindowAndTellsThePreviousOne)
{
    Start();
    CTestWnd first, second;
    ASSERT_TRUE(first.Create(nullptr, "a", 0, RECT{0, 0, 10, 10}, nullptr, 0));
    ASSERT_TRUE(second.Create(nullptr, "b", 0, RECT{0, 0, 10, 10}, nullptr, 0));
    ::SendMessage(&Frame(), WM_SET_HOVER_WINDOW, 0, reinterpret_cast<LPARAM>(&first));
    EXPECT_EQ(app->GetHoverWindow(), &first);
    ::SendMessage(&Frame(), WM_SET_HOVER_WINDOW, 0, reinterpret_cast<LPARAM>(&second));
    EXPECT_EQ(app->GetHoverWindow(), &second);
    EXPECT_EQ(first.Of(WM_DEACTIVATE_TASK).size(), 1u);
    ::SendMessage(&Frame(), WM_SET_HOVER_WINDOW, 0, 0);
    EXPECT_EQ(app->GetHoverWindow(), nullptr);
    EXPECT_TRUE(second.Of(WM_DEACTIVATE_TASK).empty());
}

TEST_F(FrameTest, AlwaysOnTopFollowsTheSwitchAndTheCommand)
{
    Start({"-T"});
    QMainWindow* window = Frame().GetMainWindow();
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(Action(ID_ALWAYS_ON_TOP)->isChecked());
    const QRect before = window->geometry();
    Command(ID_ALWAYS_ON_TOP);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(Action(ID_ALWAYS_ON_TOP)->isChecked());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), before) << "the window keeps its place";
    Stop();
    EXPECT_EQ(Ini().find("AlwaysOnTop"), std::string::npos) << "the switch is not stored";
}

TEST_F(FrameTest, AboutPrintSetupAndSnapSetupRunTheirDialogs)
{
    Start();
    ui->OnDialog(IDD_SNAP_SETUP, [](CModalDialogHost&) { return IDOK; });
    Command(ID_APP_ABOUT);
    Command(ID_FILE_PRINT_SETUP);
    Command(ID_SNAP_SETUP);
    EXPECT_EQ(ui->Dialogs(), (std::vector<UINT>{IDD_ABOUTBOX, CPrintSetupDialog::kDialogId, IDD_SNAP_SETUP}));
}

TEST_F(FrameTest, EngravingMenuReachesTheLiveJobRecord)
{
    Start();
    CCamInfo* cam = Frame().GetCamInfo();
    Command(ID_UNITS_MILLIMETERS);
    EXPECT_EQ(cam->GetUnits(), 1);
    EXPECT_TRUE(Action(ID_UNITS_MILLIMETERS)->isChecked());
    EXPECT_FALSE(Action(ID_UNITS_INCHES)->isChecked());
    Command(ID_UNITS_INCHES);
    EXPECT_EQ(cam->GetUnits(), 0);
    EXPECT_TRUE(Action(ID_UNITS_INCHES)->isChecked());

    EXPECT_FALSE(Action(ID_VIEW_NC_FILE)->isEnabled()) << "no NC program written yet";
    cam->m_ncWritten = 1;
    EXPECT_TRUE(Action(ID_VIEW_NC_FILE)->isEnabled());
    std::string shown;
    ui->OnDialog(IDD_NC_FILE_VIEWER, [&](CModalDialogHost& d) {
        shown = static_cast<CNCFileViewer&>(d).GetFileName();
        return IDOK;
    });
    Command(ID_VIEW_NC_FILE);
    EXPECT_EQ(shown, cam->GetNcFilePath());
    Command(ID_ENGRAVING_SETUP);
    EXPECT_EQ(ui->Dialogs().back(), 3032u) << "the Engraving Setup sheet";
}

TEST_F(FrameTest, DrawLineIsRecordedForRepeatLastAndWaitsWhileTheWizardSelects)
{
    Start();
    auto* view = dynamic_cast<CEtchelView*>(Frame().GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Action(ID_DRAW_LINE)->isEnabled());
    Command(ID_DRAW_LINE);
    EXPECT_EQ(app->GetLastCommand(), ID_DRAW_LINE);
    CSelTask* first = view->GetTaskStack().GetCurrentTask();
    ASSERT_NE(dynamic_cast<CDrawLine*>(first), nullptr);
    EXPECT_EQ(Frame().GetPaneText(0), "Select Start Point of Line");
    view->SetTask(nullptr);
    Command(ID_REPEAT_LAST);
    EXPECT_NE(dynamic_cast<CDrawLine*>(view->GetTaskStack().GetCurrentTask()), nullptr) << "repeated";
    view->SetTask(nullptr);

    Frame().m_bWizardSelecting = 1;
    EXPECT_FALSE(Action(ID_DRAW_LINE)->isEnabled());
    Frame().m_bWizardSelecting = 0;
    EXPECT_TRUE(Action(ID_DRAW_LINE)->isEnabled());
}

// The curve-editing commands from their Modify bar buttons, each asking for its first pick,
// and again from Repeat Last (RETURN in the drawing).
TEST_F(FrameTest, CurveEditingCommandsStartFromTheirButtonsAndRepeat)
{
    Start();
    auto* view = dynamic_cast<CEtchelView*>(Frame().GetActiveView());
    ASSERT_NE(view, nullptr);
    const struct {
        UINT id;
        const char* prompt;
    } commands[] = {
        {ID_MODIFY_TRIM, "Select Trim/Extend Boundary entity (Hit ESC to Cancel)"},
        {ID_MODIFY_FILLET, "Select first entity for Fillet.  Type new fillet radius at any time (Hit ESC to Cancel)"},
        {ID_MODIFY_OFFSET, "Select entity to Offset (Hit ESC to Cancel)"},
    };
    QToolBar* bar = Frame().GetToolBar(AFX_IDW_TOOLBAR_MODIFY);
    for (const auto& c : commands) {
        QAction* button = nullptr;
        for (QAction* a : bar->actions())
            if (CCommandActions::CommandId(a) == c.id)
                button = a;
        ASSERT_NE(button, nullptr) << c.id;
        Action(c.id);
        ASSERT_TRUE(button->isEnabled()) << c.id;
        button->trigger();
        ASSERT_NE(view->GetTaskStack().GetCurrentTask(), nullptr);
        EXPECT_EQ(view->GetTaskStack().GetCurrentTask()->GetCommandId(), c.id);
        EXPECT_EQ(Frame().GetPaneText(0), c.prompt);
        view->SetTask(nullptr);
        Command(ID_REPEAT_LAST);
        EXPECT_EQ(view->GetTaskStack().GetCurrentTask()->GetCommandId(), c.id) << "repeated";
        view->SetTask(nullptr);
    }
}

// Engraving Setup runs the set-up sheet on the frame's own job record, its pages locked by
// the frame's rights table in User mode; the sheet's OK reaches the frame's record.
TEST_F(FrameTest, EngravingSetupRunsTheSheetOnTheFramesRecordAndRights)
{
    Start();
    CSecurityTable& rights = Frame().GetSecurityTable();
    rights.SetAllowed(ID_RIGHT_SELECT_POST, 0);
    rights.SetMode(0);
    bool postListEnabled = true;
    ui->OnDialog(IDS_ENGRAVING_SETUP, [&](CModalDialogHost& host) {
        CEngSetup& sheet = static_cast<CEngSetup&>(host);
        RunWhenModalShown([&](QDialog& w) {
            sheet.SetActivePage(kSetupPostProcessor);
            postListEnabled = sheet.m_postProcPage.GetDlgItem(IDC_POST_LIST)->isEnabled();
            sheet.SetActivePage(kSetupStockSize);
            qobject_cast<QLineEdit*>(sheet.m_stockDimPage.GetDlgItem(IDC_STOCK_SIZE_X))->setText("2.25");
            w.findChild<QPushButton*>(QString::number(IDOK))->click();
        });
        return host.RunModal();
    });
    CEtchelView* view = dynamic_cast<CEtchelView*>(Frame().GetActiveView());
    ASSERT_TRUE(view && view->GetStock());
    // Where the stock's right edge is drawn, half way up, before and after.
    auto rightEdge = [view](double x) {
        POINT p;
        view->GetViewRecord()->WorldToDevice(CPt2(x, 1.05), p);
        return p;
    };
    const POINT oldEdge = rightEdge(3), newEdge = rightEdge(2.25);
    Command(ID_ENGRAVING_SETUP);
    EXPECT_EQ(ui->Dialogs(), std::vector<UINT>{IDS_ENGRAVING_SETUP});
    EXPECT_FALSE(postListEnabled);
    EXPECT_EQ(Frame().GetCamInfo()->m_stockSize[0], 2.25);
    // The view moved its stock outline on the sheet's message.
    EXPECT_EQ(view->GetStock()->GetExtentsBox()->xmax, 2.25);
    view->Invalidate();
    view->UpdateWindow();
    const QImage& image = view->ClientImage();
    ASSERT_TRUE(image.rect().contains(newEdge.x, newEdge.y)) << "the new edge is in the window";
    const QRgb outline = image.pixel(newEdge.x, newEdge.y);
    EXPECT_NE(outline, image.pixel(newEdge.x + 3, newEdge.y)) << "an outline at the new edge";
    EXPECT_NE(image.pixel(oldEdge.x, oldEdge.y), outline) << "none left at the old edge";
}
