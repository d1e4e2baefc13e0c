// The snap set-up dialog on the application's own point filter and running snaps, run as
// a real offscreen Qt dialog and through the scripted services, with the settings going
// through a real "Etchel.ini".
#include "shell/dlg_snap_setup.h"

#include "shell/etchel_app.h"
#include "tests/platform/harness_support.h"
#include "tests/shell/real_dialog_support.h"
#include "tests/shell/shell_test_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <string>
#include <vector>

namespace {

// Black pixels of the box picture as it paints now.
int BlackPixels(const CBoxPreviewButton* picture)
{
    return CountOf(const_cast<CBoxPreviewButton*>(picture)->grab().toImage(), 0x000000);
}

class SnapSetupTest : public QtWidgetsTest {
protected:
    void SetUp() override
    {
        app.SetProfileName(ini.c_str());
        app.m_strDocumentsFolder = dir / "docs/";
    }

    TempDir dir;
    std::string ini = dir / "Etchel.ini";
    CEtchelApp app;
};

TEST_F(SnapSetupTest, TheDialogEditsTheRunningSnapsAndTheyRoundTripThroughTheSettingsFile)
{
    WriteFileBytes(ini, "[CAD SETTINGS]\r\nSNAPS=33 7 1\r\nFILTER=2 2 0.25 0.01\r\n");
    ASSERT_EQ(app.LoadSettings(), 1);
    ASSERT_EQ(app.m_snaps.GetModes(), CSnap::kEndPoint | CSnap::kIntersection);

    RealDialogUi real;
    CSnapDlg dlg(&app.m_filter, &app.m_snaps);
    std::vector<UINT> shownChecked;
    QString shownSpacing;
    int shownPos = 0, shownBox = 0, blackAt7 = 0, blackLive = 0, boxLive = 0;
    RunWhenModalShown([&](QDialog& w) {
        for (UINT id : {IDC_SNAP_ENABLE, IDC_SNAP_END_POINT, IDC_SNAP_INTERSECTION, IDC_SNAP_CENTER,
                        IDC_SNAP_MID_POINT, IDC_SNAP_NEAR, IDC_SNAP_PERPENDICULAR, IDC_SNAP_TANGENT,
                        IDC_SNAP_QUADRANT, IDC_SNAP_POINT, IDC_SNAP_ORTHO, IDC_SNAP_GRID})
            if (Control<QCheckBox>(w, id)->isChecked())
                shownChecked.push_back(id);
        shownSpacing = Control<QLineEdit>(w, IDC_SNAP_GRID_SPACING)->text();
        QScrollBar* bar = Control<QScrollBar>(w, IDC_SNAP_BOX_SIZE);
        shownPos = bar->value();
        shownBox = dlg.GetBoxPicture()->m_nBoxSize;
        blackAt7 = BlackPixels(dlg.GetBoxPicture());

        Control<QCheckBox>(w, IDC_SNAP_END_POINT)->click();
        Control<QCheckBox>(w, IDC_SNAP_TANGENT)->click();
        Control<QCheckBox>(w, IDC_SNAP_MID_POINT)->click();
        Control<QCheckBox>(w, IDC_SNAP_ORTHO)->click();
        Control<QCheckBox>(w, IDC_SNAP_ENABLE)->click();
        Control<QLineEdit>(w, IDC_SNAP_GRID_SPACING)->setText("0.5");
        // Dragging the thumb grows the square as it goes.
        bar->setSliderDown(true);
        bar->setSliderPosition(12);
        boxLive = dlg.GetBoxPicture()->m_nBoxSize;
        blackLive = BlackPixels(dlg.GetBoxPicture());
        bar->setSliderDown(false);
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        Control<QPushButton>(w, IDOK)->click();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(shownChecked, (std::vector<UINT>{IDC_SNAP_ENABLE, IDC_SNAP_END_POINT, IDC_SNAP_INTERSECTION,
                                               IDC_SNAP_GRID}));
    EXPECT_EQ(shownSpacing, "0.25");
    EXPECT_EQ(shownPos, 7);
    EXPECT_EQ(shownBox, 7);
    EXPECT_EQ(blackAt7, 8 * 7 - 4);  // the frame of a 14-pixel square
    EXPECT_EQ(boxLive, 12);
    EXPECT_EQ(blackLive, 8 * 12 - 4);

    EXPECT_EQ(app.m_snaps.GetModes(), CSnap::kIntersection | CSnap::kTangent | CSnap::kMidpoint);
    EXPECT_FALSE(app.m_snaps.IsEnabled());
    EXPECT_EQ(app.m_snaps.GetAperture(), 13);
    EXPECT_TRUE(app.m_filter.IsOrtho());
    EXPECT_TRUE(app.m_filter.IsGridSnap());
    EXPECT_EQ(app.m_filter.GetGridSpacing(), 0.5);
    EXPECT_EQ(app.m_filter.GetMode(), 2);
    EXPECT_EQ(dlg.m_nGridChanged, 1);
    EXPECT_TRUE(real.MessageTexts().empty());

    ASSERT_EQ(app.SaveSettings(), 1);
    EXPECT_NE(ReadFileBytes(ini).find("SNAPS=352 13 0"), std::string::npos) << ReadFileBytes(ini);
    CSnap reread;
    ASSERT_TRUE(reread.Load("CAD SETTINGS", "SNAPS"));
    EXPECT_EQ(reread.GetModes(), app.m_snaps.GetModes());
    EXPECT_EQ(reread.GetAperture(), 13);
    EXPECT_FALSE(reread.IsEnabled());
}

TEST_F(SnapSetupTest, ASpacingOutOfRangeKeepsTheDialogOpen)
{
    app.m_filter.SetGridSpacing(1);
    RealDialogUi real;
    CSnapDlg dlg(&app.m_filter, &app.m_snaps);
    std::vector<bool> openAfter;
    RunWhenModalShown([&](QDialog& w) {
        QLineEdit* spacing = Control<QLineEdit>(w, IDC_SNAP_GRID_SPACING);
        for (const char* text : {"0.00005", "150", "abc", ""}) {
            spacing->setText(text);
            Control<QPushButton>(w, IDOK)->click();
            openAfter.push_back(w.isVisible());
        }
        spacing->setText("100");
        Control<QPushButton>(w, IDOK)->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(openAfter, (std::vector<bool>{true, true, true, true}));
    EXPECT_EQ(real.MessageTexts(), (std::vector<std::string>{"Please enter a number between 0.0001 and 100.",
                                                             "Please enter a number between 0.0001 and 100.",
                                                             "Please enter a number.", "Please enter a number."}));
    EXPECT_EQ(app.m_filter.GetGridSpacing(), 100);
    EXPECT_EQ(dlg.m_nGridChanged, 1);
}

TEST_F(SnapSetupTest, TheSameSpacingAgainAsksForNoRedrawAndCancelKeepsTheAperture)
{
    app.m_filter.SetGridSpacing(0.125);
    app.m_snaps.SetAperture(6);
    {
        RealDialogUi real;
        CSnapDlg dlg(&app.m_filter, &app.m_snaps);
        RunWhenModalShown([&](QDialog& w) {
            Control<QLineEdit>(w, IDC_SNAP_GRID_SPACING)->setText("0.1250000001");
            Control<QPushButton>(w, IDOK)->click();
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_nGridChanged, 0);
        EXPECT_EQ(app.m_filter.GetGridSpacing(), 0.125);
    }
    RealDialogUi real;
    CSnapDlg dlg(&app.m_filter, &app.m_snaps);
    RunWhenModalShown([&](QDialog& w) {
        Control<QScrollBar>(w, IDC_SNAP_BOX_SIZE)->triggerAction(QAbstractSlider::SliderPageStepAdd);
        EXPECT_EQ(dlg.GetBoxSize(), 8);
        Control<QPushButton>(w, IDCANCEL)->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(app.m_snaps.GetAperture(), 6);
}

TEST_F(SnapSetupTest, ScrollCodesMoveTheBoxWithinItsRange)
{
    app.m_snaps.SetAperture(5);
    CSnapDlg dlg(&app.m_filter, &app.m_snaps);
    struct Step {
        UINT code;
        int thumb;
        int size;
    } steps[] = {
        {SB_LINELEFT, 0, 5},  {SB_LINERIGHT, 0, 6},      {SB_PAGERIGHT, 0, 8},  {SB_PAGELEFT, 0, 6},
        {SB_THUMBTRACK, 13, 13}, {SB_PAGERIGHT, 0, 14}, {SB_THUMBPOSITION, 40, 14}, {8, 0, 14},
        {SB_THUMBPOSITION, 2, 5},
    };
    for (const Step& s : steps) {
        dlg.OnHScroll(s.code, s.thumb);
        EXPECT_EQ(dlg.GetBoxSize(), s.size) << s.code;
    }
}

TEST_F(SnapSetupTest, TheScriptedServicesFillTheDialog)
{
    app.m_snaps.SetAperture(9);
    CScriptedUi ui;
    ui.OnDialog(IDD_SNAP_SETUP, [](CModalDialogHost& host) {
        CSnapDlg& d = static_cast<CSnapDlg&>(host);
        d.OnInitDialog();
        d.m_bPoint = TRUE;
        d.m_bEnable = TRUE;
        d.m_dGridSpacing = 2;
        d.OnHScroll(SB_LINELEFT, 0);
        d.OnOK();
        return d.GetResult();
    });
    CSnapDlg dlg(&app.m_filter, &app.m_snaps);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(app.m_snaps.GetModes(), CSnap::kPoint);
    EXPECT_TRUE(app.m_snaps.IsEnabled());
    EXPECT_EQ(app.m_snaps.GetAperture(), 8);
    EXPECT_EQ(app.m_filter.GetGridSpacing(), 2);
}

}  // namespace
