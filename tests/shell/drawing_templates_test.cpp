// The drawing templates of the documents folder: the list with descriptions, reading one
// into a drawing, the File New chooser, and template saves through the description dialog.
#include "shell/drawing_templates.h"

#include "dxf/adapter/db_file.h"
#include "dxf/adapter/dxf_adapter.h"
#include "model/database.h"
#include "model/db_factories.h"
#include "model/layer.h"
#include "platform/qt_ui_services.h"
#include "shell/dlg_desc.h"
#include "shell/dlg_template.h"
#include "shell/etchel_app.h"
#include "shell_test_support.h"
#include "tests/platform/harness_support.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QListWidget>

#include <sys/stat.h>

namespace {

const char kPlainDrawing[] = "  0\nSECTION\n  2\nENTITIES\n  0\nPOINT\n  8\nP\n 10\n1.0\n 20\n2.0\n  0\nENDSEC\n  0\nEOF\n";

// A template of n points with its description and grid spacing, written by the program.
void WriteTemplate(const std::string& path, const char* description, double grid, int points)
{
    CDatabase db;
    db.AddLayer(new CLayer("0", 7, 1));
    for (int i = 0; i < points; ++i)
        DbAddPoint(&db, CPt2(i, 1), nullptr);
    ASSERT_EQ(DxtWriteTemplate(&db, path.c_str(), description, grid), 1) << path;
}

class DrawingTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteTemplate(dir / "default.dxt", "Blank drawing", 0.1, 1);
        WriteTemplate(dir / "Plate 1.5in.DXT", "Plate & frame, 1.5 in", 0.25, 3);
        WriteTemplate(dir / "b.Dxt", longDescription.c_str(), 0.5, 2);
        WriteTemplate(dir / "Caf\xc3\xa9 sign.dxt", "Sign \xe9", 0.2, 1);
        WriteFileBytes(dir / "bad.DXT", "This is no drawing at all.\n");
        WriteFileBytes(dir / "plain.dxt", kPlainDrawing);
        WriteFileBytes(dir / "notes.txt", kPlainDrawing);
        mkdir((dir / "folder.DXT").c_str(), 0755);
    }
    TempDir dir;
    const std::string longDescription = std::string(200, 'd') + " & the end";
};

TEST_F(DrawingTemplatesTest, ListsTheTemplatesWithDefaultFirst)
{
    std::vector<std::string> names, descriptions;
    ASSERT_TRUE(GetTemplateList(dir.path(), names, descriptions));
    EXPECT_EQ(names, (std::vector<std::string>{"default", "Caf\xc3\xa9 sign", "Plate 1.5in", "b", "bad", "plain"}));
    EXPECT_EQ(descriptions, (std::vector<std::string>{"Blank drawing", "Sign \xe9", "Plate & frame, 1.5 in",
                                                      longDescription, "", ""}));
}

TEST(DrawingTemplates, FoldersWithoutTemplates)
{
    TempDir empty;
    WriteFileBytes(empty / "drawing.dxf", kPlainDrawing);
    WriteFileBytes(empty / "DXT", kPlainDrawing);
    const std::string cases[] = {empty.path(), empty / "missing/", empty / "drawing.dxf/"};
    for (const std::string& folder : cases) {
        std::vector<std::string> names, descriptions;
        EXPECT_FALSE(GetTemplateList(folder, names, descriptions)) << folder;
        EXPECT_TRUE(names.empty() && descriptions.empty()) << folder;
        CScriptedUi ui;
        std::string chosen = "unchanged";
        EXPECT_FALSE(ChooseDrawingTemplate(folder, chosen)) << folder;
        EXPECT_EQ(chosen, "unchanged");
        EXPECT_TRUE(ui.Dialogs().empty()) << folder;
    }
}

TEST_F(DrawingTemplatesTest, ReadsATemplateWithItsGridSpacing)
{
    const struct {
        const char* name;
        BOOL read;
        BOOL grid;
        double spacing;
        int items;
    } cases[] = {
        {"Plate 1.5in", TRUE, TRUE, 0.25, 3},
        {"DEFAULT", TRUE, TRUE, 0.1, 1},  // default.dxt, whatever the case
        {"B", TRUE, TRUE, 0.5, 2},
        {"CAF\xc3\xa9 SIGN", TRUE, TRUE, 0.2, 1},
        {"plain", TRUE, FALSE, 0, 1},  // no "$GRIDUNIT": the spacing stays
        {"bad", FALSE, FALSE, 0, 0},
        {"missing", FALSE, FALSE, 0, 0},
        {"folder", FALSE, FALSE, 0, 0},
        {"", FALSE, FALSE, 0, 0},
    };
    // A name is a file of the folder, never a path that leads elsewhere, even to a template.
    const std::string own = dir.path().substr(dir.path().rfind('/', dir.path().size() - 2) + 1);
    const std::string around = "../" + own + "Plate 1.5in";
    ASSERT_TRUE(FileExists(dir.path() + around + ".DXT"));
    std::vector<std::string> names = {around, "sub/b"};
    mkdir((dir / "sub").c_str(), 0755);
    WriteTemplate(dir / "sub/b.DXT", "", 0.5, 2);
    for (const std::string& name : names) {
        CDatabase db;
        EXPECT_FALSE(ReadDrawingTemplate(&db, dir.path(), name.c_str(), FALSE).bRead) << name;
        EXPECT_EQ(db.GetItemCount(), 0) << name;
    }
    for (const auto& c : cases) {
        CScriptedUi ui;
        CDatabase db;
        const TemplateRead r = ReadDrawingTemplate(&db, dir.path(), c.name, FALSE);
        EXPECT_EQ(r.bRead, c.read) << c.name;
        EXPECT_EQ(r.bHasGrid, c.grid) << c.name;
        if (c.grid) {
            EXPECT_DOUBLE_EQ(r.gridSpacing, c.spacing) << c.name;
        }
        EXPECT_EQ(db.GetItemCount(), c.items) << c.name;
        EXPECT_TRUE(ui.MessageTexts().empty()) << c.name;
    }
}

TEST_F(DrawingTemplatesTest, ReportsATemplateThatCannotBeRead)
{
    CScriptedUi ui;
    CDatabase db;
    EXPECT_FALSE(ReadDrawingTemplate(&db, dir.path(), "bad", TRUE).bRead);
    EXPECT_FALSE(ReadDrawingTemplate(&db, dir.path(), "gone", TRUE).bRead);
    // No name: an empty drawing, nothing to report.
    EXPECT_FALSE(ReadDrawingTemplate(&db, dir.path(), nullptr, TRUE).bRead);
    EXPECT_EQ(ui.MessageTexts(),
              (std::vector<std::string>{"Error reading Template File: bad", "Error reading Template File: gone"}));
    ASSERT_EQ(ui.MessageBoxes().size(), 2u);
    EXPECT_EQ(ui.MessageBoxes()[0].request.type & MB_TYPEMASK, MB_OK);
    EXPECT_EQ(db.GetItemCount(), 0);
}

TEST_F(DrawingTemplatesTest, ChooserOffersTheListAndGivesTheChoice)
{
    CScriptedUi ui;
    std::vector<std::string> offered;
    int answer = IDOK;
    ui.OnDialog(IDD_SELECT_TEMPLATE, [&](CModalDialogHost& host) {
        CDlgTemplate& d = static_cast<CDlgTemplate&>(host);
        d.OnInitDialog();
        offered.push_back(d.GetDescriptionBox().GetWindowText());
        d.SetCurSel(1);
        offered.push_back(d.GetDescriptionBox().GetWindowText());
        if (answer != IDOK)
            return answer;
        d.OnOK();
        return d.GetResult();
    });
    std::string name;
    ASSERT_TRUE(ChooseDrawingTemplate(dir.path(), name));
    EXPECT_EQ(name, "Caf\xc3\xa9 sign");
    EXPECT_EQ(offered, (std::vector<std::string>{"Blank drawing", "Sign \xe9"}));
    // The chosen name loads.
    CDatabase db;
    EXPECT_TRUE(ReadDrawingTemplate(&db, dir.path(), name.c_str(), TRUE).bRead);
    EXPECT_EQ(db.GetItemCount(), 1);

    answer = IDCANCEL;
    name.clear();
    EXPECT_FALSE(ChooseDrawingTemplate(dir.path(), name));
    EXPECT_EQ(name, "");
    EXPECT_EQ(ui.Dialogs(), (std::vector<UINT>{IDD_SELECT_TEMPLATE, IDD_SELECT_TEMPLATE}));
}

TEST_F(DrawingTemplatesTest, ChooserInARealWindow)
{
    EnsureQtApplication();
    CQtUiServices qt;
    IUiServices* previous = AfxSetUiServices(&qt);
    QStringList listed;
    RunWhenModalShown([&](QDialog& w) {
        QListWidget* list = w.findChild<QListWidget*>(QString::number(IDC_TEMPLATE_LIST));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
        list->setCurrentRow(2);
        emit list->itemDoubleClicked(list->currentItem());
    });
    std::string name;
    const BOOL chosen = ChooseDrawingTemplate(dir.path(), name);
    AfxSetUiServices(previous);
    EXPECT_EQ(listed, (QStringList{"default", QString::fromUtf8("Caf\xc3\xa9 sign"), "Plate 1.5in", "b", "bad", "plain"}));
    EXPECT_TRUE(chosen);
    EXPECT_EQ(name, "Plate 1.5in");
}

TEST_F(DrawingTemplatesTest, SavingATemplateAsksForItsDescription)
{
    CEtchelApp app;
    app.m_filter.SetGridSpacing(0.125);
    InstallTemplateSaveHooks(TRUE);
    CScriptedUi ui;
    std::string offered;
    ui.OnDialog(IDD_TEMPLATE_DESC, [&](CModalDialogHost& host) {
        CdlgDesc& d = static_cast<CdlgDesc&>(host);
        d.OnInitDialog();
        offered = d.m_strDescription;
        d.m_strDescription = "Plate, new edition";
        d.OnOK();
        return d.GetResult();
    });
    CDatabase db;
    ASSERT_TRUE(ReadDrawingTemplate(&db, dir.path(), "Plate 1.5in", FALSE).bRead);
    const std::string path = TemplateFilePath(dir.path(), "Plate 1.5in");
    ASSERT_EQ(DbSaveFile(&db, path.c_str()), 1);
    InstallTemplateSaveHooks(FALSE);
    EXPECT_EQ(offered, "Plate & frame, 1.5 in");

    std::vector<std::string> names, descriptions;
    ASSERT_TRUE(GetTemplateList(dir.path(), names, descriptions));
    EXPECT_EQ(descriptions[2], "Plate, new edition");
    const TemplateRead r = ReadDrawingTemplate(&db, dir.path(), "Plate 1.5in", FALSE);
    EXPECT_TRUE(r.bHasGrid);
    EXPECT_DOUBLE_EQ(r.gridSpacing, 0.125);
    const std::string audit = RunPython(
        "import sys, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "a = doc.audit()\n"
        "print(len(a.errors), doc.header.get('$GRIDUNIT'))\n",
        path);
    EXPECT_EQ(audit, "0 (0.125, 0.125)\n");
}

}  // namespace
