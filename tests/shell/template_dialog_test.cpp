// The template dialogs in a real offscreen Qt window and through the scripted services, and
// the description dialog as the prompt of template saves.
#include "dxf/adapter/db_file.h"
#include "dxf/adapter/dxf_adapter.h"
#include "model/database.h"
#include "model/db_factories.h"
#include "model/layer.h"
#include "platform/gdi.h"
#include "platform/qt_text.h"
#include "platform/qt_ui_services.h"
#include "shell/dlg_desc.h"
#include "shell/dlg_template.h"
#include "tests/dxf/dxf_support.h"
#include "tests/platform/harness_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

template <class W>
W* Control(QDialog& dlg, UINT nID)
{
    W* w = dlg.findChild<W*>(QString::number(nID));
    EXPECT_NE(w, nullptr) << nID;
    return w;
}

void TypeKeys(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// The real Qt services installed while it lives.
class QtUi {
public:
    QtUi() : m_previous(AfxSetUiServices(&m_ui)) {}
    ~QtUi() { AfxSetUiServices(m_previous); }

private:
    CQtUiServices m_ui;
    IUiServices* m_previous;
};

class TemplateDialogTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureQtApplication(); }
};

TEST_F(TemplateDialogTest, DescriptionShowsTheOldTextSelectedAndTypingReplacesIt)
{
    CdlgDesc dlg;
    dlg.m_strDescription = "Old plate \xe9";
    QString shown, selected, title;
    bool focused = false;
    RunWhenModalShown([&](QDialog& w) {
        title = w.windowTitle();
        QLineEdit* edit = Control<QLineEdit>(w, IDC_TEMPLATE_DESC_EDIT);
        shown = edit->text();
        selected = edit->selectedText();
        focused = w.focusWidget() == edit;
        TypeKeys(edit, QString::fromUtf8("Jig \xc3\xa9"));
        Control<QPushButton>(w, IDOK)->click();
    });
    QtUi ui;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(title, "Template Description");
    EXPECT_EQ(shown, QString::fromUtf8("Old plate \xc3\xa9"));
    EXPECT_EQ(selected, shown);
    EXPECT_TRUE(focused);
    EXPECT_EQ(dlg.m_strDescription, "Jig \xe9");
}

TEST_F(TemplateDialogTest, DescriptionTakesAtMost128Characters)
{
    QtUi ui;
    // Typed into the empty edit, and offered longer than the edit takes.
    for (const std::string& old : {std::string(), std::string(200, 'o')}) {
        CdlgDesc dlg;
        dlg.m_strDescription = old;
        RunWhenModalShown([&](QDialog& w) {
            QLineEdit* edit = Control<QLineEdit>(w, IDC_TEMPLATE_DESC_EDIT);
            if (old.empty())
                TypeKeys(edit, QString(150, 'x'));
            Control<QPushButton>(w, IDOK)->click();
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_strDescription, std::string(128, old.empty() ? 'x' : 'o'));
    }
    // Scripted answers are held to the same limit.
    CScriptedUi scripted;
    scripted.OnDialog(IDD_TEMPLATE_DESC, [](CModalDialogHost& host) {
        CdlgDesc& d = static_cast<CdlgDesc&>(host);
        d.OnInitDialog();
        d.m_strDescription = std::string(300, 'y');
        d.OnOK();
        return d.GetResult();
    });
    std::string description = "old";
    EXPECT_EQ(TemplateDescriptionPrompt(description), IDOK);
    EXPECT_EQ(description, std::string(128, 'y'));
}

TEST_F(TemplateDialogTest, NoneAndEscapeLeaveTheDescription)
{
    QtUi ui;
    for (bool escape : {false, true}) {
        std::string description = "kept";
        RunWhenModalShown([&](QDialog& w) {
            TypeKeys(Control<QLineEdit>(w, IDC_TEMPLATE_DESC_EDIT), "changed");
            if (escape) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&w, &esc);
            } else {
                Control<QPushButton>(w, IDCANCEL)->click();
            }
        });
        EXPECT_EQ(TemplateDescriptionPrompt(description), IDCANCEL) << escape;
        EXPECT_EQ(description, "kept");
    }
}

const std::vector<std::string> kNames = {"DEFAULT", "Plate 1.5in", "Caf\xc3\xa9 sign"};
const std::vector<std::string> kDescriptions = {"Blank inch drawing", "", "Sign blank, 4 x 2 \xe9"};

TEST_F(TemplateDialogTest, ChooserOpensOnTheFirstAndFollowsTheSelection)
{
    CDlgTemplate dlg;
    dlg.SetLists(&kNames, &kDescriptions);
    QStringList listed;
    int firstRow = -2;
    std::vector<std::string> boxTexts;
    bool listFocused = false;
    RunWhenModalShown([&](QDialog& w) {
        QListWidget* list = Control<QListWidget>(w, IDC_TEMPLATE_LIST);
        for (int i = 0; i < list->count(); ++i)
            listed << list->item(i)->text();
        firstRow = list->currentRow();
        listFocused = w.focusWidget() == list;
        boxTexts.push_back(dlg.GetDescriptionBox().GetWindowText());
        for (int row : {2, 1, 0, 2}) {
            list->setCurrentRow(row);
            boxTexts.push_back(dlg.GetDescriptionBox().GetWindowText());
        }
        // A double click on an entry chooses it.
        QListWidgetItem* item = list->item(1);
        list->setCurrentItem(item);
        emit list->itemDoubleClicked(item);
    });
    QtUi ui;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(listed, (QStringList{"DEFAULT", "Plate 1.5in", QString::fromUtf8("Caf\xc3\xa9 sign")}));
    EXPECT_EQ(firstRow, 0);
    EXPECT_TRUE(listFocused);
    EXPECT_EQ(boxTexts, (std::vector<std::string>{kDescriptions[0], kDescriptions[2], kDescriptions[1],
                                                  kDescriptions[0], kDescriptions[2]}));
    std::string name;
    dlg.GetSelectedName(name);
    EXPECT_EQ(name, "Plate 1.5in");
}

TEST_F(TemplateDialogTest, ChooserButtons)
{
    QtUi ui;
    struct {
        UINT button;
        int result;
        const char* name;
    } cases[] = {{IDOK, IDOK, "Caf\xc3\xa9 sign"}, {IDCANCEL, IDCANCEL, ""}};
    for (const auto& c : cases) {
        CDlgTemplate dlg;
        dlg.SetLists(&kNames, &kDescriptions);
        RunWhenModalShown([&](QDialog& w) {
            Control<QListWidget>(w, IDC_TEMPLATE_LIST)->setCurrentRow(2);
            Control<QPushButton>(w, c.button)->click();
        });
        EXPECT_EQ(dlg.DoModal(), c.result);
        std::string name;
        dlg.GetSelectedName(name);
        EXPECT_EQ(name, c.name);
    }
}

// The description box's pixels for a text, drawn as the box would with or without prefix
// processing.
QImage BoxImage(const std::string& text, QSize size, UINT format)
{
    QImage image(size, QImage::Format_RGB32);
    CDC dc;
    dc.AttachImage(&image);
    RECT rc = {0, 0, size.width(), size.height()};
    dc.FillRect(&rc, GetStockBrush(LTGRAY_BRUSH));
    CSmallFixedFont font;
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text.c_str(), &rc, format);
    dc.SelectObject(old);
    return image;
}

TEST_F(TemplateDialogTest, AmpersandInADescriptionIsShownAsItself)
{
    const std::vector<std::string> names = {"A"};
    const std::vector<std::string> descriptions = {"Tom & Jerry &Co"};
    CDlgTemplate dlg;
    dlg.SetLists(&names, &descriptions);
    QImage shown;
    RunWhenModalShown([&](QDialog& w) {
        shown = Control<QWidget>(w, IDC_TEMPLATE_DESC_BOX)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        w.reject();
    });
    QtUi ui;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_FALSE(shown.isNull());
    std::string why;
    EXPECT_TRUE(SameImage(shown, BoxImage(descriptions[0], shown.size(), DT_WORDBREAK | DT_NOPREFIX), &why)) << why;
    EXPECT_FALSE(SameImage(shown, BoxImage(descriptions[0], shown.size(), DT_WORDBREAK)));
    EXPECT_GT(CountNot(shown, 0xC0C0C0), 0);
}

TEST(TemplateDescBox, OnlyAFullRedrawPaints)
{
    EnsureQtApplication();
    CDescBtn box;
    box.SetWindowText("Long description that has to wrap over several lines of the box");
    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc;
    dc.AttachImage(&image);
    const RECT rc = {0, 0, 120, 60};
    box.DrawItem(&dc, rc, ODA_SELECT | ODA_FOCUS);
    EXPECT_EQ(CountNot(image, 0xFFFFFF), 0);
    box.DrawItem(&dc, rc, ODA_DRAWENTIRE);
    EXPECT_EQ(CountOf(image, 0xFFFFFF), 0);
    // Wrapped: ink below the first line.
    EXPECT_GT(CountNot(image.copy(0, 20, 120, 40), 0xC0C0C0), 0);
}

TEST(TemplateDialogScripted, ChooserAndEmptyLists)
{
    CScriptedUi ui;
    ui.OnDialog(IDD_SELECT_TEMPLATE, [](CModalDialogHost& host) {
        CDlgTemplate& d = static_cast<CDlgTemplate&>(host);
        d.OnInitDialog();
        EXPECT_EQ(d.GetCurSel(), 0);
        EXPECT_EQ(d.GetDescriptionBox().GetWindowText(), kDescriptions[0]);
        d.SetCurSel(2);
        EXPECT_EQ(d.GetDescriptionBox().GetWindowText(), kDescriptions[2]);
        CallDialogOnOK(&d);
        return d.GetResult();
    });
    CDlgTemplate dlg;
    dlg.SetLists(&kNames, &kDescriptions);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    std::string name;
    dlg.GetSelectedName(name);
    EXPECT_EQ(name, kNames[2]);

    // No names, or fewer descriptions than names: nothing chosen or shown, no crash.
    const std::vector<std::string> none, one = {"only"};
    for (const auto* names : {&none, &one}) {
        CDlgTemplate empty;
        empty.SetLists(names, &none);
        ui.OnDialog(IDD_SELECT_TEMPLATE, [names](CModalDialogHost& host) {
            CDlgTemplate& d = static_cast<CDlgTemplate&>(host);
            d.OnInitDialog();
            EXPECT_EQ(d.GetCurSel(), names->empty() ? -1 : 0);
            EXPECT_EQ(d.GetDescriptionBox().GetWindowText(), "");
            d.OnOK();
            return d.GetResult();
        });
        EXPECT_EQ(empty.DoModal(), IDOK);
        empty.GetSelectedName(name);
        EXPECT_EQ(name, names->empty() ? "" : "only");
    }
}

double QuarterInch() { return 0.25; }

// Template saves ask through the description dialog and write a grid of 0.25 while it
// lives; the drawing holds one point.
struct TemplateSave {
    TemplateSave()
        : oldPrompt(DbSetDescriptionPrompt(TemplateDescriptionPrompt)), oldSource(DbSetGridSpacingSource(QuarterInch))
    {
        db.AddLayer(new CLayer("0", 7, 1));
        DbAddPoint(&db, CPt2(1, 2), nullptr);
    }
    ~TemplateSave()
    {
        DbSetDescriptionPrompt(oldPrompt);
        DbSetGridSpacingSource(oldSource);
    }
    DbDescriptionPrompt oldPrompt;
    DbGridSpacingSource oldSource;
    CDatabase db;
};

TEST(TemplateDialogScripted, TemplateSaveAsksThroughTheDialog)
{
    CScriptedUi ui;
    TemplateSave save;
    CDatabase& db = save.db;
    const std::string path = DxfTestOutput("shop_plate.DXT");

    std::vector<std::string> offered;
    std::string typed;
    int answer = IDOK;
    ui.OnDialog(IDD_TEMPLATE_DESC, [&](CModalDialogHost& host) {
        CdlgDesc& d = static_cast<CdlgDesc&>(host);
        d.OnInitDialog();
        offered.push_back(d.m_strDescription);
        if (answer != IDOK)
            return answer;
        d.m_strDescription = typed;
        d.OnOK();
        return d.GetResult();
    });
    const std::string longText = std::string(100, 'L') + " & more";
    for (const std::string& text : {std::string("Shop plate & jig \xe9"), longText}) {
        typed = text;
        ASSERT_EQ(DbSaveFile(&db, path.c_str()), 1);
        std::string back;
        ASSERT_TRUE(DxtReadDescription(path.c_str(), back));
        EXPECT_EQ(back, text);
        double spacing = 0;
        ASSERT_TRUE(DxtReadGridUnit(path.c_str(), &spacing));
        EXPECT_EQ(spacing, 0.25);
    }
    // "&None" saves no description.
    answer = IDCANCEL;
    ASSERT_EQ(DbSaveFile(&db, path.c_str()), 1);
    std::string back = "x";
    DxtReadDescription(path.c_str(), back);
    EXPECT_EQ(back, "");
    EXPECT_EQ(offered, (std::vector<std::string>{"", "Shop plate & jig \xe9", longText}));
    CDatabase read;
    EXPECT_EQ(DbReadFile(&read, path.c_str()), 1);
    EXPECT_EQ(read.GetItemCount(), 1);
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(TemplateDialogTest, TemplateSaveInARealDialog)
{
    QtUi ui;
    TemplateSave save;
    CDatabase& db = save.db;
    const std::string path = DxfTestOutput("sign.dxt");
    ASSERT_EQ(DxtWriteTemplate(&db, path.c_str(), "Sign & plate", 1), 1);

    QString offered;
    RunWhenModalShown([&](QDialog& w) {
        QLineEdit* edit = Control<QLineEdit>(w, IDC_TEMPLATE_DESC_EDIT);
        offered = edit->selectedText();
        TypeKeys(edit, QString::fromUtf8("Sign blank \xc3\xa9t\xc3\xa9"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
    });
    ASSERT_EQ(DbSaveFile(&db, path.c_str()), 1);
    EXPECT_EQ(offered, "Sign & plate");
    std::string back;
    ASSERT_TRUE(DxtReadDescription(path.c_str(), back));
    EXPECT_EQ(back, "Sign blank \xe9t\xe9");
    double spacing = 0;
    ASSERT_TRUE(DxtReadGridUnit(path.c_str(), &spacing));
    EXPECT_EQ(spacing, 0.25);
}

}  // namespace
