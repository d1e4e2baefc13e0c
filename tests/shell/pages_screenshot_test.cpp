// What a person sees of the property pages: each page shown in a real window on an X server
// (Xvfb), captured from the server by ImageMagick's import into the build folder's
// "screenshots" folder. The test runs this executable once more on an X server of its own, as the
// program that shows the pages (ETCH_SCREENSHOT_DIR set).
#include "shell/prefs/dlg_pref_tab.h"
#include "shell/security/dlg_pref_security.h"
#include "shell/security/security_hooks.h"

#include "model/db_view.h"
#include "tests/platform/harness_support.h"
#include "tests/shell/real_dialog_support.h"
#include "tests/shell/shell_test_support.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const char kShotFolder[] = ETCH_BINARY_DIR "/screenshots/";

struct Shot {
    const char* file;
    int page;
};

// Runs argv without a shell; its exit status, -1 when it could not run.
int RunProgram(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Shows the sheet on the server and captures its window once per shot.
void CaptureSheet(CPropertySheet& sheet, const std::vector<Shot>& shots, const std::string& folder)
{
    RealDialogUi ui;
    RunWhenModalShown([&](QDialog& w) {
        for (const Shot& shot : shots) {
            sheet.SetActivePage(shot.page);
            ASSERT_TRUE(WaitForPaint(*sheet.GetActivePage()->GetWindow()));  // mapped and painted
            char id[32];
            std::snprintf(id, sizeof id, "0x%llx", static_cast<unsigned long long>(w.winId()));
            EXPECT_EQ(RunProgram({"/usr/bin/import", "-window", id, folder + shot.file}), 0) << shot.file;
        }
        sheet.PressCancel();
    });
    sheet.DoModal();
}

class PageScreenshots : public QtWidgetsTest {};

TEST_F(PageScreenshots, ShowEachPage)
{
    const char* folder = std::getenv("ETCH_SCREENSHOT_DIR");
    if (!folder)
        GTEST_SKIP() << "run by EachPageOnARealXServer";
    static CSecurityTable table;
    table.Init(g_defaultLockableCommands, kDefaultLockableCount);
    table.SetAll(1);
    table.SetAllowed(32826, 0);
    table.SetMode(1);
    const SecurityHooks hooks = {[] { return &table; }, [] { return 0; }, [](int) {}};
    SecurityInstallHooks(&hooks);
    CPropertySheet sheet(0, "Engraving Setup");
    CDlgPrefSecurity security;
    sheet.AddPage(&security);
    CaptureSheet(sheet, {{"security_page.png", 0}}, folder);
    SecurityInstallHooks(nullptr);

    CDBView view;
    view.Create(nullptr, GeoBox{0, 0, 40, 30}, 0);
    CDlgPrefTab prefs(&view);
    CaptureSheet(prefs, {{"preferences_general.png", 0}, {"preferences_display.png", 1}}, folder);
}

TEST(PageScreenshotsOnXvfb, EachPageOnARealXServer)
{
    if (std::getenv("ETCH_SCREENSHOT_DIR"))
        GTEST_SKIP();
    if (access("/usr/bin/Xvfb", X_OK) != 0 || access("/usr/bin/import", X_OK) != 0)
        GTEST_SKIP() << "no Xvfb or ImageMagick";
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = '\0';
    RunProgram({"/bin/mkdir", "-p", kShotFolder});
    const std::vector<std::string> files = {"security_page.png", "preferences_general.png",
                                            "preferences_display.png"};
    for (const std::string& f : files)
        std::remove((kShotFolder + f).c_str());
    ASSERT_EQ(RunProgram({"/usr/bin/python3", ETCH_SOURCE_DIR "/tests/common/own_x_server.py", "1280x1024x24",
                          "/usr/bin/env", "QT_QPA_PLATFORM=xcb",
                   std::string("ETCH_SCREENSHOT_DIR=") + kShotFolder, self,
                   "--gtest_filter=PageScreenshots.ShowEachPage"}),
              0);
    for (const std::string& f : files) {
        const QImage shot(QString::fromStdString(kShotFolder + f));
        ASSERT_FALSE(shot.isNull()) << f;
        EXPECT_GT(shot.width(), 300) << f;
        EXPECT_GT(shot.height(), 150) << f;
        // A page with its controls, not an empty window.
        EXPECT_GT(CountNot(shot, shot.pixel(shot.width() / 2, 2) & 0xFFFFFF), shot.width() * shot.height() / 50) << f;
    }
}

}  // namespace
