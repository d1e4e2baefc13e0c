// Typed points: the first character of a number opens Enter Point seeded with it, OK
// hands the dialog's point to the task's step, and the dialog itself (run for real in Qt)
// shows the labels of its mode, keeps relative and polar to a last point, moves on at a
// comma and turns its numbers into the point.
#include "editor/dlg_value_entry.h"
#include "editor/dlg_value_point.h"
#include "tests/editor/dialog_typing_support.h"
#include "tests/editor/task_host_support.h"
#include "tests/shell/real_dialog_support.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cmath>

namespace {

class TypedPoint : public ::testing::Test {
protected:
    void SetUp() override { host.stack->SetTask(nullptr); }
    TaskViewHost host;
    std::shared_ptr<TaskLog> log = std::make_shared<TaskLog>();
};

}  // namespace

TEST_F(TypedPoint, NumberCharacterOpensEnterPointAndOkAcceptsItsPoint)
{
    auto* task = new CLogTask("Line", 2, 0, log);
    host.stack->SetTask(task);
    host.coordMode = POINT_RELATIVE;
    host.ClickAt(10, 10);
    UINT seeded = 0;
    int mode = -1;
    host.pv.harness.Ui().OnDialog(IDD_ENTER_POINT, [&](CModalDialogHost& d) {
        auto& dlg = static_cast<CDlgPtSel&>(d);
        seeded = dlg.m_nTypedChar;
        mode = dlg.m_nMode;
        dlg.m_dFirst = 5;
        dlg.m_dSecond = -2;
        return IDOK;
    });
    host.pv.harness.Type("5");
    EXPECT_EQ(seeded, UINT('5'));
    EXPECT_EQ(mode, POINT_RELATIVE);
    ASSERT_EQ(log->executed.size(), 1u);
    EXPECT_EQ(log->executed[0][1].x, 15);  // relative to the first point
    EXPECT_EQ(log->executed[0][1].y, 8);
}

TEST_F(TypedPoint, OtherCharactersOpenNothingAndCancelStaysInTheStep)
{
    auto* task = new CLogTask("Line", 2, 0, log);
    host.stack->SetTask(task);
    host.pv.harness.Type("a");
    EXPECT_TRUE(host.pv.harness.Ui().Dialogs().empty());
    host.pv.harness.Ui().OnDialog(IDD_ENTER_POINT, [](CModalDialogHost&) { return IDCANCEL; });
    for (UINT ch : {UINT('-'), UINT('.'), UINT('+'), 0u})
        EXPECT_FALSE(task->OnChar(ch, 1, 0));
    EXPECT_EQ(host.pv.harness.Ui().Dialogs().size(), 4u);
    EXPECT_EQ(task->GetStep(), 1);
    EXPECT_FALSE(task->HasPoint());
    EXPECT_EQ(host.stack->GetCurrentTask(), task);
}

TEST(ValueEntry, KeypadKeysReadAsSignAndPoint)
{
    EXPECT_EQ(KeypadChar(0x6B), UINT('+'));
    EXPECT_EQ(KeypadChar(0x6D), UINT('-'));
    EXPECT_EQ(KeypadChar(0x6E), UINT('.'));
    EXPECT_EQ(KeypadChar('5'), UINT('5'));
    EXPECT_EQ(KeypadChar(0), 0u);
}

TEST(ValueEntry, EnterPointTurnsItsNumbersIntoThePointOfItsMode)
{
    const CPt2 reference(1, 1);
    struct Row {
        int mode;
        bool withReference;
        double first, second, x, y;
    } rows[] = {
        {POINT_ABSOLUTE, true, 4, 5, 4, 5},
        {POINT_RELATIVE, true, 4, 5, 5, 6},
        {POINT_POLAR, true, 2, 90, 1, 3},
        {POINT_POLAR, false, 2, 90, 2, 90},  // no last point: absolute
    };
    for (const Row& row : rows) {
        CDlgPtSel dlg(row.mode, '1', row.withReference ? &reference : nullptr);
        dlg.m_dFirst = row.first;
        dlg.m_dSecond = row.second;
        const CPt2 p = dlg.GetPoint();
        EXPECT_NEAR(p.x, row.x, 1e-12) << row.mode << row.withReference;
        EXPECT_NEAR(p.y, row.y, 1e-12) << row.mode << row.withReference;
    }
    // Absolute with a last point starts from it; the keypad point is a point.
    CDlgPtSel start(POINT_ABSOLUTE, 0x6E, &reference);
    EXPECT_EQ(start.m_dFirst, 1);
    EXPECT_EQ(start.m_dSecond, 1);
    EXPECT_EQ(start.m_nTypedChar, UINT('.'));
}

TEST(ValueEntry, RealEnterPointSeedsTheFirstFieldAndMovesOnAtAComma)
{
    EnsureQtApplication();
    RealDialogUi real;
    const CPt2 reference(1, 1);
    CDlgPtSel dlg(POINT_RELATIVE, '5', &reference);
    QString seeded, labelsRelative, labelsPolar;
    int caret = -1;
    bool selected = true, secondFocused = false;
    RunWhenModalShown([&](QDialog& w) {
        QLineEdit* first = Control<QLineEdit>(w, IDC_POINT_FIRST);
        QLineEdit* second = Control<QLineEdit>(w, IDC_POINT_SECOND);
        ASSERT_TRUE(WaitForFocus(*first));
        seeded = first->text();
        caret = first->cursorPosition();
        selected = first->hasSelectedText();
        auto labels = [&] {
            return Control<QLabel>(w, IDC_POINT_FIRST_LABEL)->text() + " " +
                   Control<QLabel>(w, IDC_POINT_SECOND_LABEL)->text();
        };
        labelsRelative = labels();
        Control<QRadioButton>(w, IDC_POINT_POLAR)->click();
        labelsPolar = labels();
        first->setText("2");
        first->insert(",");
        PumpQtUntil([&] { return second->hasFocus(); }, 30000);
        secondFocused = second->hasFocus();
        second->setText("90");
        Control<QPushButton>(w, IDOK)->click();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(seeded, "5");
    EXPECT_EQ(caret, 1);
    EXPECT_FALSE(selected);
    EXPECT_EQ(labelsRelative, "dX: dY:");
    EXPECT_EQ(labelsPolar, "Radius: Angle(deg):");
    EXPECT_TRUE(secondFocused);
    EXPECT_EQ(dlg.m_nMode, POINT_POLAR);
    const CPt2 p = dlg.GetPoint();
    EXPECT_NEAR(p.x, 1, 1e-12);
    EXPECT_NEAR(p.y, 3, 1e-12);
}

// Keys in bursts, as the window system hands over fast typing with no event handled in
// between, after the seed '3' with the last point (3,4) showing: what is typed after the
// comma replaces the second field's "4.0" and all of it stays there.
TEST(ValueEntry, RealEnterPointKeepsEveryKeyOfABurstAfterTheComma)
{
    EnsureQtApplication();
    RealDialogUi real;
    const CPt2 last(3, 4);
    struct Row {
        const char* burst;
        const char* then;
        double x, y;
    } rows[] = {
        {",45", "\r", 3, 45},  // the digits after the comma in the same burst
        {",4", "5\r", 3, 45},  // the rest once the dialog has caught up
        {"2,", "7\r", 32, 7},  // only the comma in the burst
    };
    for (const Row& row : rows) {
        CDlgPtSel dlg(POINT_ABSOLUTE, '3', &last);
        RunWhenModalShown([&](QDialog& w) {
            QApplication::processEvents();  // what the dialog does on getting the focus
            TypeKeys(w, row.burst);
            QApplication::processEvents();
            TypeKeys(w, row.then);
        });
        ASSERT_EQ(dlg.DoModal(), IDOK) << row.burst;
        EXPECT_EQ(dlg.m_dFirst, row.x) << row.burst;
        EXPECT_EQ(dlg.m_dSecond, row.y) << row.burst;
    }
}

TEST(ValueEntry, RealEnterPointWithoutALastPointOffersOnlyAbsolute)
{
    EnsureQtApplication();
    RealDialogUi real;
    CDlgPtSel dlg(POINT_POLAR, 0, nullptr);
    bool relative = true, polar = true, absolute = false, allSelected = false;
    QString firstText, label;
    RunWhenModalShown([&](QDialog& w) {
        relative = Control<QRadioButton>(w, IDC_POINT_RELATIVE)->isEnabled();
        polar = Control<QRadioButton>(w, IDC_POINT_POLAR)->isEnabled();
        absolute = Control<QRadioButton>(w, IDC_POINT_ABSOLUTE)->isChecked();
        label = Control<QLabel>(w, IDC_POINT_FIRST_LABEL)->text();
        QLineEdit* first = Control<QLineEdit>(w, IDC_POINT_FIRST);
        // A comma first leaves the field empty and the focus in it.
        first->setText(",");
        firstText = first->text();
        allSelected = first->hasFocus();
        first->setText("x");
        Control<QPushButton>(w, IDOK)->click();
        first->setText("7");
        Control<QPushButton>(w, IDOK)->click();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(relative);
    EXPECT_FALSE(polar);
    EXPECT_TRUE(absolute);
    EXPECT_EQ(label, "X:");
    EXPECT_EQ(firstText, "");
    EXPECT_TRUE(allSelected);
    EXPECT_EQ(real.MessageTexts(), std::vector<std::string>{"Please enter a number."});
    EXPECT_EQ(dlg.GetPoint().x, 7);
    EXPECT_EQ(dlg.GetPoint().y, 0);
}
