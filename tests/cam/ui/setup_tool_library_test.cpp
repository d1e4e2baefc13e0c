// The Tool Library page of the Engraving Setup sheet as a real offscreen dialog over the
// shipped tool library: lengths shown in the job's units and stored in inches, the field
// checks, the reference tool, Copy and Paste, the file written and read back equal, the
// tool pictures of the list, the missing-type offer, the rights and a missing library.
#include "setup_support.h"

#include "cam/ui/dlg_matl_type.h"
#include "cam/ui/setup_rights.h"
#include "cam/ui/tool_list.h"
#include "tests/cam/cam_support.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace {

std::string Text(CPropertyPage& page, UINT id)
{
    return Item<QLineEdit>(page, id)->text().toStdString();
}

void SetText(CPropertyPage& page, UINT id, const char* text)
{
    Item<QLineEdit>(page, id)->setText(text);
}

void Click(CPropertyPage& page, UINT id)
{
    Item<QPushButton>(page, id)->click();
}

CListTools* ToolList(CPropertyPage& page)
{
    return static_cast<CListTools*>(page.GetDlgItem(IDC_TOOL_LIST));
}

void Choose(CPropertyPage& page, int row)
{
    ToolList(page)->setCurrentRow(row);
}

void ChooseType(CPropertyPage& page, int type)
{
    Item<QComboBox>(page, IDC_TOOL_TYPE)->setCurrentIndex(type);
}

class ToolLibraryTest : public SetupTest {
protected:
    std::string ToolFile() const { return live.m_toolLibPath; }
};

TEST_F(ToolLibraryTest, MillimetresAreShownAndInchesStoredAndTheFileIsWrittenAndReadBackEqual)
{
    live.SetUnits(1);
    CTool* taper = live.m_toolLib.GetTool(7);
    taper->Extra1 = 10;
    std::vector<std::string> shown, taperShown;
    EXPECT_EQ(RunSheet(kSetupToolLibrary, [&](CEngSetup& sheet, QDialog& w) {
                  CEditToolLibPage& page = sheet.m_toolLibPage;
                  for (UINT id : {IDC_TOOL_DESCRIPTION, IDC_TOOL_DIAMETER, IDC_TOOL_TEETH})
                      shown.push_back(Text(page, id));
                  KeepScreenshot(w, "setup-tool-library");
                  Choose(page, 7);
                  for (UINT id : {IDC_TOOL_DIAMETER, IDC_TOOL_OUTER_DIAMETER, IDC_TOOL_TAPER_ANGLE})
                      taperShown.push_back(Text(page, id));
                  // The outer diameter takes the upper place, beside its own label, once the
                  // layout has placed the fields again.
                  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                  EXPECT_LT(page.GetDlgItem(IDC_TOOL_OUTER_DIAMETER)->y(), page.GetDlgItem(IDC_TOOL_DIAMETER)->y());
                  EXPECT_NEAR(page.GetDlgItem(IDC_TOOL_OUTER_DIAMETER)->geometry().center().y(),
                              page.GetDlgItem(IDC_TOOL_OUTER_DIAMETER_LABEL)->geometry().center().y(), 2);
                  KeepScreenshot(w, "setup-tool-library-tapered");
                  Click(page, IDC_TOOL_APPLY);
                  Choose(page, 1);
                  SetText(page, IDC_TOOL_DESCRIPTION, "1/8 in 2-flute end mill, sharpened");
                  ClickButton(w, IDOK);
              }),
              IDOK);
    EXPECT_EQ(shown, (std::vector<std::string>{"1/8 in 2-flute end mill", "3.175", "2"}));
    EXPECT_EQ(taperShown, (std::vector<std::string>{"0.254", "3.175", "10"}));
    ASSERT_TRUE(ui.MessageTexts().empty()) << ui.MessageTexts()[0];
    EXPECT_EQ(live.m_toolLib.GetTool(1)->Diam, 0.125);
    EXPECT_EQ(live.m_toolLib.GetTool(1)->Desc, "1/8 in 2-flute end mill, sharpened");
    EXPECT_EQ(live.m_toolLib.GetTool(7)->Extra1, 10);
    EXPECT_EQ(live.m_toolLib.GetTool(7)->Extra2, 0.125);
    CToolLibrary reread;
    ASSERT_EQ(reread.Load(ToolFile().c_str()), 1);
    for (int slot = 0; slot < TOOL_SLOT_COUNT; ++slot)
        EXPECT_TRUE(reread.GetTool(slot)->IsEqual(*live.m_toolLib.GetTool(slot))) << slot;
    EXPECT_EQ(reread.GetTool(1)->Desc, "1/8 in 2-flute end mill, sharpened");
}

TEST_F(ToolLibraryTest, FieldChecksRefuseBadToolsAndKeepTheShownOne)
{
    struct Case {
        int row, type;
        const char *diameter, *outer, *corner, *taper;
        const char* message;  // empty: accepted
    } cases[] = {
        {5, TOOL_BULL_MILL, "0.25", "0", "0.125", "0", "Parameter Error: Corner Radius must be less than 1/2 of the diameter."},
        {5, TOOL_BULL_MILL, "0.25", "0", "0.2", "0", "Parameter Error: Corner Radius must be less than 1/2 of the diameter."},
        {5, TOOL_BULL_MILL, "0.25", "0", "0.124", "0", ""},
        {7, TOOL_TAPERED_END_MILL, "0.2", "0.125", "0", "30", "Parameter Error: Taper Diameter must be larger than the diameter."},
        {7, TOOL_TAPERED_END_MILL, "0.125", "0.125", "0", "30", ""},
        {3, TOOL_END_MILL, "x", "0", "0", "0", "Please enter a number."},
    };
    std::vector<int> rowAfter;
    std::vector<std::string> messages;
    EXPECT_EQ(RunSheet(kSetupToolLibrary, [&](CEngSetup& sheet, QDialog& w) {
                  CEditToolLibPage& page = sheet.m_toolLibPage;
                  for (const Case& c : cases) {
                      Choose(page, c.row);
                      ChooseType(page, c.type);
                      SetText(page, IDC_TOOL_DIAMETER, c.diameter);
                      SetText(page, IDC_TOOL_OUTER_DIAMETER, c.outer);
                      SetText(page, IDC_TOOL_CORNER_RADIUS, c.corner);
                      SetText(page, IDC_TOOL_TAPER_ANGLE, c.taper);
                      const size_t before = ui.MessageTexts().size();
                      Choose(page, 2);
                      rowAfter.push_back(ToolList(page)->currentRow());
                      messages.push_back(ui.MessageTexts().size() > before ? ui.MessageTexts().back() : "");
                      if (rowAfter.back() != 2) {  // put the tool right to move on
                          SetText(page, IDC_TOOL_DIAMETER, "0.125");
                          SetText(page, IDC_TOOL_CORNER_RADIUS, "0");
                          SetText(page, IDC_TOOL_OUTER_DIAMETER, "0.25");
                          Choose(page, 2);
                      }
                  }
                  ClickButton(w, IDOK);
              }),
              IDOK);
    std::vector<int> expectedRows;
    std::vector<std::string> expectedMessages;
    for (const Case& c : cases) {
        expectedRows.push_back(*c.message ? c.row : 2);
        expectedMessages.push_back(c.message);
    }
    EXPECT_EQ(rowAfter, expectedRows);
    EXPECT_EQ(messages, expectedMessages);
    // Equal diameters make a tapered tool without a taper.
    EXPECT_EQ(live.m_toolLib.GetTool(7)->Diam, 0.125);
    EXPECT_EQ(live.m_toolLib.GetTool(7)->Extra1, 0);
}

TEST_F(ToolLibraryTest, TheReferenceToolKeepsItsTypeAndCopyPasteCarriesASlotsValues)
{
    int typeAfterUndefined = -1;
    bool copyOnReference = true, stationOnReference = true;
    EXPECT_EQ(RunSheet(kSetupToolLibrary, [&](CEngSetup& sheet, QDialog& w) {
                  CEditToolLibPage& page = sheet.m_toolLibPage;
                  Choose(page, 0);
                  ChooseType(page, TOOL_UNDEFINED);
                  typeAfterUndefined = Item<QComboBox>(page, IDC_TOOL_TYPE)->currentIndex();
                  copyOnReference = page.GetDlgItem(IDC_TOOL_COPY)->isEnabled();
                  stationOnReference = page.GetDlgItem(IDC_TOOL_STATION)->isEnabled();
                  Choose(page, 3);
                  EXPECT_FALSE(page.GetDlgItem(IDC_TOOL_PASTE)->isEnabled());
                  Click(page, IDC_TOOL_COPY);
                  Choose(page, 5);
                  Click(page, IDC_TOOL_PASTE);
                  Click(page, IDC_TOOL_APPLY);
                  ClickButton(w, IDOK);
              }),
              IDOK);
    EXPECT_EQ(typeAfterUndefined, TOOL_END_MILL);
    EXPECT_FALSE(copyOnReference);
    EXPECT_FALSE(stationOnReference);
    CToolLibrary shipped;
    ASSERT_EQ(shipped.Load(world.DataFile("dvmtools.ini").c_str()), 1);
    CTool expected = *shipped.GetTool(3);
    expected.number = 5;
    EXPECT_TRUE(live.m_toolLib.GetTool(5)->IsEqual(expected));
    EXPECT_EQ(live.m_toolLib.GetTool(5)->number, 5);
    EXPECT_EQ(live.m_toolLib.GetTool(0)->Type, TOOL_END_MILL);
}

TEST_F(ToolLibraryTest, TheListDrawsEachToolsOutlineToOneScale)
{
    struct Probe {
        int row;
        const char* what;
    } probes[] = {{0, "reference end mill"}, {4, "ball mill"}, {6, "drill point"}, {7, "taper tip"}};
    std::vector<bool> inkAtTip;
    bool emptySlotBlank = false, labelDrawn = false;
    RunSheet(kSetupToolLibrary, [&](CEngSetup& sheet, QDialog& w) {
        CListTools* list = ToolList(sheet.m_toolLibPage);
        EXPECT_GT(list->m_scale, 0);
        auto rowImage = [&](int row, QRect* at) {
            list->scrollToItem(list->item(row));
            *at = list->visualItemRect(list->item(row));
            return list->viewport()->grab(*at).toImage();
        };
        for (const Probe& p : probes) {
            QRect at;
            const QImage image = rowImage(p.row, &at);
            const CTool* tool = list->GetTool(p.row);
            const int centre = (2 + at.width() - 2) / 2;
            const int bottom = 2 + int(list->m_scale * (tool->Height + list->m_referenceHeight));
            bool ink = false;
            for (int dy = -1; dy <= 0; ++dy)
                ink = ink || (image.pixel(centre, bottom + dy) & 0xFFFFFF) == 0;
            inkAtTip.push_back(ink);
        }
        QRect at;
        const QImage empty = rowImage(12, &at);
        int dark = 0;
        for (int y = 0; y < CListTools::kItemHeight - 15; ++y)
            for (int x = 0; x < empty.width(); ++x)
                dark += (empty.pixel(x, y) & 0xFFFFFF) == 0;
        emptySlotBlank = dark == 0;
        int label = 0;
        const QRgb background = empty.pixel(1, 1);
        for (int y = CListTools::kItemHeight - 15; y < CListTools::kItemHeight; ++y)
            for (int x = 0; x < empty.width(); ++x)
                label += empty.pixel(x, y) != background;
        labelDrawn = label > 20;
        ClickButton(w, IDCANCEL);
    });
    EXPECT_EQ(inkAtTip, std::vector<bool>(std::size(probes), true));
    EXPECT_TRUE(emptySlotBlank);
    EXPECT_TRUE(labelDrawn);
}

TEST_F(ToolLibraryTest, ToolsNamingMissingTypesAreOfferedThem)
{
    live.m_toolLib.GetTool(2)->Matl = "Diamond";
    live.m_toolLib.GetTool(3)->Matl = "Diamond";
    ui.AnswerNextMessageBox(IDYES);
    std::string shownType;
    EXPECT_EQ(RunSheet(kSetupToolLibrary, [&](CEngSetup& sheet, QDialog& w) {
                  Choose(sheet.m_toolLibPage, 2);
                  shownType = Item<QComboBox>(sheet.m_toolLibPage, IDC_TOOL_MATERIAL_TYPE)->currentText().toStdString();
                  ClickButton(w, IDOK);
              }),
              IDOK);
    ASSERT_FALSE(ui.MessageTexts().empty());
    EXPECT_EQ(ui.MessageTexts()[0],
              "Warning: Some tools have material types that do not exist.\n\nWould you like these types added for you?");
    EXPECT_EQ(shownType, "Diamond");
    const ToolMaterial* added = live.m_toolLib.FindMaterial("Diamond");
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Category, TOOLMAT_HSS);
    EXPECT_EQ(live.m_toolLib.GetMaterialCount(), 4);
}

TEST_F(ToolLibraryTest, TheMaterialTypesDialogEditsTheWorkingLibrary)
{
    std::vector<std::string> combo;
    EXPECT_EQ(RunSheet(kSetupToolLibrary, [&](CEngSetup& sheet, QDialog& w) {
                  RunWhenModalShown([&](QDialog& types) {
                      types.findChild<QPushButton*>(QString::number(IDC_MATL_TYPE_ADD))->click();
                      types.findChild<QLineEdit*>(QString::number(IDC_MATL_TYPE_NAME))->setText("Cermet");
                      types.findChild<QPushButton*>(QString::number(IDOK))->click();
                  });
                  Click(sheet.m_toolLibPage, IDC_TOOL_MATERIALS);
                  QComboBox* c = Item<QComboBox>(sheet.m_toolLibPage, IDC_TOOL_MATERIAL_TYPE);
                  for (int i = 0; i < c->count(); ++i)
                      combo.push_back(c->itemText(i).toStdString());
                  ClickButton(w, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(combo, (std::vector<std::string>{"(Undefined)", "Carbide", "Cermet", "Cobalt Steel", "High Speed Steel"}));
    EXPECT_EQ(live.m_toolLib.FindMaterial("Cermet"), nullptr);  // the sheet was cancelled
}

TEST_F(ToolLibraryTest, WithoutTheRightEveryEditingControlIsDisabledAndNothingIsWritten)
{
    s_locked = {ID_RIGHT_EDIT_TOOL_LIBRARY};
    live.SetUnits(1);  // shown and stored again, lengths could drift in the last digit
    const std::string before = ReadBytes(ToolFile());
    std::vector<UINT> enabled;
    EXPECT_EQ(RunSheet(kSetupToolLibrary, [&](CEngSetup& sheet, QDialog& w) {
                  CEditToolLibPage& page = sheet.m_toolLibPage;
                  for (int row : {1, 5, 7}) {
                      Choose(page, row);
                      for (UINT id : {IDC_TOOL_DESCRIPTION, IDC_TOOL_TYPE, IDC_TOOL_STATION, IDC_TOOL_TEETH,
                                      IDC_TOOL_MATERIAL_TYPE, IDC_TOOL_MATERIALS, IDC_TOOL_DIAMETER, IDC_TOOL_HEIGHT,
                                      IDC_TOOL_CURRENT_Z, IDC_TOOL_DIAMETER_OFFSET, IDC_TOOL_CORNER_RADIUS,
                                      IDC_TOOL_OUTER_DIAMETER, IDC_TOOL_COPY, IDC_TOOL_PASTE, IDC_TOOL_APPLY,
                                      IDC_TOOL_TAPER_ANGLE})
                          if (page.GetDlgItem(id)->isEnabled())
                              enabled.push_back(id);
                  }
                  EXPECT_TRUE(page.GetDlgItem(IDC_TOOL_LIST)->isEnabled());
                  ClickButton(w, IDOK);
              }),
              IDOK);
    EXPECT_TRUE(enabled.empty()) << enabled.front();
    EXPECT_EQ(ReadBytes(ToolFile()), before);
    EXPECT_EQ(live.m_toolLib.m_modified, 0);
}

TEST_F(ToolLibraryTest, AMissingLibrarySaysWhereItWasLookedForAndLocksThePage)
{
    live.m_toolLibPath = world.dir.file("nowhere/tools.ini");
    live.LoadTools();
    ASSERT_EQ(live.m_toolsLoaded, 0);
    bool anyEnabled = true;
    EXPECT_EQ(RunSheet(kSetupToolLibrary, [&](CEngSetup& sheet, QDialog& w) {
                  anyEnabled = false;
                  for (UINT id : {IDC_TOOL_DESCRIPTION, IDC_TOOL_TYPE, IDC_TOOL_DIAMETER, IDC_TOOL_APPLY,
                                  IDC_TOOL_MATERIALS, IDC_TOOL_TAPER_ANGLE})
                      anyEnabled = anyEnabled || sheet.m_toolLibPage.GetDlgItem(id)->isEnabled();
                  ASSERT_TRUE(sheet.SetActivePage(kSetupStockSize));
                  ClickButton(w, IDOK);
              }),
              IDOK);
    EXPECT_FALSE(anyEnabled);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(ui.MessageTexts()[0], "Missing library, use Engraving Setup/Files dialog to set library pathnames. \n"
                                    "Unable to find Tools library [" + world.dir.file("nowhere/tools.ini") + "].");
}

TEST_F(ToolLibraryTest, AnotherToolLibraryChosenOnTheFilesPageIsListedWhenThePageIsShownNext)
{
    std::string other = ReadBytes(world.DataFile("dvmtools.ini"));
    other.replace(other.find("1/8 in 2-flute end mill"), 23, "Other library's first tool");
    const std::string path = world.dir.file("other-tools.ini");
    WriteBytes(path, other);
    ui.ChooseNextFile(path);
    std::string before, after;
    EXPECT_EQ(RunSheet(kSetupToolLibrary, [&](CEngSetup& sheet, QDialog& w) {
                  Choose(sheet.m_toolLibPage, 1);
                  before = Text(sheet.m_toolLibPage, IDC_TOOL_DESCRIPTION);
                  ASSERT_TRUE(sheet.SetActivePage(kSetupFiles));
                  Click(sheet.m_filesPage, IDC_FILES_BROWSE_TOOL);
                  ASSERT_TRUE(sheet.SetActivePage(kSetupToolLibrary));
                  Choose(sheet.m_toolLibPage, 1);
                  after = Text(sheet.m_toolLibPage, IDC_TOOL_DESCRIPTION);
                  ClickButton(w, IDOK);
              }),
              IDOK);
    EXPECT_EQ(before, "1/8 in 2-flute end mill");
    EXPECT_EQ(after, "Other library's first tool");
    EXPECT_EQ(live.m_toolLibPath, path);
    EXPECT_EQ(live.m_toolLib.GetTool(1)->Desc, "Other library's first tool");
}

}  // namespace

namespace {

// A tool number from the settings that no slot has leaves the job without a current tool;
// the sheet's copy then starts on the reference tool and any tool can be chosen.
TEST_F(ToolLibraryTest, AJobWithoutACurrentToolOpensOnTheReferenceTool)
{
    live.m_currentTool = nullptr;
    live.m_currentToolIndex = 25;
    int row = -2;
    std::string shownAfterChoice;
    EXPECT_EQ(RunSheet(kSetupToolLibrary, [&](CEngSetup& sheet, QDialog& w) {
                  CEditToolLibPage& page = sheet.m_toolLibPage;
                  row = ToolList(page)->currentRow();
                  Choose(page, 2);
                  shownAfterChoice = Text(page, IDC_TOOL_DESCRIPTION);
                  ClickButton(w, IDOK);
              }),
              IDOK);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(shownAfterChoice, "1/16 in 2-flute end mill");
    EXPECT_TRUE(ui.MessageTexts().empty());
}

}  // namespace
