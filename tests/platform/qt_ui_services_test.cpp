#include "platform/qt_text.h"
#include "platform/qt_ui_services.h"

#include "harness_support.h"
#include "platform_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {


// Runs the action on the modal widget of type W once it is shown. A widget of another
// type is a failure and is closed, so that no test can block forever.
template <class W>
void WhenModal(std::function<void(W*)> act)
{
    RunWhenModalWidgetShown([act](QWidget& w) {
        if (W* typed = qobject_cast<W*>(&w)) {
            act(typed);
        } else {
            ADD_FAILURE() << "unexpected modal widget " << w.metaObject()->className();
            w.close();
        }
    });
}

// The file dialog lists its folder in a thread of its own, so on a loaded machine accept()
// may come before it knows the chosen file and keep the dialog open: accept again until it
// closes, and give up (rejecting it) rather than block the test.
void AcceptFileDialog(QPointer<QFileDialog> dlg, int triesLeft = 3000)
{
    if (!dlg || !dlg->isVisible())
        return;
    static_cast<QDialog*>(dlg.data())->accept();
    if (!dlg->isVisible())
        return;
    if (triesLeft == 0) {
        ADD_FAILURE() << "the file dialog would not accept its file";
        dlg->reject();
        return;
    }
    QTimer::singleShot(10, [dlg, triesLeft] { AcceptFileDialog(dlg, triesLeft - 1); });
}

class QtUiTest : public ::testing::Test {
protected:
    const bool qt = (EnsureQtApplication(), true);
    CQtUiServices ui;
};

TEST_F(QtUiTest, MessageBoxShowsTheTextAndReturnsTheClickedButton)
{
    MessageBoxRequest r;
    r.text = "Delete Layer 'Caf\xe9'?";
    r.caption = "Orvelle Engraver";
    r.type = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;
    QString shownText, defaultText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        shownText = box->text();
        icon = box->icon();
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        box->button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(ui.MessageBox(r), IDYES);
    EXPECT_EQ(shownText, QString::fromUtf8("Delete Layer 'Caf\xc3\xa9'?"));
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(defaultText, QMessageBox(QMessageBox::NoIcon, "", "", QMessageBox::No).button(QMessageBox::No)->text());
}

TEST_F(QtUiTest, EscapeOnAnOkBoxAnswersOk)
{
    MessageBoxRequest r;
    r.text = "Done.";
    WhenModal<QDialog>([](QDialog* d) { d->reject(); });
    EXPECT_EQ(ui.MessageBox(r), IDOK);
    r.type = MB_OKCANCEL;
    WhenModal<QDialog>([](QDialog* d) { d->reject(); });
    EXPECT_EQ(ui.MessageBox(r), IDCANCEL);
}

TEST_F(QtUiTest, PopupMenuReturnsTheChosenId)
{
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 32775, "Zoom &All");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 57643, "&Undo");
    int enabled = -1;
    std::function<void(int)> choose = [&](int tries) {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m) {
            if (tries > 0)
                QTimer::singleShot(10, [&choose, tries] { choose(tries - 1); });
            return;
        }
        enabled = m->actions().at(2)->isEnabled();
        m->setActiveAction(m->actions().at(0));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(m, &enter);
    };
    QTimer::singleShot(10, [&choose] { choose(500); });
    EXPECT_EQ(ui.TrackPopupMenu(menu, POINT{5, 5}, nullptr), 32775u);
    EXPECT_EQ(enabled, 0);
}

TEST_F(QtUiTest, FilePromptReturnsTheChosenPath)
{
    ScratchDir dir;
    WriteAll(dir.File("PART.DXF"), "0\nEOF\n");
    FilePrompt p;
    p.title = "Import File";
    p.filter = "Autocad file (*.dxf;*.dxt)|*.dxf;*.dxt|All Files (*.*)|*.*||";
    p.initialDir = dir.Path();
    p.flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    QStringList filters;
    WhenModal<QFileDialog>([&](QFileDialog* dlg) {
        filters = dlg->nameFilters();
        // Typed into the name field as a person does: selectFile() leaves the field alone
        // once the dialog is active with the focus in it, and then nothing is chosen.
        auto* name = dlg->findChild<QLineEdit*>("fileNameEdit");
        if (!name) {
            ADD_FAILURE() << "no file name field";
            dlg->reject();
            return;
        }
        name->setText("PART.DXF");
        AcceptFileDialog(dlg);
    });
    ASSERT_TRUE(ui.PromptForFile(p));
    EXPECT_EQ(p.fileName, dir.File("PART.DXF"));
    EXPECT_EQ(filters, QStringList({"Autocad file (*.dxf;*.dxt) (*.dxf *.dxt)", "All Files (*.*) (*)"}));

    WhenModal<QDialog>([](QDialog* d) { d->reject(); });
    FilePrompt q;
    q.fileName = "keep";
    EXPECT_FALSE(ui.PromptForFile(q));
    EXPECT_EQ(q.fileName, "keep");
}

TEST(QtUiHelpers, FiltersAndSuffixes)
{
    EXPECT_EQ(AfxQtNameFilters("NC files|*.NC|All Files|*.*||"),
              QStringList({"NC files (*.NC)", "All Files (*)"}));
    EXPECT_EQ(AfxQtNameFilters(""), QStringList());
    EXPECT_EQ(AfxQtNameFilters("Odd|"), QStringList());  // a name without patterns
    EXPECT_EQ(AfxQtDefaultSuffix("*.NC"), QString("NC"));
    EXPECT_EQ(AfxQtDefaultSuffix(".dxf"), QString("dxf"));
    EXPECT_EQ(AfxQtDefaultSuffix("dxf"), QString("dxf"));
}

TEST(QtText, Windows1252RoundTrip)
{
    const std::string bytes = "A\x80\xe9\x92\xff";
    const QString q = AfxQStringFrom1252(bytes);
    EXPECT_EQ(q, QString::fromUtf8("A\xe2\x82\xac\xc3\xa9\xe2\x80\x99\xc3\xbf"));
    EXPECT_EQ(Afx1252FromQString(q), bytes);
    // Characters the code page lacks: one "?" each, also beyond the first plane.
    const std::pair<QString, std::string> lacking[] = {
        {QString::fromUtf8("\xe4\xb8\xad"), "?"},
        {QString::fromUtf8("a\xce\xa9" "b"), "a?b"},                // omega
        {QString::fromUtf8("\xf0\x9f\x98\x80!"), "?!"},           // an emoji: two UTF-16 units
        {QString(QChar(0xD83D)) + "x", "?x"},                     // half of a pair
    };
    for (const auto& [text, expected] : lacking)
        EXPECT_EQ(Afx1252FromQString(text), expected) << expected;
    EXPECT_EQ(AfxQStringFrom1252("\x81").at(0).unicode(), 0xFFFD);        // unassigned byte
}

}  // namespace
