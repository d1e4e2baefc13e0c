// The Preferences sheet as a real offscreen Qt dialog over a view record, the application's
// settings and a CAM job record, with the settings going through a real "Etchel.ini".
#include "shell/prefs/dlg_pref_tab.h"

#include "cam/cam_app_hooks.h"
#include "cam/cam_info.h"
#include "editor/rubber_band.h"
#include "model/db_view.h"
#include "model/palette.h"
#include "shell/settings/cad_settings.h"
#include "shell/etchel_app.h"
#include "shell/widgets/hscroll.h"
#include "shell/prefs/color_preview.h"
#include "tests/platform/harness_support.h"
#include "tests/shell/real_dialog_support.h"
#include "tests/shell/shell_test_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>

#include <string>
#include <vector>

namespace {

CCamInfo* g_cam = nullptr;

// The values the pages edit, as a person would read them off the program.
struct Live {
    int zoom, background, xorColor, style, pickBox, statusSize, statusColor, gridColor;
    int dxf, statusPrecision, slowGrid, selectOnImport, undoView, renameLayers;
    std::string companion;
    bool operator==(const Live& o) const
    {
        return std::tie(zoom, background, xorColor, style, pickBox, statusSize, statusColor, gridColor, dxf,
                        statusPrecision, slowGrid, selectOnImport, undoView, renameLayers, companion)
               == std::tie(o.zoom, o.background, o.xorColor, o.style, o.pickBox, o.statusSize, o.statusColor,
                           o.gridColor, o.dxf, o.statusPrecision, o.slowGrid, o.selectOnImport, o.undoView,
                           o.renameLayers, o.companion);
    }
};

std::ostream& operator<<(std::ostream& os, const Live& l)
{
    return os << "zoom " << l.zoom << " bg " << l.background << " xor " << l.xorColor << " style " << l.style
              << " pick " << l.pickBox << " size " << l.statusSize << " colour " << l.statusColor << " grid "
              << l.gridColor << " dxf " << l.dxf << " prec " << l.statusPrecision << " slow " << l.slowGrid
              << " select " << l.selectOnImport << " undo " << l.undoView << " rename " << l.renameLayers
              << " cam " << l.companion;
}

// A control of one page: the pages number their controls each on their own.
template <class W>
W* On(const CPropertyPage& page, UINT nID)
{
    W* w = qobject_cast<W*>(page.GetDlgItem(nID));
    EXPECT_NE(w, nullptr) << nID;
    return w;
}

// Chooses an entry of an owner-drawn list as the user does.
void Choose(const CPropertyPage& page, UINT nID, int nIndex)
{
    QComboBox* combo = On<QComboBox>(page, nID);
    combo->setCurrentIndex(nIndex);
    emit combo->activated(nIndex);
}

void ShowPage(QDialog& w, int nPage)
{
    w.findChild<QTabWidget*>()->setCurrentIndex(nPage);
}

class PreferencesTest : public QtWidgetsTest {
protected:
    void SetUp() override
    {
        app.SetProfileName(ini.c_str());
        GetCadSettings() = CCadSettings();
        g_xorPenColor = 15;
        g_crosshairStyle = 2;
        view.Create(nullptr, GeoBox{0, 0, 40, 30}, 8);
        view.SetZoomStep(10);
        g_cam = &cam;
        {
            CScriptedUi quiet;  // the job record's libraries are not part of this test
            cam.Init();
        }
        cam.m_companionPath = "/opt/tarnwick/bin/tarnwick";
        hooks.camInfo = [] { return g_cam; };
        CamInstallAppHooks(&hooks);
    }
    void TearDown() override
    {
        CamInstallAppHooks(nullptr);
        g_cam = nullptr;
    }

    Live Now() const
    {
        const CCadSettings& s = GetCadSettings();
        return {view.GetZoomStep(), view.GetBackgroundColor(), g_xorPenColor, g_crosshairStyle, s.selEntBoxSize,
                s.statusTextSize,   s.statusTextColor,         s.gridColor,   s.dxfPrecision,   s.statusTextPrecision,
                s.slowGridDraw,     s.selectOnImport,          s.undoViewActions, s.renameDuplicateLayers,
                cam.m_companionPath};
    }

    int Run(const std::function<void(QDialog&, CDlgPrefTab&)>& act)
    {
        CDlgPrefTab sheet(&view);
        RunWhenModalShown([&](QDialog& w) { act(w, sheet); });
        return sheet.DoModal();
    }

    TempDir dir;
    std::string ini = dir / "Etchel.ini";
    CEtchelApp app;
    CDBView view;
    CCamInfo cam;
    CamAppHooks hooks{};
    RealDialogUi ui;
};

TEST_F(PreferencesTest, TheGeneralPageHoldsItsRangesAndChangesTheCompanionPathOnlyThroughBrowse)
{
    const Live before = Now();
    std::vector<std::string> zoomShown;
    bool pathReadOnly = false;
    std::string pathAfterBrowse;
    std::vector<int> combos;
    const int result = Run([&](QDialog& w, CDlgPrefTab& sheet) {
        QLineEdit* zoom = On<QLineEdit>(sheet.m_general, IDC_PREF_ZOOM);
        zoomShown.push_back(zoom->text().toStdString());
        for (const char* typed : {"0", "75", "-3", "abc", "", "25"}) {
            zoom->setText(typed);
            zoomShown.push_back(zoom->text().toStdString());
        }
        combos = {On<QComboBox>(sheet.m_general, IDC_PREF_DXF_PRECISION)->count(),
                  On<QComboBox>(sheet.m_general, IDC_PREF_DXF_PRECISION)->currentIndex(),
                  On<QComboBox>(sheet.m_general, IDC_PREF_STATUS_PRECISION)->count(),
                  On<QComboBox>(sheet.m_general, IDC_PREF_STATUS_PRECISION)->currentIndex()};
        On<QComboBox>(sheet.m_general, IDC_PREF_DXF_PRECISION)->setCurrentText("9");
        On<QComboBox>(sheet.m_general, IDC_PREF_STATUS_PRECISION)->setCurrentText("2");
        On<QCheckBox>(sheet.m_general, IDC_PREF_FAST_GRID)->click();
        On<QCheckBox>(sheet.m_general, IDC_PREF_SELECT_IMPORTED)->click();
        On<QCheckBox>(sheet.m_general, IDC_PREF_UNDO_VIEW)->click();
        On<QCheckBox>(sheet.m_general, IDC_PREF_RENAME_LAYERS)->click();
        QLineEdit* path = On<QLineEdit>(sheet.m_general, IDC_PREF_CAM_PATH);
        pathReadOnly = path->isReadOnly();
        ui.ChooseNextFile("/usr/local/bin/tarnwick cam");
        On<QPushButton>(sheet.m_general, IDC_PREF_CAM_BROWSE)->click();
        pathAfterBrowse = path->text().toStdString();
        Control<QPushButton>(w, IDOK)->click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(zoomShown, (std::vector<std::string>{"10", "1", "50", "50", "1", "", "25"}));
    EXPECT_EQ(combos, (std::vector<int>{7, 3, 8, 2}));  // "6" and "4" of the defaults
    EXPECT_TRUE(pathReadOnly);
    EXPECT_EQ(pathAfterBrowse, "/usr/local/bin/tarnwick cam");
    ASSERT_EQ(ui.FilePrompts().size(), 1u);
    EXPECT_EQ(ui.FilePrompts()[0].title, "Select Tarnwick program");
    EXPECT_EQ(ui.FilePrompts()[0].initialDir, "/opt/tarnwick/bin/");

    Live expected = before;
    expected.zoom = 25;
    expected.dxf = 9;
    expected.statusPrecision = 2;
    expected.slowGrid = 0;
    expected.selectOnImport = 0;
    expected.undoView = 1;
    expected.renameLayers = 1;
    expected.companion = "/usr/local/bin/tarnwick cam";
    EXPECT_EQ(Now(), expected);

    // Cancel, after changing everything again, changes nothing.
    Run([&](QDialog& w, CDlgPrefTab& sheet) {
        On<QLineEdit>(sheet.m_general, IDC_PREF_ZOOM)->setText("3");
        On<QCheckBox>(sheet.m_general, IDC_PREF_FAST_GRID)->click();
        ui.ChooseNextFile("/tmp/other");
        On<QPushButton>(sheet.m_general, IDC_PREF_CAM_BROWSE)->click();
        Control<QPushButton>(w, IDCANCEL)->click();
    });
    EXPECT_EQ(Now(), expected);

    // A text that is no number keeps the sheet open with a message; a precision the combo
    // cannot show is kept as it was.
    GetCadSettings().dxfPrecision = 12;
    ui.CancelNextFile();
    bool openAfterOk = false;
    Run([&](QDialog& w, CDlgPrefTab& sheet) {
        EXPECT_EQ(On<QComboBox>(sheet.m_general, IDC_PREF_DXF_PRECISION)->currentIndex(), -1);
        On<QLineEdit>(sheet.m_general, IDC_PREF_ZOOM)->setText("12abc");
        Control<QPushButton>(w, IDOK)->click();
        openAfterOk = w.isVisible();
        On<QPushButton>(sheet.m_general, IDC_PREF_CAM_BROWSE)->click();  // cancelled: the path stays
        On<QLineEdit>(sheet.m_general, IDC_PREF_ZOOM)->setText("12");
        Control<QPushButton>(w, IDOK)->click();
    });
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Please enter an integer."});
    expected.zoom = 12;
    expected.dxf = 12;
    EXPECT_EQ(Now(), expected);
}

TEST_F(PreferencesTest, TheDisplayPageTriesValuesLiveAndCancelPutsThemBack)
{
    const Live before = Now();
    Live during{};
    std::vector<int> xorBackgrounds;
    const int result = Run([&](QDialog& w, CDlgPrefTab& sheet) {
        ShowPage(w, 1);
        CPrefColors& page = sheet.m_colors;
        EXPECT_EQ(On<QComboBox>(sheet.m_colors, IDC_PREF_BACKGROUND)->currentIndex(), 8);
        EXPECT_EQ(On<QComboBox>(sheet.m_colors, IDC_PREF_CROSSHAIR_COLOR)->currentIndex(), 15);
        EXPECT_EQ(On<QComboBox>(sheet.m_colors, IDC_PREF_CROSSHAIR_STYLE)->currentIndex(), 2);
        EXPECT_EQ(On<QScrollBar>(sheet.m_colors, IDC_PREF_PICKBOX_SIZE)->value(), 8);
        EXPECT_EQ(On<QScrollBar>(sheet.m_colors, IDC_PREF_STATUS_SIZE)->value(), 12);
        Choose(sheet.m_colors, IDC_PREF_CROSSHAIR_COLOR, 12);
        Choose(sheet.m_colors, IDC_PREF_CROSSHAIR_STYLE, 0);
        Choose(sheet.m_colors, IDC_PREF_STATUS_COLOR, 10);
        Choose(sheet.m_colors, IDC_PREF_BACKGROUND, 0);
        xorBackgrounds = {page.m_crosshairColorList.GetBackground(), page.m_statusColorList.GetBackground()};
        QScrollBar* pick = On<QScrollBar>(sheet.m_colors, IDC_PREF_PICKBOX_SIZE);
        pick->triggerAction(QAbstractSlider::SliderPageStepAdd);
        pick->triggerAction(QAbstractSlider::SliderPageStepAdd);
        pick->triggerAction(QAbstractSlider::SliderPageStepAdd);  // held at 14
        QScrollBar* size = On<QScrollBar>(sheet.m_colors, IDC_PREF_STATUS_SIZE);
        page.OnHScroll(IDC_PREF_STATUS_SIZE, SB_THUMBTRACK, 33);
        page.OnHScroll(IDC_PREF_STATUS_SIZE, SB_THUMBPOSITION, 99);
        EXPECT_EQ(size->sliderPosition(), 40);
        const_cast<CColorPreview*>(page.GetPreview())->grab();  // the preview takes the lists
        during = Now();
        Control<QPushButton>(w, IDCANCEL)->click();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(xorBackgrounds, (std::vector<int>{0, 0}));
    Live tried = before;
    tried.xorColor = 12;
    tried.style = 0;
    tried.statusColor = 10;
    tried.pickBox = 14;
    tried.statusSize = 40;
    EXPECT_EQ(during, tried);  // the view's background only on OK
    EXPECT_EQ(Now(), before);

    // OK keeps what was tried and applies the colours to the view and the settings.
    Run([&](QDialog& w, CDlgPrefTab& sheet) {
        ShowPage(w, 1);
        Choose(sheet.m_colors, IDC_PREF_BACKGROUND, 0);
        Choose(sheet.m_colors, IDC_PREF_GRID_COLOR, 14);
        Choose(sheet.m_colors, IDC_PREF_CROSSHAIR_COLOR, 12);
        On<QScrollBar>(sheet.m_colors, IDC_PREF_PICKBOX_SIZE)->triggerAction(QAbstractSlider::SliderSingleStepSub);
        Control<QPushButton>(w, IDOK)->click();
    });
    Live kept = before;
    kept.background = 0;
    kept.gridColor = 14;
    kept.xorColor = 12;
    kept.pickBox = 7;
    EXPECT_EQ(Now(), kept);
}

TEST_F(PreferencesTest, ThePreviewShowsTheGridTheCrossHairAndTheSampleTextInTheChosenColours)
{
    QImage shot;
    Run([&](QDialog& w, CDlgPrefTab& sheet) {
        ShowPage(w, 1);
        Choose(sheet.m_colors, IDC_PREF_BACKGROUND, 0);        // black
        Choose(sheet.m_colors, IDC_PREF_CROSSHAIR_COLOR, 14);  // yellow
        Choose(sheet.m_colors, IDC_PREF_GRID_COLOR, 12);       // red
        Choose(sheet.m_colors, IDC_PREF_STATUS_COLOR, 11);     // aqua
        shot = On<QWidget>(sheet.m_colors, IDC_PREF_PREVIEW)->grab().toImage();
        Control<QPushButton>(w, IDCANCEL)->click();
    });
    ASSERT_FALSE(shot.isNull());
    const int w = shot.width(), h = shot.height();
    const auto at = [&](int x, int y) { return shot.pixel(x, y) & 0xFFFFFF; };
    const uint32_t yellow = 0xFFFF00, black = 0x000000;
    // Style 2: lines across the whole preview through its centre, XOR over black (and
    // over the red grid dots they cross, lime).
    int across = 0, down = 0;
    for (int x = 0; x < w; ++x)
        across += at(x, h / 2) == yellow || at(x, h / 2) == 0x00FF00;
    for (int y = 0; y < h; ++y)
        down += at(w / 2, y) == yellow || at(w / 2, y) == 0x00FF00;
    EXPECT_GE(across, w - 1);
    EXPECT_GE(down, h * 2 / 3);  // the sample text stands on the line's lower end
    EXPECT_EQ(at(5, 5), black);
    // Twenty grid steps across: red dots, about 20 x 15 of them.
    const int red = CountOf(shot, 0xFF0000);
    EXPECT_GE(red, 15 * 12);
    EXPECT_LE(red, 21 * 16);
    // The sample text stands on the bottom centre, in aqua.
    const QImage bottom = shot.copy(w / 4, h * 2 / 3, w / 2, h / 3);
    EXPECT_GT(CountOf(bottom, 0x00FFFF), 10);
    EXPECT_EQ(CountOf(shot.copy(0, 0, w, h / 2 - 2), 0x00FFFF), 0);
}

TEST_F(PreferencesTest, TheSettingsRoundTripThroughTheSettingsFile)
{
    Run([&](QDialog& w, CDlgPrefTab& sheet) {
        On<QComboBox>(sheet.m_general, IDC_PREF_DXF_PRECISION)->setCurrentText("8");
        On<QComboBox>(sheet.m_general, IDC_PREF_STATUS_PRECISION)->setCurrentText("3");
        On<QCheckBox>(sheet.m_general, IDC_PREF_RENAME_LAYERS)->click();
        On<QCheckBox>(sheet.m_general, IDC_PREF_FAST_GRID)->click();
        ShowPage(w, 1);
        Choose(sheet.m_colors, IDC_PREF_GRID_COLOR, 5);
        Choose(sheet.m_colors, IDC_PREF_STATUS_COLOR, 2);
        On<QScrollBar>(sheet.m_colors, IDC_PREF_STATUS_SIZE)->triggerAction(QAbstractSlider::SliderPageStepAdd);
        On<QScrollBar>(sheet.m_colors, IDC_PREF_PICKBOX_SIZE)->triggerAction(QAbstractSlider::SliderSingleStepSub);
        Control<QPushButton>(w, IDOK)->click();
    });
    const CCadSettings applied = GetCadSettings();
    ASSERT_EQ(app.SaveSettings(), 1);  // as the main window does when it closes
    const std::string text = ReadFileBytes(ini);
    for (const char* line : {"DXFPrecision=8", "StatusTextPrecision=3", "RenameDuplicateLayers=1", "SlowGridDraw=0",
                             "GridColor=5", "StatusTextColor=2", "StatusTextSize=14", "SelEntBoxSize=7"})
        EXPECT_NE(text.find(line), std::string::npos) << line;

    cam.m_companionPath = "/usr/local/bin/tarnwick";
    cam.SaveSettings();
    EXPECT_NE(ReadFileBytes(ini).find("TarnwickPath=/usr/local/bin/tarnwick"), std::string::npos);

    GetCadSettings() = CCadSettings();
    ASSERT_EQ(app.LoadSettings(), 1);
    const CCadSettings& read = GetCadSettings();
    EXPECT_EQ(read.dxfPrecision, applied.dxfPrecision);
    EXPECT_EQ(read.statusTextPrecision, applied.statusTextPrecision);
    EXPECT_EQ(read.renameDuplicateLayers, applied.renameDuplicateLayers);
    EXPECT_EQ(read.slowGridDraw, applied.slowGridDraw);
    EXPECT_EQ(read.gridColor, applied.gridColor);
    EXPECT_EQ(read.statusTextColor, applied.statusTextColor);
    EXPECT_EQ(read.statusTextSize, applied.statusTextSize);
    EXPECT_EQ(read.selEntBoxSize, applied.selEntBoxSize);
}

}  // namespace
