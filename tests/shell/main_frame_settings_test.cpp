// What the main frame keeps between runs (its placement in its text form, the settings
// written at close even when the close is cancelled) and what it reaches outside: the
// companion CAM program and the help window.
#include "frame_test_support.h"

#include "platform/messages.h"
#include "platform/resource_ids.h"
#include "platform/doc.h"
#include "platform/property_sheet.h"
#include "shell/prefs/dlg_pref_tab.h"
#include "shell/security/dlg_pref_security.h"
#include "tests/shell/real_dialog_support.h"
#include "tests/platform/harness_support.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>

#include <chrono>
#include <filesystem>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string FirstRunPlacement(int left)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return "0,1,-1,-1,-1,-1," + std::to_string(left) + ",0," + std::to_string(area.x() + area.width()) + "," +
           std::to_string(area.y() + area.height());
}

}  // namespace

TEST_F(FrameTest, FirstRunCoversTheWorkAreaAndLaterRunsRestoreThePlacement)
{
    Start();
    EXPECT_EQ(Setting("Settings", "WindowStateVersion"), "1");
    EXPECT_EQ(Setting("Settings", "WindowPos"), FirstRunPlacement(0));
    QMainWindow* window = Frame().GetMainWindow();
    window->setGeometry(100, 80, 640, 480);
    Stop();
    EXPECT_EQ(Setting("Settings", "WindowPos"), std::string());  // no application now
    EXPECT_NE(Ini().find("WindowPos=0,1,-1,-1,-1,-1,100,80,740,560\n"), std::string::npos) << Ini();

    Start({"-E"});
    EXPECT_EQ(Frame().GetMainWindow()->geometry(), QRect(100, 80, 640, 480));
    EXPECT_FALSE(Frame().GetMainWindow()->isMaximized());
    EXPECT_EQ(Setting("Settings", "WindowPos"), "0,1,-1,-1,-1,-1,100,80,740,560") << "-E matters on the first run only";
}

TEST_F(FrameTest, ELeavesRoomAtTheLeftOnTheFirstRun)
{
    Start({"-e"});
    EXPECT_EQ(Setting("Settings", "WindowPos"), FirstRunPlacement(230));
    EXPECT_EQ(Frame().GetMainWindow()->geometry().left(), 230);
}

TEST_F(FrameTest, MaximisedReopensMaximisedAndMinimisedReopensNormal)
{
    Start();
    Frame().GetMainWindow()->setGeometry(50, 40, 600, 400);
    Frame().GetMainWindow()->showMaximized();
    Stop();
    EXPECT_NE(Ini().find("WindowPos=2,3,"), std::string::npos) << Ini();
    Start();
    EXPECT_TRUE(Frame().GetMainWindow()->isMaximized());
    Frame().GetMainWindow()->showNormal();
    Frame().GetMainWindow()->showMinimized();
    Stop();
    Start();
    EXPECT_FALSE(Frame().GetMainWindow()->isMinimized());
    EXPECT_FALSE(Frame().GetMainWindow()->isMaximized());
    EXPECT_TRUE(Frame().GetMainWindow()->isVisible());
}

TEST_F(FrameTest, BadOrOffScreenPlacementsStillShowTheWindowOnAScreen)
{
    Start();
    Stop();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const std::string ini = Ini();
    struct Case {
        const char* text;
        bool placed;  // the saved rectangle's size is taken
    };
    for (const Case& c : {Case{"0,1,-1,-1,-1,-1,10,10,300", false}, Case{"whatever", false}, Case{"", false},
                          Case{"0,1,-1,-1,-1,-1,9000,7000,9500,7300", true},
                          Case{"0,1,-1,-1,-1,-1,-4000,-3000,-3500,-2700", true}}) {
        std::string edited = ini;
        const size_t at = edited.find("WindowPos=");
        edited.replace(at, edited.find('\n', at) - at, std::string("WindowPos=") + c.text);
        WriteFileBytes(data + "Etchel.ini", edited);
        Start();
        QMainWindow* window = Frame().GetMainWindow();
        EXPECT_TRUE(window->isVisible()) << c.text;
        EXPECT_FALSE(window->isMaximized()) << c.text;
        EXPECT_TRUE(screen.intersects(window->geometry())) << c.text;
        if (c.placed) {
            EXPECT_EQ(window->size(), QSize(500, 300)) << c.text;
            EXPECT_TRUE(screen.contains(window->geometry())) << c.text;
        }
        Stop();
    }
}

TEST_F(FrameTest, ClosingWritesTheSettingsEvenWhenTheSavePromptIsCancelled)
{
    Start();
    app->m_filter.SetGridSpacing(0.25);
    CDocument* doc = Frame().GetActiveDocument();
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag(TRUE);
    ui->AnswerNextMessageBox(IDCANCEL);
    ::SendMessage(&Frame(), WM_CLOSE, 0, 0);
    ASSERT_NE(GetMainFrame(), nullptr) << "the cancelled close keeps the window";
    const std::string ini = Ini();
    for (const char* line : {"WindowPos=0,1,", "ToolBarVisible=1", "StatusBarVisible=1", "InitialMode=1",
                             "FILTER=", "0.25", "SNAPS=", "SelEntBoxSize=", "[ToolbarPositions-Summary]",
                             "State="})
        EXPECT_NE(ini.find(line), std::string::npos) << line << "\n" << ini;
    doc->SetModifiedFlag(FALSE);
}

// The settings of a closing window reach the file in one save, not one per key: the file
// is renamed into place once.
TEST_F(FrameTest, ClosingSavesTheSettingsFileOnce)
{
    Start();
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, data.c_str(), IN_MOVED_TO), 0);
    ::SendMessage(&Frame(), WM_CLOSE, 0, 0);
    int saves = 0;
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;)
        for (char* p = buffer; p < buffer + n; p += sizeof(inotify_event) + ((inotify_event*)p)->len) {
            const inotify_event* e = (const inotify_event*)p;
            saves += e->len && std::string(e->name) == "Etchel.ini";
        }
    close(watch);
    EXPECT_EQ(saves, 1);
    EXPECT_NE(Ini().find("StatusBarVisible=1"), std::string::npos);
    Stop();
}

TEST_F(FrameTest, EditPreferencesOpensTheSheetOnTheViewsRecord)
{
    Start();
    std::vector<std::string> captions;
    ui->OnDialog(0, [&](CModalDialogHost& host) {
        auto& sheet = static_cast<CPropertySheet&>(host);
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            captions.push_back(sheet.GetPage(i)->GetCaption());
        return IDCANCEL;
    });
    Command(ID_EDIT_PREFERENCES);
    EXPECT_EQ(captions, (std::vector<std::string>{"General", "Display"}));
    Stop();
}

TEST_F(FrameTest, TheSecurityPageEditsTheFramesRightsWhichTheCloseWrites)
{
    Start();
    ASSERT_EQ(Frame().GetSecurityTable().GetMode(), 1);  // "InitialMode" missing: Administrator
    {
        RealDialogUi real;
        CPropertySheet sheet(0, "Engraving Setup");
        CDlgPrefSecurity page;
        sheet.AddPage(&page);
        RunWhenModalShown([&](QDialog& w) {
            page.m_listFns.SetCurSel(0);  // Edit Material Library
            page.OnDblClkCommandList();
            Control<QAbstractButton>(w, IDC_SECURITY_USER)->click();
            Control<QAbstractButton>(w, IDC_SECURITY_CHANGE_MODE)->click();  // to User mode
            Control<QAbstractButton>(w, IDOK)->click();
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
    }
    EXPECT_EQ(Frame().GetSecurityTable().GetMode(), 0);
    EXPECT_EQ(Frame().GetSecurityTable().IsAllowed(32827), 0);
    EXPECT_EQ(Frame().GetSecurityTable().IsAllowed(32826), 1);
    EXPECT_EQ(Frame().GetDefaultSecurityMode(), 0);
    Stop();
    EXPECT_NE(Ini().find("InitialMode=0"), std::string::npos);
    CSecurityTable written;
    ASSERT_EQ(written.Read((data + "Security.dat").c_str()), 1);
    written.SetMode(0);
    EXPECT_EQ(written.IsAllowed(32827), 0);
    EXPECT_EQ(written.IsAllowed(32829), 1);
}

TEST_F(FrameTest, BarLayoutAndTheStatusBarComeBackAsTheyWereLeft)
{
    Start();
    Command(ID_VIEW_BAR_SNAP);
    Command(ID_VIEW_STATUS_BAR);
    Stop();
    EXPECT_NE(Ini().find("StatusBarVisible=0"), std::string::npos);
    Start();
    EXPECT_TRUE(Frame().GetToolBar(AFX_IDW_TOOLBAR_SNAP)->isVisible());
    EXPECT_FALSE(Frame().GetToolBar(AFX_IDW_TOOLBAR_DRAW)->isVisible());
    EXPECT_FALSE(Frame().GetStatusBar()->isVisible());
}

TEST_F(FrameTest, GoToCamAsksThenStartsTheCompanionOrSaysWhyNot)
{
    Start();
    const std::string question = "Tarnwick Application is not currently running.\nStart Tarnwick?";
    const std::string hint = "Unable to find Tarnwick Milling application.\nYou will have to use the \"Preferences\" "
                             "dialog\n[under the \"Edit\\Preferences\" menu] to enter the pathname first.";
    const std::string folder = root / "cam tools;x/";
    fs::create_directories(folder);
    WriteFileBytes(folder + "plain.txt", "not a program\n");
    const std::string marker = root / "started.log";
    const std::string script = folder + "run me.sh";
    WriteFileBytes(script, "#!/bin/sh\necho \"$#:$0\" >> '" + marker + "'\n");
    chmod(script.c_str(), 0755);
    struct Case {
        const char* name;
        std::string path;
        int answer;                         // to the question
        std::vector<std::string> messages;  // after the question
    };
    const Case cases[] = {
        {"cancelled", script, IDCANCEL, {}},
        {"no path yet", "", IDOK, {hint}},
        {"missing file", folder + "missing", IDOK, {"File was not found."}},
        {"missing folder", root / "nowhere/cam", IDOK, {"Path was not found."}},
        {"not executable", folder + "plain.txt", IDOK, {"Sharing or network-protection error."}},
        {"a folder", folder, IDOK, {"Sharing or network-protection error."}},
        {"a real program", script, IDOK, {}},
    };
    for (const Case& c : cases) {
        const size_t before = ui->MessageBoxes().size();
        Frame().GetCamInfo()->m_companionPath = c.path;
        ui->AnswerNextMessageBox(c.answer);
        Command(ID_FILE_GOTO_CAM);
        std::vector<std::string> shown;
        for (size_t i = before; i < ui->MessageBoxes().size(); ++i)
            shown.push_back(ui->MessageBoxes()[i].request.text);
        ASSERT_FALSE(shown.empty()) << c.name;
        EXPECT_EQ(shown.front(), question) << c.name;
        EXPECT_EQ(std::vector<std::string>(shown.begin() + 1, shown.end()), c.messages) << c.name;
        if (c.messages.size() == 1 && c.messages[0] != hint) {
            EXPECT_EQ(ui->MessageBoxes().back().request.caption, "Error Starting Tarnwick") << c.name;
            EXPECT_EQ(ui->MessageBoxes().back().request.type & MB_ICONMASK, MB_ICONEXCLAMATION) << c.name;
        }
    }
    // Started once, with its own path as the whole command line and no shell in between
    // (a shell would have split the path at the blank and the semicolon).
    ASSERT_TRUE(PumpQtUntil([&] { return FileExists(marker); }, 5000));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(ReadFileBytes(marker), "0:" + script + "\n");
}

TEST_F(FrameTest, HelpOpensOverTheMainWindowLessItsLeft200Pixels)
{
    Start();
    QMainWindow* window = Frame().GetMainWindow();
    window->setGeometry(40, 30, 900, 600);
    struct Case {
        UINT command;
        const char* file;
    };
    for (const Case& c : {Case{ID_HELP, "Etchelworks.html"}, Case{ID_HELP_INDEX, "Etchelworks-index.html"}}) {
        Command(c.command);
        QDialog* help = app->GetHelpWindow().Window();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->geometry(), QRect(240, 30, 700, 600));
        auto* browser = help->findChild<QTextBrowser*>();
        ASSERT_NE(browser, nullptr);
        EXPECT_TRUE(browser->source().toLocalFile().endsWith(c.file)) << browser->source().toString().toStdString();
        EXPECT_GT(browser->document()->characterCount(), 100) << c.file;
    }
    EXPECT_TRUE(ui->MessageTexts().empty() || ui->MessageTexts().back().find("help") == std::string::npos);
}

TEST_F(FrameTest, AMissingHelpFileIsSaidByName)
{
    // An installation without its help pages.
    const std::string share = root / "share/";
    const std::string install = MakeBareInstallation(share);
    env.Set("ETCH_SHARE_DIR", share);
    Start();
    Command(ID_HELP_INDEX);
    ASSERT_FALSE(ui->MessageTexts().empty());
    EXPECT_EQ(ui->MessageTexts().back(), "Cannot open the help file " + install + "Help/Etchelworks-index.html.");
    EXPECT_FALSE(app->GetHelpWindow().Window() && app->GetHelpWindow().Window()->isVisible());
}
