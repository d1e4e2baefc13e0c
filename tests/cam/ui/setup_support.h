// The engraving set-up sheet in a test world: the CAM world's live record and folders, a
// main window with a child that stands where the view will (it logs WM_STOCK_CHANGED),
// the rights question answering from a set of locked operations, and real dialogs.
#pragma once
#include "cam/ui/eng_setup.h"
#include "tests/cam/cam_world_support.h"
#include "tests/platform/harness_support.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>
#include <set>
#include <string>

class SetupUi : public CScriptedUi {
public:
    int DoModal(CModalDialogHost& dialog) override { return dialog.RunModal(); }
};

class SetupTest : public ::testing::Test {
public:
    // The operations the rights question refuses (none at the start of each test).
    static std::set<unsigned> s_locked;

protected:
    SetupTest();
    ~SetupTest() override;

    // Runs a sheet opened on page first; act gets the sheet while it shows.
    int RunSheet(UINT first, const std::function<void(CEngSetup&, QDialog&)>& act);
    // Writes a definition file into the posts folder: the shipped one with this first line and
    // these spindle limits.
    void WritePost(const std::string& name, const std::string& firstLine, double minRpm, double maxRpm,
                   const char* version = "1.10");
    // Keeps a PNG of the page as it shows for a look by eye (build/artefacts/).
    static void KeepScreenshot(QWidget& window, const std::string& name);

    CamWorld world;
    CCamInfo& live;
    CTestWnd mainWnd;
    CTestWnd viewStandIn;
    SetupUi ui;
};

template <class W>
W* Item(CPropertyPage& page, UINT nID)
{
    W* w = qobject_cast<W*>(page.GetDlgItem(nID));
    EXPECT_NE(w, nullptr) << nID;
    return w;
}

void ClickButton(QDialog& sheet, UINT nID);
