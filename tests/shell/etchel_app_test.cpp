// The application object's start-up and exit with real folders, a real settings file, a
// real single-instance lock and a real (offscreen) main window.
#include "shell/etchel_app.h"

#include "editor/pick_size.h"
#include "kernel/geo_tol.h"
#include "model/database.h"
#include "model/layer.h"
#include "platform/clipboard.h"
#include "platform/doc.h"
#include "platform/frame.h"
#include "platform/recent_files.h"
#include "platform/resource_ids.h"
#include "platform/single_instance.h"
#include "platform/string_table.h"
#include "platform/ui_services.h"
#include "shell/settings/cad_settings.h"
#include "shell_test_support.h"
#include "tests/platform/harness_support.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char kSuccess[] = "The initialization was finished successfully!";

// A user with no folders yet, the build's installation tree, a session folder of its own.
class AppStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        Point("XDG_DOCUMENTS_DIR", root / "docs");
        Point("XDG_DATA_HOME", root / "data");
        Point("HOME", root / "home");
        fs::create_directories(root / "run");
        Point("XDG_RUNTIME_DIR", root / "run");
        documents = root / "docs/Darvomen/Orvelle Engraver/";
        data = root / "data/Darvomen/Orvelle Engraver/";
    }
    void Point(const char* name, const std::string& value) { env.Set(name, value); }
    static QMainWindow* Window(CEtchelApp& app)
    {
        auto* frame = dynamic_cast<CFrameWnd*>(app.m_pMainWnd);
        return frame ? frame->GetMainWindow() : nullptr;
    }

    TempDir root;
    std::string documents, data;
    EnvOverride env;
};

TEST_F(AppStart, FirstStartSetsUpTheUserAndShowsTheWindow)
{
    GeoSetZeroTol(1e-3);
    g_snapAperture = 99;
    CScriptedUi ui;
    CEtchelApp app;
    app.m_arguments = {"etchelworks"};
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{kSuccess});

    EXPECT_EQ(app.m_strDocumentsFolder, documents);
    EXPECT_EQ(app.m_strDataFolder, data);
    EXPECT_EQ(app.GetProfileName(), data + "Etchel.ini");
    EXPECT_TRUE(FileExists(documents + "DEFAULT.DXT")) << "the installation's documents were copied";
    EXPECT_EQ(app.m_strDefaultFolder, documents + "Samples/");
    // The first drawing is the DEFAULT template: its grid spacing replaces the default 0.1.
    EXPECT_EQ(app.m_filter.GetGridSpacing(), 0.25);
    EXPECT_EQ(app.m_filter.GetMode(), 2);
    EXPECT_EQ(app.m_snaps.GetAperture(), 5);
    EXPECT_EQ(g_snapAperture, 5);
    EXPECT_EQ(app.m_strCompanionClass, "Tarnwick");
    EXPECT_NE(app.m_cfPrivate, 0u);
    EXPECT_EQ(ClipboardFormatMime(app.m_cfPrivate), "application/x-etchelworks-dvmclip");
    EXPECT_DOUBLE_EQ(GeoZeroTol(), 1e-6);
    EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "Orvelle_Engraver");

    QMainWindow* window = Window(app);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle().toStdString(), "Untitled - Orvelle Engraver");
    auto* frame = dynamic_cast<CFrameWnd*>(app.m_pMainWnd);
    ASSERT_TRUE(frame->GetActiveView());
    ASSERT_TRUE(frame->GetActiveDocument());
    EXPECT_FALSE(frame->GetActiveDocument()->IsModified()) << "the template is loaded as an unmodified drawing";
    auto* drawing = dynamic_cast<CDatabase*>(frame->GetActiveDocument());
    ASSERT_TRUE(drawing && drawing->GetCurrentLayer());
    EXPECT_STREQ(drawing->GetCurrentLayer()->GetName(), "0") << "DEFAULT's one layer";

    // What the user sees, kept for a look: the frame with its (still empty) drawing view.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    const QImage shot = window->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_GE(shot.width(), 400);
    EXPECT_GE(shot.height(), 300);
    EXPECT_TRUE(shot.save(QString::fromUtf8(ETCH_BINARY_DIR "/etchelworks_window.png")));

    // The lock is held until exit; exit writes the framework's settings.
    CSingleInstanceGuard other("OrvelleAppMutex");
    EXPECT_EQ(other.TryLock(nullptr), 0);
    AfxGetDocManager()->AddToRecentFileList("/work/a.dxf");
    app.ExitInstance();
    EXPECT_EQ(other.TryLock(nullptr), 1);
    EXPECT_NE(ReadFileBytes(data + "Etchel.ini").find("[Recent File List]\nFile1=/work/a.dxf\n"), std::string::npos);
}

TEST_F(AppStart, SecondStartIsQuietAndReadsTheSettingsBack)
{
    {
        CScriptedUi ui;
        CEtchelApp first;
        ASSERT_TRUE(first.InitInstance());
        first.m_filter.SetGridSpacing(0.25);
        first.m_filter.SetOrtho(TRUE);
        first.m_snaps.SetAperture(7);
        first.m_strDefaultFolder = "/srv/parts/";
        first.SaveSettings();
        AfxGetDocManager()->AddToRecentFileList("/srv/parts/plate.dxf");
        first.ExitInstance();
    }
    CScriptedUi ui;
    CEtchelApp app;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(ui.MessageTexts().empty()) << ui.MessageTexts().front();
    EXPECT_EQ(app.m_filter.GetGridSpacing(), 0.25);
    EXPECT_TRUE(app.m_filter.IsOrtho());
    EXPECT_EQ(g_snapAperture, 7);
    EXPECT_EQ(app.m_strDefaultFolder, "/srv/parts/");
    EXPECT_EQ((*AfxGetDocManager()->GetRecentFileList())[0], "/srv/parts/plate.dxf");
    app.ExitInstance();
}

TEST_F(AppStart, SecondCopyIsRefusedAndBringsTheFirstBack)
{
    CScriptedUi ui;
    CEtchelApp app;
    ASSERT_TRUE(app.InitInstance());
    QMainWindow* window = Window(app);
    window->showMinimized();
    ASSERT_TRUE(window->isMinimized());

    int status[2];
    ASSERT_EQ(pipe(status), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The second copy: its own application object, its boxes scripted.
        CScriptedUi childUi;
        CEtchelApp second;
        const bool started = second.InitInstance();
        const bool told = childUi.MessageTexts() == std::vector<std::string>{"Application Already Running"};
        const char answer = !started && told ? '1' : '0';
        (void)!write(status[1], &answer, 1);
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(status[0], &answer, 1), 1);
    waitpid(child, nullptr, 0);
    close(status[0]);
    close(status[1]);
    EXPECT_EQ(answer, '1') << "the second copy ends after its message";
    EXPECT_TRUE(PumpQtUntil([&] { return !window->isMinimized(); })) << "the first copy's window is restored";
    app.ExitInstance();
}

TEST_F(AppStart, FileExitClosesTheWindowAndEndsTheLoop)
{
    CScriptedUi ui;
    CEtchelApp app;
    ASSERT_TRUE(app.InitInstance());
    auto* frame = dynamic_cast<CFrameWnd*>(app.m_pMainWnd);
    ASSERT_TRUE(frame);
    QCoreApplication::processEvents();  // nothing left over from earlier windows
    // The menu command goes the whole route (view, document, frame) to the application.
    frame->SendMessage(WM_COMMAND, ID_APP_EXIT);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    bool stopped = false;
    QTimer::singleShot(3000, [&] { stopped = true; QCoreApplication::quit(); });
    app.Run();
    EXPECT_FALSE(stopped) << "the loop ends by itself once the main window is gone";
    EXPECT_EQ(app.ExitInstance(), 0);
}

TEST_F(AppStart, AFailedUserSetUpEndsStartUp)
{
    // A stamp in the future with both folders present: "Error #0001".
    fs::create_directories(documents);
    fs::create_directories(data);
    Point("ETCH_SHARE_DIR", root / "share");
    fs::create_directories(root / "share/Darvomen/Orvelle Engraver/Documents");
    WriteFileBytes(root / "share/Darvomen/Orvelle Engraver/Install.dat", "[Time]\nlTime=99999999999\n");
    CScriptedUi ui;
    CEtchelApp app;
    EXPECT_FALSE(app.InitInstance());
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(ui.MessageTexts()[0].rfind("Error #0001", 0), 0u);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    app.ExitInstance();
    EXPECT_FALSE(FileExists(data + "Etchel.ini")) << "nothing is written for a start that did not happen";
}

TEST_F(AppStart, DrawingNamedWithLIsOpenedAtTheEnd)
{
    fs::create_directories(documents);
    CScriptedUi ui;
    CEtchelApp app;
    const std::string part = root / "Part.DXF";
    fs::copy_file(ETCH_BINARY_DIR "/share/Darvomen/Orvelle Engraver/Documents/Samples/NAMEPLATE.DXF", part);
    app.m_arguments = {"etchelworks", "-T", "/l:" + part};
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(app.m_cmdInfo.m_bT);
    EXPECT_EQ(app.m_cmdInfo.m_strFile, part);
    auto* frame = dynamic_cast<CFrameWnd*>(app.m_pMainWnd);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetActiveDocument(), nullptr);
    EXPECT_EQ(frame->GetActiveDocument()->GetPathName(), part) << "the drawing named with /L is the open document";
    app.ExitInstance();
}

TEST_F(AppStart, ResourceBundleComesOnlyFromTheProgramsDataFolder)
{
    const std::string share = root / "share/";
    const std::string install = MakeBareInstallation(share);
    Point("ETCH_SHARE_DIR", share);
    const std::string bundle = "128 \"Bundle Engraver\\nDrawing\\nOrvelle\\nAutocad file (*.dxf;*.dxt)\\n.dxf;.dxt\"\n";
    // One in the current folder is never looked at.
    fs::create_directories(root / "cwd");
    WriteFileBytes(root / "cwd/ZORBRES.txt", bundle);
    const fs::path before = fs::current_path();
    fs::current_path(root / "cwd");
    {
        CScriptedUi ui;
        CEtchelApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(Window(app)->windowTitle().toStdString(), "Untitled - Orvelle Engraver");
        app.ExitInstance();
    }
    WriteFileBytes(install + "ZORBRES.txt", bundle);
    {
        CScriptedUi ui;
        CEtchelApp app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(Window(app)->windowTitle().toStdString(), "Drawing - Bundle Engraver");
        app.ExitInstance();
    }
    fs::current_path(before);
    EXPECT_EQ(LoadString(IDR_MAINFRAME).substr(0, 16), "Orvelle Engraver") << "exit frees the bundle";
}

TEST(CommandLine, OnlyTheExactSwitchFormsCount)
{
    TempDir dir;
    const std::string docs = dir / "docs/";
    fs::create_directories(docs);
    WriteFileBytes(dir / "Part.dxf", "x");
    WriteFileBytes(docs + "PLATE.DXF", "x");
    const std::string here = dir / "Part.dxf";
    struct Case {
        std::string arg;
        int l, t, e;
        std::string file;
    } cases[] = {
        {"/l:" + here, 1, 0, 0, here},
        {"-L=" + here, 1, 0, 0, here},  // the path keeps its case
        {"/L:PLATE.DXF", 1, 0, 0, docs + "PLATE.DXF"},  // not here, found in the documents
        {"/L:gone.dxf", 1, 0, 0, "gone.dxf"},  // the open reports it later
        {"/L:C:\\PART", 0, 0, 0, ""},  // no extension
        {"/L:dir.d/part", 0, 0, 0, ""},
        {"-Lx.dx", 0, 0, 0, ""},  // not longer than 5 characters
        {"/Lx.dxf", 0, 0, 0, ""},  // no separator
        {"/lib.dxf", 0, 0, 0, ""},  // an absolute path, never a switch
        {"/L/tmp/a.dxf", 0, 0, 0, ""},
        {"/t", 0, 1, 0, ""},
        {"-T", 0, 1, 0, ""},
        {"/tmp/x.dxf", 0, 0, 0, ""},
        {"/TE", 0, 0, 0, ""},
        {"-e", 0, 0, 1, ""},
        {"/etc", 0, 0, 0, ""},
        {here, 0, 0, 0, ""},  // plain names are not opened
    };
    for (const Case& c : cases) {
        CMyCommandLineInfo info(docs);
        AfxParseCommandLine(info, {"etchelworks", c.arg});
        EXPECT_EQ(info.m_bL, c.l) << c.arg;
        EXPECT_EQ(info.m_bT, c.t) << c.arg;
        EXPECT_EQ(info.m_bE, c.e) << c.arg;
        EXPECT_EQ(info.m_strFile, c.file) << c.arg;
    }
    CMyCommandLineInfo all(docs);
    AfxParseCommandLine(all, {"etchelworks", "-E", here, "/T", "/L:" + here});
    CMyCommandLineInfo copy;
    copy = all;
    EXPECT_TRUE(copy.m_bE && copy.m_bT && copy.m_bL);
    EXPECT_EQ(copy.m_strFile, here);
}

}  // namespace
