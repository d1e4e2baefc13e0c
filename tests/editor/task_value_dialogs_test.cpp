// The number dialogs of the commands, run for real in Qt: seeded with the typed
// character, a comma moving on from the first field, the window title and labels, and
// values outside their range refused with the dialog left open.
#include "editor/dlg_value_real.h"
#include "tests/platform/harness_support.h"
#include "tests/shell/real_dialog_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(ValueDialogs, RectangleDimensionsTypedInOneGo)
{
    EnsureQtApplication();
    RealDialogUi real;
    CDlg2Real dlg;
    dlg.Setup("Enter Rectangle Dimensions", "Width:", "Height:", 0.5, 0.5, '3', nullptr, nullptr);
    QString title, labels, first;
    bool secondFocused = false;
    RunWhenModalShown([&](QDialog& w) {
        title = w.windowTitle();
        labels = Control<QLabel>(w, IDC_REAL_FIRST_LABEL)->text() + Control<QLabel>(w, IDC_REAL_SECOND_LABEL)->text();
        QLineEdit* width = Control<QLineEdit>(w, IDC_REAL_FIRST);
        QLineEdit* height = Control<QLineEdit>(w, IDC_REAL_SECOND);
        ASSERT_TRUE(WaitForFocus(*width));
        width->insert(",");
        first = width->text();
        secondFocused = height->hasFocus();
        height->selectAll();
        height->insert("4");
        Control<QPushButton>(w, IDOK)->click();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(title, "Enter Rectangle Dimensions");
    EXPECT_EQ(labels, "Width:Height:");
    EXPECT_EQ(first, "3");
    EXPECT_TRUE(secondFocused);
    EXPECT_EQ(dlg.GetValue(0), 3);
    EXPECT_EQ(dlg.GetValue(1), 4);
}

TEST(ValueDialogs, ValueOutsideItsRangeKeepsTheDialogOpen)
{
    EnsureQtApplication();
    RealDialogUi real;
    CDlg1Real dlg;
    const ValueLimits limits{0, 1000000};
    dlg.Setup(1014, 1015, 0.5, 0x6D, &limits);  // the keypad minus
    EXPECT_EQ(dlg.GetTypedChar(), UINT('-'));
    EXPECT_EQ(dlg.GetTitle(), "Fillet");
    EXPECT_EQ(dlg.GetLabel(0), "Resize");
    QString seeded;
    std::vector<bool> openAfter;
    RunWhenModalShown([&](QDialog& w) {
        QLineEdit* field = Control<QLineEdit>(w, IDC_REAL_FIRST);
        ASSERT_TRUE(WaitForFocus(*field));
        seeded = field->text();
        field->insert("1");
        Control<QPushButton>(w, IDOK)->click();
        openAfter.push_back(w.isVisible());
        field->setText("2.5");
        Control<QPushButton>(w, IDOK)->click();
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(seeded, "-");
    EXPECT_EQ(openAfter, std::vector<bool>{true});
    EXPECT_EQ(real.MessageTexts(), std::vector<std::string>{"Please enter a number between 0.0 and 1000000.0."});
    EXPECT_EQ(dlg.GetValue(), 2.5);
}

TEST(ValueDialogs, CancelKeepsTheValuesAndEachValueHasItsOwnRange)
{
    EnsureQtApplication();
    RealDialogUi real;
    CDlg2Real dlg;
    const ValueLimits second{1, 2};
    dlg.Setup("T", "A:", "B:", 7, 1.5, 0, nullptr, &second);
    RunWhenModalShown([&](QDialog& w) {
        Control<QLineEdit>(w, IDC_REAL_FIRST)->setText("-50");  // no range of its own
        Control<QLineEdit>(w, IDC_REAL_SECOND)->setText("3");
        Control<QPushButton>(w, IDOK)->click();
        Control<QPushButton>(w, IDCANCEL)->click();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(real.MessageTexts(), std::vector<std::string>{"Please enter a number between 1.0 and 2.0."});
    EXPECT_EQ(dlg.GetValue(0), 7);
    EXPECT_EQ(dlg.GetValue(1), 1.5);
}
