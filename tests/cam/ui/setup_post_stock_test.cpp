// The Engraving Setup sheet with its Post Processor and Stock Size pages, as real offscreen
// dialogs over a CAM world: the working copy applied only on OK and announced to the main
// window's children, the definition files listed with their descriptions, the header of the
// chosen one reaching the feeds and speeds, the stock fields and the stock diagram's pixels.
#include "setup_support.h"

#include "cam/ui/setup_rights.h"
#include "tests/cam/cam_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <cstring>
#include <vector>

namespace {

constexpr UINT kPostPage = kSetupPostProcessor;
constexpr UINT kStockPage = kSetupStockSize;

std::vector<std::string> Lines(QListWidget* list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list->count(); ++i)
        lines.push_back(list->item(i)->text().toStdString());
    return lines;
}

// The settings the live record writes, for comparing whole records.
std::string SavedSettings(CamWorld& world)
{
    std::remove(world.settings.c_str());
    world.cam->SaveSettings();
    return ReadBytes(world.settings);
}

class PostStockTest : public SetupTest {};

TEST_F(PostStockTest, TheCommandRunsTheSheetOnItsFirstPageWithoutApply)
{
    QString title;
    QStringList tabs;
    bool applyShown = true;
    RunWhenModalShown([&](QDialog& w) {
        title = w.windowTitle();
        QTabWidget* tab = w.findChild<QTabWidget*>();
        for (int i = 0; i < tab->count(); ++i)
            tabs << tab->tabText(i);
        EXPECT_EQ(tab->currentIndex(), 0);
        applyShown = w.findChild<QPushButton*>(QString::number(ID_APPLY_NOW))->isVisible();
        ClickButton(w, IDOK);
    });
    EXPECT_EQ(DoEngravingSetup(), IDOK);
    EXPECT_EQ(title, "Engraving Setup");
    EXPECT_EQ(tabs, (QStringList{"Edit Material", "Tool Library", "Post Processor", "Stock Size", "Files", "Security"}));
    EXPECT_FALSE(applyShown);
    EXPECT_EQ(viewStandIn.Of(WM_STOCK_CHANGED).size(), 1u);  // only the page shown applies
}

TEST_F(PostStockTest, TheSecurityPageOpensInTheSheetAndItsCancelAppliesNothing)
{
    int shownIndex = -1;
    EXPECT_EQ(RunSheet(kSetupSecurity, [&](CEngSetup& sheet, QDialog& w) {
                  shownIndex = sheet.GetActiveIndex();
                  ClickButton(w, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(shownIndex, static_cast<int>(kSetupSecurity));
    EXPECT_TRUE(viewStandIn.Of(WM_STOCK_CHANGED).empty());
}

TEST_F(PostStockTest, ThePostListShowsEveryFileSortedWithItsDescriptionAndOkLoadsTheChosenHeader)
{
    WritePost("zeta.pst", "Post Processor Name: Zeta mill", 500, 6000);
    WritePost("Alpha.PST", "Post Processor Name: Alpha router", 2000, 9000);
    WritePost("NOCOLON.PST", "just a line", 100, 200);
    WritePost("OLD.PST", "Post Processor Name: Old format", 1, 2, "0.99");
    std::vector<std::string> shown;
    std::string fileAfterClick;
    bool enabled = false;
    EXPECT_EQ(RunSheet(kPostPage, [&](CEngSetup& sheet, QDialog& w) {
                  CPostProcPage& page = sheet.m_postProcPage;
                  QListWidget* list = Item<QListWidget>(page, IDC_POST_LIST);
                  shown = Lines(list);
                  enabled = list->isEnabled() && Item<QLineEdit>(page, IDC_POST_FILE)->isEnabled();
                  list->setCurrentRow(0);
                  fileAfterClick = Item<QLineEdit>(page, IDC_POST_FILE)->text().toStdString();
                  KeepScreenshot(w, "setup-post-processor");
                  ClickButton(w, IDOK);
              }),
              IDOK);
    EXPECT_EQ(shown, (std::vector<std::string>{"Alpha.PST\tAlpha router", "NOCOLON.PST\t", "OLD.PST\tOld format",
                                               "VKT3300.PST\tEtchelworks generic 3-axis engraver",
                                               "zeta.pst\tZeta mill"}));
    EXPECT_TRUE(enabled);
    EXPECT_EQ(fileAfterClick, "Alpha.PST");
    EXPECT_STREQ(live.m_currentPostFile, "Alpha.PST");
    EXPECT_EQ(live.m_machine.minSpindle, 2000);
    EXPECT_EQ(live.m_machine.maxSpindle, 9000);
    // A 1/8 in tool in wax would turn at 7639 rpm; the new machine's range leaves it, a
    // 1/16 in tool is held to the new maximum.
    double spindle = 0, feed = 0, plunge = 0;
    ASSERT_EQ(live.ComputeSpeedFeedCurrent(live.m_toolLib.GetTool(2), &spindle, &feed, &plunge), 0);
    EXPECT_EQ(spindle, 9000);
    ASSERT_EQ(viewStandIn.Of(WM_STOCK_CHANGED).size(), 1u);
    EXPECT_EQ(viewStandIn.Of(WM_STOCK_CHANGED)[0].lParam, LPARAM(&live));
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(PostStockTest, AMissingDefinitionFileIsReportedAndTheNameStillApplied)
{
    const double oldMax = live.m_machine.maxSpindle;
    EXPECT_EQ(RunSheet(kPostPage, [&](CEngSetup& sheet, QDialog& w) {
                  Item<QLineEdit>(sheet.m_postProcPage, IDC_POST_FILE)->setText("GONE.PST");
                  ClickButton(w, IDOK);
              }),
              IDOK);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_NE(ui.MessageTexts()[0].find("Unable to find post processor file"), std::string::npos);
    EXPECT_NE(ui.MessageTexts()[0].find("GONE.PST"), std::string::npos);
    EXPECT_STREQ(live.m_currentPostFile, "GONE.PST");
    EXPECT_EQ(live.m_machine.maxSpindle, oldMax);
}

TEST_F(PostStockTest, WithoutTheRightThePostControlsAreDisabledAndTheListStillShown)
{
    s_locked = {ID_RIGHT_SELECT_POST};
    std::vector<bool> enabled;
    int lines = 0;
    RunSheet(kPostPage, [&](CEngSetup& sheet, QDialog& w) {
        for (UINT id : {IDC_POST_LIST, IDC_POST_FILE, IDC_POST_FOLDER})
            enabled.push_back(sheet.m_postProcPage.GetDlgItem(id)->isEnabled());
        lines = Item<QListWidget>(sheet.m_postProcPage, IDC_POST_LIST)->count();
        ClickButton(w, IDCANCEL);
    });
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(lines, 1);
}

TEST_F(PostStockTest, CancelLeavesTheLiveRecordAsItWas)
{
    WritePost("Other.PST", "Post Processor Name: Other", 10, 20);
    const std::string before = SavedSettings(world);
    EXPECT_EQ(RunSheet(kPostPage, [&](CEngSetup& sheet, QDialog& w) {
                  Item<QListWidget>(sheet.m_postProcPage, IDC_POST_LIST)->setCurrentRow(0);
                  ASSERT_TRUE(sheet.SetActivePage(int(kStockPage)));
                  Item<QLineEdit>(sheet.m_stockDimPage, IDC_STOCK_SIZE_X)->setText("42");
                  ASSERT_TRUE(sheet.SetActivePage(int(kPostPage)));
                  ClickButton(w, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(SavedSettings(world), before);
    EXPECT_EQ(live.m_stockSize[0], 3);
    EXPECT_TRUE(viewStandIn.Of(WM_STOCK_CHANGED).empty());
}

TEST_F(PostStockTest, TheStockFieldsShowTheWorkingCopyAndOkAppliesAnySize)
{
    live.m_stockOrigin[0] = 1.25;
    live.m_stockSize[1] = 4.5;
    live.SetUnits(1);
    std::vector<std::string> shown;
    std::string units;
    EXPECT_EQ(RunSheet(kStockPage, [&](CEngSetup& sheet, QDialog& w) {
                  CStockDim& page = sheet.m_stockDimPage;
                  for (UINT id : {IDC_STOCK_ORIGIN_X, IDC_STOCK_ORIGIN_Y, IDC_STOCK_ORIGIN_Z, IDC_STOCK_SIZE_X,
                                  IDC_STOCK_SIZE_Y, IDC_STOCK_SIZE_Z})
                      shown.push_back(Item<QLineEdit>(page, id)->text().toStdString());
                  units = Item<QLabel>(page, IDC_STOCK_UNITS)->text().toStdString();
                  KeepScreenshot(w, "setup-stock-size");
                  Item<QLineEdit>(page, IDC_STOCK_ORIGIN_X)->setText("-2.5");
                  Item<QLineEdit>(page, IDC_STOCK_SIZE_X)->setText("0");
                  Item<QLineEdit>(page, IDC_STOCK_SIZE_Z)->setText("0.75");
                  ClickButton(w, IDOK);
              }),
              IDOK);
    EXPECT_EQ(shown, (std::vector<std::string>{"1.25", "0", "0", "3", "4.5", "1"}));
    EXPECT_EQ(units, "Millimeters");
    EXPECT_EQ(live.m_stockOrigin[0], -2.5);
    EXPECT_EQ(live.m_stockSize[0], 0);
    EXPECT_EQ(live.m_stockSize[1], 4.5);
    EXPECT_EQ(live.m_stockSize[2], 0.75);
    ASSERT_EQ(viewStandIn.Of(WM_STOCK_CHANGED).size(), 1u);
}

TEST_F(PostStockTest, ABadNumberKeepsTheStockPageAndTheSheet)
{
    std::vector<int> pageAfter;
    std::vector<bool> openAfter;
    EXPECT_EQ(RunSheet(kStockPage, [&](CEngSetup& sheet, QDialog& w) {
                  QLineEdit* sizeY = Item<QLineEdit>(sheet.m_stockDimPage, IDC_STOCK_SIZE_Y);
                  sizeY->setText("2,5");
                  w.findChild<QTabWidget*>()->setCurrentIndex(int(kPostPage));
                  pageAfter.push_back(sheet.GetActiveIndex());
                  ClickButton(w, IDOK);
                  openAfter.push_back(w.isVisible());
                  sizeY->setText("2.5");
                  ClickButton(w, IDOK);
              }),
              IDOK);
    EXPECT_EQ(pageAfter, std::vector<int>{int(kStockPage)});
    EXPECT_EQ(openAfter, std::vector<bool>{true});
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Please enter a number.", "Please enter a number."}));
    EXPECT_EQ(live.m_stockSize[1], 2.5);
}

TEST_F(PostStockTest, TheDiagramShowsTheStockTheOriginMarkerAndTheShadow)
{
    QImage image;
    RunSheet(kStockPage, [&](CEngSetup& sheet, QDialog& w) {
        image = sheet.m_stockDimPage.GetDlgItem(IDC_STOCK_DIAGRAM)->grab().toImage();
        ClickButton(w, IDCANCEL);
    });
    ASSERT_FALSE(image.isNull());
    const int w = image.width(), h = image.height();
    auto rgb = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    const uint32_t blue = 0x0000FF, black = 0x000000, grey = 0x404040, white = 0xFFFFFF;
    struct Probe {
        int x, y;
        uint32_t colour;
        const char* what;
    } probes[] = {
        {0, 0, black, "card corner"},
        {w - 5, h - 5, black, "card's far corner"},
        {w - 2, h - 2, grey, "shadow"},
        {w - 2, 10, grey, "right shadow"},
        {10, h - 2, grey, "lower shadow"},
        {w - 2, 2, rgb(1, h - 1), "above the shadow: the button face"},
        {50, 50, blue, "stock top-left"},
        {w - 51, 50, blue, "stock top-right"},
        {w - 51, h - 51, blue, "stock bottom-right"},
        {50, h - 50, black, "origin cross centre"},
        {42, h - 50, black, "cross left arm"},
        {50, h - 43, black, "cross lower arm (a line stops before its end)"},
        {w / 2, h / 2, white, "inside the stock"},
        {30, 70, blue, "Y dimension line"},
        {70, 35, blue, "X dimension line"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(rgb(p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y;
    int originBlue = 0;  // the marker's circle round the cross
    for (int x = 42; x < 58; ++x)
        originBlue += rgb(x, h - 57) == blue || rgb(x, h - 58) == blue;
    EXPECT_GT(originBlue, 0);
}

}  // namespace
