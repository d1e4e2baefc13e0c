#include "setup_support.h"

#include "cam/ui/setup_rights.h"
#include "tests/cam/cam_support.h"

#include <QDir>
#include <QPushButton>

#include <sstream>

std::set<unsigned> SetupTest::s_locked;

namespace {

int TestRights(unsigned id)
{
    return SetupTest::s_locked.count(id) ? 0 : 1;
}

}  // namespace

SetupTest::SetupTest() : live((EnsureQtApplication(), world.cam.operator*()))
{
    s_locked.clear();
    CamSetupInstallRights(TestRights);
    mainWnd.Create(nullptr, "Main", WS_POPUP, RECT{0, 0, 400, 300}, nullptr, 0);
    viewStandIn.Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 300, 200}, &mainWnd, 0xE900);
    world.app.m_pMainWnd = &mainWnd;
    live.Init();
}

SetupTest::~SetupTest()
{
    world.app.m_pMainWnd = nullptr;
    CamSetupInstallRights(nullptr);
}

int SetupTest::RunSheet(UINT first, const std::function<void(CEngSetup&, QDialog&)>& act)
{
    CEngSetup sheet(IDS_ENGRAVING_SETUP, nullptr, first);
    RunWhenModalShown([&](QDialog& w) { act(sheet, w); });
    return sheet.DoModal();
}

void SetupTest::WritePost(const std::string& name, const std::string& firstLine, double minRpm, double maxRpm,
                          const char* version)
{
    std::istringstream shipped(ReadBytes(ShippedPostPath()));
    std::ostringstream out;
    std::string line;
    for (int n = 0; std::getline(shipped, line); ++n) {
        if (n == 0)
            line = firstLine;
        else if (n == 1)
            line = std::string("Format Version: ") + version;
        else if (n == 3)
            line = "Minimum Spindle Speed RPM: " + std::to_string(minRpm);
        else if (n == 4)
            line = "Maximum Spindle Speed RPM: " + std::to_string(maxRpm);
        out << line << "\n";
    }
    WriteBytes(world.PostFile(name), out.str());
}

void SetupTest::KeepScreenshot(QWidget& window, const std::string& name)
{
    const QString folder = QString(ETCH_BINARY_DIR) + "/artefacts";
    QDir().mkpath(folder);
    EXPECT_TRUE(window.grab().save(folder + "/" + QString::fromStdString(name) + ".png"));
}

void ClickButton(QDialog& sheet, UINT nID)
{
    QPushButton* b = sheet.findChild<QPushButton*>(QString::number(nID));
    ASSERT_NE(b, nullptr) << nID;
    b->click();
}
