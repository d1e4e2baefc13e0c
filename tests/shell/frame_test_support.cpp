#include "frame_test_support.h"

#include "platform/messages.h"
#include "platform/qt_cmdui.h"
#include "platform/winapp.h"
#include "tests/platform/harness_support.h"

#include <QAction>
#include <QCoreApplication>

#include <filesystem>

void FrameTest::SetUp()
{
    EnsureQtApplication();
    env.Set("XDG_DOCUMENTS_DIR", root / "docs");
    env.Set("XDG_DATA_HOME", root / "data");
    env.Set("HOME", root / "home");
    std::filesystem::create_directories(root / "run");
    env.Set("XDG_RUNTIME_DIR", root / "run");
    documents = root / "docs/Darvomen/Orvelle Engraver/";
    data = root / "data/Darvomen/Orvelle Engraver/";
}

void FrameTest::TearDown()
{
    if (app)
        Stop();
}

void FrameTest::Start(const std::vector<std::string>& arguments)
{
    ui = std::make_unique<CScriptedUi>();
    app = std::make_unique<CEtchelApp>();
    app->m_arguments = {"etchelworks"};
    app->m_arguments.insert(app->m_arguments.end(), arguments.begin(), arguments.end());
    ASSERT_TRUE(app->InitInstance()) << (ui->MessageTexts().empty() ? "" : ui->MessageTexts().back());
    ASSERT_NE(GetMainFrame(), nullptr);
    QCoreApplication::processEvents();
}

void FrameTest::Stop()
{
    if (CMainFrame* frame = GetMainFrame())
        ::SendMessage(frame, WM_CLOSE, 0, 0);
    app->ExitInstance();
    app.reset();
    ui.reset();
    QCoreApplication::processEvents();
}

void FrameTest::Command(UINT nID)
{
    AfxDispatchInput(&Frame(), WM_COMMAND, MAKEWPARAM(WORD(nID), 0), 0);
}

QAction* FrameTest::Action(UINT nID)
{
    CCommandActions* actions = Frame().GetCommandActions();
    actions->UpdateCmdUI();
    return actions->Find(nID);
}

std::string FrameTest::Setting(const char* section, const char* key) const
{
    CWinApp* current = AfxGetApp();
    return current ? current->GetProfileString(section, key, "") : std::string();
}
