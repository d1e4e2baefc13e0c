// The Edit Material and Files pages of the Engraving Setup sheet as real offscreen dialogs:
// materials shown in the job's units, made, renamed and deleted in the working copy and
// applied on OK; the Files page's choices going into the working copy at once, a scanned
// post folder written to the settings at once, and the rights locking their controls.
#include "setup_support.h"

#include "cam/ui/setup_rights.h"
#include "platform/profile.h"
#include "tests/cam/cam_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <sys/stat.h>

#include <vector>

namespace {

std::vector<std::string> Lines(QListWidget* list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list->count(); ++i)
        lines.push_back(list->item(i)->text().toStdString());
    return lines;
}

std::string Text(CPropertyPage& page, UINT id)
{
    if (QLineEdit* e = qobject_cast<QLineEdit*>(page.GetDlgItem(id)))
        return e->text().toStdString();
    if (QLabel* l = qobject_cast<QLabel*>(page.GetDlgItem(id)))
        return l->text().toStdString();
    ADD_FAILURE() << id;
    return {};
}

void Click(CPropertyPage& page, UINT id)
{
    Item<QPushButton>(page, id)->click();
}

int Named(const CCamInfo& cam, const char* name)
{
    int n = 0;
    for (int i = 0; i < cam.m_materialCount; ++i)
        n += std::string(cam.m_materials[i].name) == name;
    return n;
}

class MaterialFilesTest : public SetupTest {};

TEST_F(MaterialFilesTest, MaterialsShowInMillimetresAndTheChosenOneBecomesCurrentOnOk)
{
    live.SetUnits(1);
    std::vector<std::string> shown, units, afterPick;
    std::string combo;
    EXPECT_EQ(RunSheet(kSetupEditMaterial, [&](CEngSetup& sheet, QDialog& w) {
                  CEditMaterialPage& page = sheet.m_editMaterialPage;
                  QListWidget* list = Item<QListWidget>(page, IDC_MATERIAL_LIST);
                  EXPECT_EQ(list->currentItem()->text(), "Machinable Wax");
                  for (UINT id : {IDC_MATERIAL_NAME, IDC_MATERIAL_HSS, IDC_MATERIAL_CARBIDE, IDC_MATERIAL_ADVANCE})
                      shown.push_back(Text(page, id));
                  for (UINT id : {IDC_MATERIAL_ADVANCE_UNIT, IDC_MATERIAL_HSS_UNIT, IDC_MATERIAL_CARBIDE_UNIT,
                                  IDC_MATERIAL_UNITS})
                      units.push_back(Text(page, id));
                  KeepScreenshot(w, "setup-edit-material");
                  list->setCurrentRow(1);
                  for (UINT id : {IDC_MATERIAL_NAME, IDC_MATERIAL_HSS, IDC_MATERIAL_CARBIDE, IDC_MATERIAL_ADVANCE})
                      afterPick.push_back(Text(page, id));
                  combo = Item<QComboBox>(page, IDC_MATERIAL_CURRENT)->currentText().toStdString();
                  ClickButton(w, IDOK);
              }),
              IDOK);
    EXPECT_EQ(shown, (std::vector<std::string>{"Machinable Wax", "76.25", "76.25", "0.06858"}));
    EXPECT_EQ(units, (std::vector<std::string>{"mm", "m/min", "m/min", "Millimeters"}));
    EXPECT_EQ(afterPick, (std::vector<std::string>{"Acrylic Cast", "122", "244", "0.0508"}));
    EXPECT_EQ(combo, "Acrylic Cast");
    EXPECT_STREQ(live.m_currentMaterial.name, "Acrylic Cast");
    EXPECT_EQ(viewStandIn.Of(WM_STOCK_CHANGED).size(), 1u);
}

TEST_F(MaterialFilesTest, NewTwiceReusesOneUndefinedMaterialAndARenameInAnyCaseOfAnotherIsRefused)
{
    const int before = live.m_materialCount;
    std::vector<std::string> messages;
    EXPECT_EQ(RunSheet(kSetupEditMaterial, [&](CEngSetup& sheet, QDialog& w) {
                  CEditMaterialPage& page = sheet.m_editMaterialPage;
                  QLineEdit* name = Item<QLineEdit>(page, IDC_MATERIAL_NAME);
                  EXPECT_TRUE(name->isReadOnly());
                  Click(page, IDC_MATERIAL_NEW);
                  EXPECT_FALSE(name->isReadOnly());
                  EXPECT_EQ(name->text(), "(Undefined Material)");
                  EXPECT_EQ(name->selectedText(), "(Undefined Material)");
                  Click(page, IDC_MATERIAL_NEW);
                  EXPECT_EQ(Named(sheet.m_camInfo, "(Undefined Material)"), 1);
                  for (const char* taken : {"abs", "ACRYLIC CAST"}) {
                      name->setText(taken);
                      page.OnKillFocusName();
                  }
                  messages = ui.MessageTexts();
                  EXPECT_EQ(name->text(), "(Undefined Material)");
                  name->setText("Walnut");
                  page.OnKillFocusName();
                  EXPECT_TRUE(name->isReadOnly());
                  ClickButton(w, IDOK);
              }),
              IDOK);
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "abs already exists. Please use another name or edit the existing material with that name.",
                  "ACRYLIC CAST already exists. Please use another name or edit the existing material with that "
                  "name."}));
    EXPECT_EQ(live.m_materialCount, before + 1);
    EXPECT_EQ(Named(live, "Walnut"), 1);
    EXPECT_EQ(Named(live, "(Undefined Material)"), 0);
    EXPECT_EQ(Named(live, "ABS"), 1);
    // The new material took the values shown when it was made: the current material's.
    const int walnut = live.FindMaterial("Walnut");
    EXPECT_EQ(live.m_materials[walnut].advance, 0.0027);
    EXPECT_EQ(live.m_materialsChanged, 1);
}

TEST_F(MaterialFilesTest, DeletingTheCurrentMaterialAsksFirstAndTheLastLeavesEmptyFields)
{
    // Cancel in the question keeps it; OK deletes it and the first one left is current.
    ui.AnswerNextMessageBox(IDCANCEL);
    ui.AnswerNextMessageBox(IDOK);
    int countAfterCancel = 0;
    std::string shownAfter, currentAfter;
    EXPECT_EQ(RunSheet(kSetupEditMaterial, [&](CEngSetup& sheet, QDialog& w) {
                  CEditMaterialPage& page = sheet.m_editMaterialPage;
                  QListWidget* list = Item<QListWidget>(page, IDC_MATERIAL_LIST);
                  const int lines = list->count();
                  Click(page, IDC_MATERIAL_DELETE);
                  countAfterCancel = list->count() - lines;
                  Click(page, IDC_MATERIAL_DELETE);
                  shownAfter = Text(page, IDC_MATERIAL_NAME);
                  currentAfter = Item<QComboBox>(page, IDC_MATERIAL_CURRENT)->currentText().toStdString();
                  // Each next one shown is the current one again: the default answer deletes it.
                  while (list->count() > 0)
                      Click(page, IDC_MATERIAL_DELETE);
                  EXPECT_EQ(Text(page, IDC_MATERIAL_NAME), "");
                  ClickButton(w, IDOK);
              }),
              IDOK);
    EXPECT_EQ(countAfterCancel, 0);
    ASSERT_GE(ui.MessageBoxes().size(), 2u);
    EXPECT_EQ(ui.MessageBoxes()[0].request.type & MB_TYPEMASK, MB_OKCANCEL);
    EXPECT_NE(ui.MessageTexts()[0].find("This is the currently active material."), std::string::npos);
    EXPECT_EQ(shownAfter, "Acrylic Cast");
    EXPECT_EQ(currentAfter, "Acrylic Cast");
    EXPECT_EQ(live.FindMaterial("Machinable Wax"), -1);
    EXPECT_EQ(live.FindMaterial("Acrylic Cast"), -1);
}

TEST_F(MaterialFilesTest, AFullTableSaysSoAndAddsNothing)
{
    for (int i = live.m_materialCount; i < MATERIAL_EDITABLE_SLOTS; ++i)
        ASSERT_GE(live.AddMaterial(("Filler " + std::to_string(i)).c_str(), 1, 1, 0.001), 0);
    EXPECT_EQ(RunSheet(kSetupEditMaterial, [&](CEngSetup& sheet, QDialog& w) {
                  Click(sheet.m_editMaterialPage, IDC_MATERIAL_NEW);
                  ClickButton(w, IDOK);
              }),
              IDOK);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Material Library is Full. Delete an entry to make space."});
    EXPECT_EQ(live.FindMaterial("(Undefined Material)"), -1);
}

TEST_F(MaterialFilesTest, ABadNumberKeepsTheMaterialPageAndTheShownMaterial)
{
    std::string selected;
    EXPECT_EQ(RunSheet(kSetupEditMaterial, [&](CEngSetup& sheet, QDialog& w) {
                  CEditMaterialPage& page = sheet.m_editMaterialPage;
                  Item<QLineEdit>(page, IDC_MATERIAL_HSS)->setText("fast");
                  QListWidget* list = Item<QListWidget>(page, IDC_MATERIAL_LIST);
                  list->setCurrentRow(2);
                  selected = list->currentItem()->text().toStdString();
                  EXPECT_FALSE(sheet.SetActivePage(kSetupStockSize));
                  Item<QLineEdit>(page, IDC_MATERIAL_HSS)->setText("300");
                  ClickButton(w, IDOK);
              }),
              IDOK);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>(2, "Please enter a number."));
    EXPECT_EQ(selected, "Machinable Wax");
    EXPECT_EQ(live.m_materials[live.FindMaterial("Machinable Wax")].hssSpeed, 300);
}

TEST_F(MaterialFilesTest, WithoutTheRightsTheEditingControlsAreLockedAndNothingIsStored)
{
    s_locked = {ID_RIGHT_EDIT_MATERIAL_LIBRARY, ID_RIGHT_SELECT_TOOL_LIBRARY, ID_RIGHT_SELECT_MATERIAL_LIBRARY,
                ID_RIGHT_SELECT_POST};
    std::vector<bool> material, files;
    EXPECT_EQ(RunSheet(kSetupEditMaterial, [&](CEngSetup& sheet, QDialog& w) {
                  for (UINT id : {IDC_MATERIAL_CURRENT, IDC_MATERIAL_NAME, IDC_MATERIAL_LIST, IDC_MATERIAL_HSS,
                                  IDC_MATERIAL_CARBIDE, IDC_MATERIAL_ADVANCE, IDC_MATERIAL_NEW, IDC_MATERIAL_DELETE})
                      material.push_back(sheet.m_editMaterialPage.GetDlgItem(id)->isEnabled());
                  ASSERT_TRUE(sheet.SetActivePage(kSetupFiles));
                  for (UINT id : {IDC_FILES_TOOL_LIB, IDC_FILES_BROWSE_TOOL, IDC_FILES_MATERIAL_LIB,
                                  IDC_FILES_BROWSE_MATERIAL, IDC_FILES_POST_FOLDER, IDC_FILES_BROWSE_POST,
                                  IDC_FILES_NC_FOLDER, IDC_FILES_BROWSE_NC})
                      files.push_back(sheet.m_filesPage.GetDlgItem(id)->isEnabled());
                  ClickButton(w, IDOK);
              }),
              IDOK);
    EXPECT_EQ(material, std::vector<bool>(8, false));
    EXPECT_EQ(files, (std::vector<bool>{false, false, false, false, false, false, true, true}));
    EXPECT_EQ(live.m_materialsChanged, 0);
    for (int i = 0; i < live.m_materialCount; ++i)
        EXPECT_EQ(live.m_materials[i].changed, 0) << i;
}

TEST_F(MaterialFilesTest, BrowsingToAPostFolderWritesItAtOnceAndThePostPageListsItsFiles)
{
    const std::string folder = world.dir.file("MorePosts");
    ::mkdir(folder.c_str(), 0755);
    for (const char* name : {"C.PST", "A.PST", "B.PST"})
        WriteBytes(folder + "/" + name, std::string("Post Processor Name: ") + name + "\nFormat Version: 1.10\n");
    std::string keyAtOnce, shownFolder;
    std::vector<std::string> listed;
    ui.ChooseNextFile(folder + "/");
    EXPECT_EQ(RunSheet(kSetupFiles, [&](CEngSetup& sheet, QDialog& w) {
                  Click(sheet.m_filesPage, IDC_FILES_BROWSE_POST);
                  keyAtOnce = AfxGetApp()->GetProfileString("NCPostProcessor", "NCPostProcessorDir", "");
                  shownFolder = Text(sheet.m_filesPage, IDC_FILES_POST_FOLDER);
                  KeepScreenshot(w, "setup-files");
                  ASSERT_TRUE(sheet.SetActivePage(kSetupPostProcessor));
                  listed = Lines(Item<QListWidget>(sheet.m_postProcPage, IDC_POST_LIST));
                  ClickButton(w, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(keyAtOnce, folder);
    EXPECT_EQ(shownFolder, folder);
    EXPECT_EQ(listed, (std::vector<std::string>{"A.PST\tA.PST", "B.PST\tB.PST", "C.PST\tC.PST"}));
    // Cancel drops the working copy; only the key written at once stays.
    EXPECT_NE(std::string(live.m_postFolder), folder);
}

TEST_F(MaterialFilesTest, CancelledFileDialogsChangeNothingAndLibrariesLoadIntoTheWorkingCopy)
{
    const std::string otherMaterials = world.dir.file("other.dat");
    WriteBytes(otherMaterials, "[General]\nUnits=Millimeters\n[Material_0]\nMaterial=Oak\nAdvancePerTooth=0.05\n"
                               "Carbide=300\nHighSpeedSteel=150\n");
    const std::string oldTools = live.m_toolLibPath;
    for (int i = 0; i < 4; ++i)
        ui.CancelNextFile();
    ui.ChooseNextFile(world.dir.file("missing-tools.ini"));
    ui.ChooseNextFile(otherMaterials);
    ui.ChooseNextFile(world.dir.file("NC out/"));
    std::vector<std::string> afterCancel, afterChoice;
    int toolsLoaded = -1;
    std::vector<std::string> materialsListed;
    EXPECT_EQ(RunSheet(kSetupFiles, [&](CEngSetup& sheet, QDialog& w) {
                  CDirectoriesSetup& page = sheet.m_filesPage;
                  const UINT browse[] = {IDC_FILES_BROWSE_POST, IDC_FILES_BROWSE_NC, IDC_FILES_BROWSE_MATERIAL,
                                         IDC_FILES_BROWSE_TOOL};
                  const UINT texts[] = {IDC_FILES_POST_FOLDER, IDC_FILES_NC_FOLDER, IDC_FILES_MATERIAL_LIB,
                                        IDC_FILES_TOOL_LIB};
                  for (UINT id : browse)
                      Click(page, id);
                  for (UINT id : texts)
                      afterCancel.push_back(Text(page, id));
                  EXPECT_EQ(page.m_changed, 0);
                  Click(page, IDC_FILES_BROWSE_TOOL);
                  toolsLoaded = sheet.m_camInfo.m_toolsLoaded;
                  Click(page, IDC_FILES_BROWSE_MATERIAL);
                  Click(page, IDC_FILES_BROWSE_NC);
                  for (UINT id : texts)
                      afterChoice.push_back(Text(page, id));
                  ASSERT_TRUE(sheet.SetActivePage(kSetupEditMaterial));
                  materialsListed = Lines(Item<QListWidget>(sheet.m_editMaterialPage, IDC_MATERIAL_LIST));
                  ASSERT_TRUE(sheet.SetActivePage(kSetupFiles));
                  ClickButton(w, IDOK);
              }),
              IDOK);
    EXPECT_EQ(afterCancel, (std::vector<std::string>{live.m_postFolder, world.docs, world.DataFile("material.dat"),
                                                     oldTools}));
    EXPECT_EQ(toolsLoaded, 0);
    EXPECT_EQ(afterChoice[0], live.m_postFolder);
    EXPECT_EQ(afterChoice[1], world.dir.file("NC out"));
    EXPECT_EQ(afterChoice[2], otherMaterials);
    EXPECT_EQ(afterChoice[3], oldTools);  // an unreadable library leaves the text
    EXPECT_EQ(materialsListed, std::vector<std::string>{"Oak"});
    EXPECT_EQ(ui.FilePrompts()[2].title, "Select Material Library");
    EXPECT_EQ(ui.FilePrompts()[3].title, "Select Tool Library");
    EXPECT_EQ(ui.FilePrompts()[3].filter, "Tool library File|*.ini|All Files|*.*||");
    EXPECT_EQ(live.m_materialLibPath, otherMaterials);
    EXPECT_EQ(live.m_ncFolder, world.dir.file("NC out"));
    EXPECT_EQ(live.m_toolsLoaded, 0);
}

}  // namespace

namespace {

TEST_F(MaterialFilesTest, AnotherMaterialLibraryFirstTakesTheEditsOfTheOneLeft)
{
    const std::string otherMaterials = world.dir.file("other.dat");
    WriteBytes(otherMaterials, "[General]\nUnits=Inches\n[Material_0]\nMaterial=Oak\nAdvancePerTooth=0.002\n"
                               "Carbide=300\nHighSpeedSteel=150\n");
    ui.ChooseNextFile(otherMaterials);
    EXPECT_EQ(RunSheet(kSetupEditMaterial, [&](CEngSetup& sheet, QDialog& w) {
                  CEditMaterialPage& page = sheet.m_editMaterialPage;
                  Item<QListWidget>(page, IDC_MATERIAL_LIST)->setCurrentRow(1);  // Acrylic Cast
                  Item<QLineEdit>(page, IDC_MATERIAL_HSS)->setText("444");
                  ASSERT_TRUE(sheet.SetActivePage(kSetupFiles));
                  Click(sheet.m_filesPage, IDC_FILES_BROWSE_MATERIAL);
                  ClickButton(w, IDOK);
              }),
              IDOK);
    MaterialRec table[MATERIAL_TABLE_SIZE];
    int count = 0;
    ASSERT_EQ(LoadMaterialLibrary(table, MATERIAL_TABLE_SIZE, world.DataFile("material.dat").c_str(), &count), 0);
    EXPECT_STREQ(table[1].name, "Acrylic Cast");
    EXPECT_EQ(table[1].hssSpeed, 444);
    EXPECT_EQ(live.m_materialLibPath, otherMaterials);
    EXPECT_EQ(live.FindMaterial("Oak"), 0);
}

TEST_F(MaterialFilesTest, AFolderWithoutDefinitionFilesListsNothingAndKeepsTheCurrentFile)
{
    const std::string empty = world.dir.file("NoPosts");
    ::mkdir(empty.c_str(), 0755);
    const std::string keyBefore = AfxGetApp()->GetProfileString("NCPostProcessor", "NCPostProcessorDir", "");
    const std::string postBefore = live.m_currentPostFile;
    ui.ChooseNextFile(empty);
    int listed = -1;
    EXPECT_EQ(RunSheet(kSetupFiles, [&](CEngSetup& sheet, QDialog& w) {
                  Click(sheet.m_filesPage, IDC_FILES_BROWSE_POST);
                  ASSERT_TRUE(sheet.SetActivePage(kSetupPostProcessor));
                  listed = Item<QListWidget>(sheet.m_postProcPage, IDC_POST_LIST)->count();
                  ClickButton(w, IDOK);
              }),
              IDOK);
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(AfxGetApp()->GetProfileString("NCPostProcessor", "NCPostProcessorDir", ""), keyBefore);
    EXPECT_EQ(live.m_currentPostFile, postBefore);
    // The typed folder is taken at OK all the same: the page was changed by the Browse.
    EXPECT_EQ(std::string(live.m_postFolder), empty);
}

}  // namespace
