// The Tool Material Types dialog as a real offscreen dialog on a tool library: the
// multiplier's range, the 50 and 1 limits of Add and Delete, new names made unique, renames
// refused when the name is taken, the types handed back in alphabetical order on OK, and
// Cancel leaving the library as it was.
#include "cam/ui/dlg_matl_type.h"

#include "tests/cam/ui/setup_support.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <string>
#include <vector>

namespace {

class ToolMaterialTypesTest : public SetupTest {
protected:
    void SetTypes(std::initializer_list<const char*> names)
    {
        std::vector<ToolMaterial> types;
        for (const char* n : names)
            types.push_back(ToolMaterial{n, TOOLMAT_HSS, 1.0});
        library.SetMaterials(types);
    }
    std::vector<std::string> LibraryNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < library.GetMaterialCount(); ++i)
            names.push_back(library.GetMaterial(i)->Name);
        return names;
    }
    // Runs the dialog on the library; act gets the dialog's window while it shows.
    int Run(const std::function<void(QDialog&)>& act)
    {
        dlg.m_pLibrary = &library;
        RunWhenModalShown(act);
        return dlg.DoModal();
    }

    CToolLibrary library;
    CDlgMatlType dlg;
};

template <class W>
W* Control(QDialog& w, UINT id)
{
    W* c = w.findChild<W*>(QString::number(id));
    EXPECT_NE(c, nullptr) << id;
    return c;
}

std::vector<std::string> Lines(QDialog& w)
{
    std::vector<std::string> lines;
    QListWidget* list = Control<QListWidget>(w, IDC_MATL_TYPE_LIST);
    for (int i = 0; i < list->count(); ++i)
        lines.push_back(list->item(i)->text().toStdString());
    return lines;
}

void Select(QDialog& w, const char* name)
{
    QListWidget* list = Control<QListWidget>(w, IDC_MATL_TYPE_LIST);
    list->setCurrentItem(list->findItems(name, Qt::MatchExactly).value(0));
}

TEST_F(ToolMaterialTypesTest, TheMultiplierIsHeldBetweenOneHundredthAndOneHundred)
{
    SetTypes({"Carbide", "Steel"});
    struct Case {
        const char* text;
        bool accepted;
    } cases[] = {{"0.005", false}, {"150", false}, {"abc", false}, {"0.01", true}, {"100", true}};
    std::vector<bool> moved;
    ASSERT_EQ(Run([&](QDialog& w) {
                  for (const Case& c : cases) {
                      Select(w, "Carbide");
                      Control<QLineEdit>(w, IDC_MATL_TYPE_MULTIPLIER)->setText(c.text);
                      Select(w, "Steel");
                      moved.push_back(Control<QListWidget>(w, IDC_MATL_TYPE_LIST)->currentItem()->text() == "Steel");
                  }
                  Control<QPushButton>(w, IDOK)->click();
              }),
              IDOK);
    std::vector<bool> expected;
    for (const Case& c : cases)
        expected.push_back(c.accepted);
    EXPECT_EQ(moved, expected);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"Please enter a number between 0.01 and 100.",
                                                           "Please enter a number between 0.01 and 100.",
                                                           "Please enter a number."}));
    EXPECT_EQ(library.FindMaterial("Carbide")->Factor, 100);
}

TEST_F(ToolMaterialTypesTest, AddMakesUniqueNamesUpToFiftyAndDeleteKeepsOne)
{
    SetTypes({"Carbide", "HSS9"});
    std::vector<std::string> afterAdds;
    bool addAt49 = false, addAt50 = true, deleteAtOne = true, deleteAtTwo = false;
    ASSERT_EQ(Run([&](QDialog& w) {
                  QPushButton* add = Control<QPushButton>(w, IDC_MATL_TYPE_ADD);
                  QPushButton* del = Control<QPushButton>(w, IDC_MATL_TYPE_DELETE);
                  Select(w, "Carbide");
                  add->click();
                  Select(w, "Carbide");
                  add->click();
                  Select(w, "HSS9");
                  add->click();
                  afterAdds = Lines(w);
                  EXPECT_EQ(Control<QLineEdit>(w, IDC_MATL_TYPE_NAME)->text(), "HSS10");
                  while (Control<QListWidget>(w, IDC_MATL_TYPE_LIST)->count() < 49)
                      add->click();
                  addAt49 = add->isEnabled();
                  add->click();
                  addAt50 = add->isEnabled();
                  deleteAtTwo = del->isEnabled();
                  // The question's default is No: the first delete keeps the type.
                  ui.AnswerNextMessageBox(IDNO);
                  del->click();
                  EXPECT_EQ(Control<QListWidget>(w, IDC_MATL_TYPE_LIST)->count(), 50);
                  for (int n = 50; n > 1; --n) {
                      ui.AnswerNextMessageBox(IDYES);
                      del->click();
                  }
                  deleteAtOne = del->isEnabled();
                  Control<QPushButton>(w, IDOK)->click();
              }),
              IDOK);
    EXPECT_EQ(afterAdds, (std::vector<std::string>{"Carbide", "Carbide1", "Carbide2", "HSS10", "HSS9"}));
    EXPECT_TRUE(addAt49);
    EXPECT_FALSE(addAt50);
    EXPECT_TRUE(deleteAtTwo);
    EXPECT_FALSE(deleteAtOne);
    ASSERT_FALSE(ui.MessageBoxes().empty());
    EXPECT_EQ(ui.MessageBoxes()[0].request.text, "Are you sure you want to delete this material type?");
    EXPECT_EQ(ui.MessageBoxes()[0].request.type, UINT(MB_YESNO | MB_DEFBUTTON2));
    EXPECT_EQ(library.GetMaterialCount(), 1);
}

TEST_F(ToolMaterialTypesTest, ATakenNameIsRefusedInAnyCaseAndARenameMovesOnlyItsOwnEntry)
{
    SetTypes({"HSS Cobalt", "HSS", "Carbide"});
    std::vector<std::string> afterRename;
    std::string nameAfterRefusal;
    ASSERT_EQ(Run([&](QDialog& w) {
                  QLineEdit* name = Control<QLineEdit>(w, IDC_MATL_TYPE_NAME);
                  Select(w, "Carbide");
                  for (const char* taken : {"HSS", "hss cobalt  "}) {
                      name->setText(taken);
                      Select(w, "HSS");
                  }
                  nameAfterRefusal = Control<QListWidget>(w, IDC_MATL_TYPE_LIST)->currentItem()->text().toStdString();
                  name->setText("Tungsten Carbide ");
                  Control<QRadioButton>(w, IDC_MATL_TYPE_CARBIDE)->click();
                  Select(w, "HSS");
                  name->setText("Alloy");
                  Select(w, "HSS Cobalt");
                  afterRename = Lines(w);
                  Control<QPushButton>(w, IDOK)->click();
              }),
              IDOK);
    EXPECT_EQ(ui.MessageTexts(),
              (std::vector<std::string>{
                  "Error: The Tool Material Name 'HSS' already exists.\nEach name must be unique.",
                  "Error: The Tool Material Name 'hss cobalt' already exists.\nEach name must be unique."}));
    EXPECT_EQ(nameAfterRefusal, "Carbide");
    EXPECT_EQ(afterRename, (std::vector<std::string>{"Alloy", "HSS Cobalt", "Tungsten Carbide"}));
    EXPECT_EQ(LibraryNames(), afterRename);
    EXPECT_EQ(library.FindMaterial("Tungsten Carbide")->Category, TOOLMAT_CARBIDE);
    EXPECT_EQ(library.FindMaterial("Alloy")->Category, TOOLMAT_HSS);
}

TEST_F(ToolMaterialTypesTest, OkSortsTheTypesAndCancelLeavesThemAsTheyWere)
{
    SetTypes({"Steel", "Carbide"});
    ASSERT_EQ(Run([&](QDialog& w) {
                  KeepScreenshot(w, "setup-tool-material-types");
                  Control<QPushButton>(w, IDOK)->click();
              }),
              IDOK);
    EXPECT_EQ(LibraryNames(), (std::vector<std::string>{"Carbide", "Steel"}));

    ASSERT_EQ(Run([&](QDialog& w) {
                  Select(w, "Steel");
                  Control<QLineEdit>(w, IDC_MATL_TYPE_NAME)->setText("Iron");
                  Control<QLineEdit>(w, IDC_MATL_TYPE_MULTIPLIER)->setText("3");
                  Control<QPushButton>(w, IDC_MATL_TYPE_ADD)->click();
                  ui.AnswerNextMessageBox(IDYES);
                  Control<QPushButton>(w, IDC_MATL_TYPE_DELETE)->click();
                  Control<QPushButton>(w, IDCANCEL)->click();
              }),
              IDCANCEL);
    EXPECT_EQ(LibraryNames(), (std::vector<std::string>{"Carbide", "Steel"}));
    EXPECT_EQ(library.FindMaterial("Steel")->Factor, 1.0);
}

TEST(UniqueMaterialTypeName, TheTrailingNumberGrowsPastTakenNames)
{
    struct Case {
        const char* name;
        std::vector<std::string> taken;
        const char* unique;
    } cases[] = {
        {"Carbide", {"Carbide"}, "Carbide1"},
        {"Carbide", {"Carbide", "carbide1"}, "Carbide2"},
        {"HSS9", {"HSS9"}, "HSS10"},
        {"M2 42", {"M2 42", "M2 43"}, "M2 44"},
        {"7", {"7"}, "8"},
        {"X99999999999999999999", {}, "X1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UniqueMaterialTypeName(c.name, c.taken), c.unique) << c.name;
}

}  // namespace
