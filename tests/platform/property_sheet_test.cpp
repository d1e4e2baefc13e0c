// Property sheets as real offscreen Qt dialogs: pages made when first shown, fields shown
// again on every later visit, a page that refuses its fields keeping the sheet on it, OK
// applying only the pages made, Cancel resetting them, and the number exchanges' messages.
#include "platform/property_sheet.h"

#include "harness_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr UINT kEdit = 1000;
constexpr UINT kCount = 1001;

class ScriptUi : public CScriptedUi {
public:
    int DoModal(CModalDialogHost& dialog) override { return dialog.RunModal(); }
};

// A page with one double and one int; it logs its steps into the shared journal.
class LogPage : public CPropertyPage {
public:
    LogPage(const char* name, std::vector<std::string>* journal)
        : CPropertyPage(1, name), m_name(name), m_journal(journal)
    {
    }
    double value = 1.5;
    int count = 3;
    double maxValue = 1e9;

    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kEdit, value);
        DDV_MinMaxDouble(pDX, kEdit, value, 0.01, maxValue);
        DDX_Text(pDX, kCount, count);
    }
    BOOL OnInitDialog() override { Log("init"); return CPropertyPage::OnInitDialog(); }
    BOOL OnSetActive() override { Log("active"); return CPropertyPage::OnSetActive(); }
    BOOL OnKillActive() override
    {
        const BOOL ok = CPropertyPage::OnKillActive();
        Log(ok ? "left" : "refused");
        return ok;
    }
    void OnOK() override { Log("ok"); }
    BOOL OnApply() override
    {
        if (refusals > 0) {
            --refusals;
            Log("kept");
            return FALSE;
        }
        return CPropertyPage::OnApply();
    }
    int refusals = 0;
    void OnCancel() override { Log("cancel"); }

protected:
    void CreateControls(QWidget& page) override
    {
        QVBoxLayout* layout = new QVBoxLayout(&page);
        for (UINT id : {kEdit, kCount}) {
            QLineEdit* edit = new QLineEdit(&page);
            edit->setObjectName(QString::number(id));
            layout->addWidget(edit);
        }
    }

private:
    void Log(const char* step) { m_journal->push_back(m_name + " " + step); }
    std::string m_name;
    std::vector<std::string>* m_journal;
};

QLineEdit* Edit(CPropertyPage& page, UINT id)
{
    return qobject_cast<QLineEdit*>(page.GetDlgItem(id));
}

class PropertySheetTest : public ::testing::Test {
protected:
    const bool qt = (EnsureQtApplication(), true);
    ScriptUi ui;
    std::vector<std::string> journal;
    LogPage first{"first", &journal}, second{"second", &journal}, third{"third", &journal};
    CPropertySheet sheet{77, "Sheet"};

    void SetUp() override
    {
        sheet.AddPage(&first);
        sheet.AddPage(&second);
        sheet.AddPage(&third);
    }
};

TEST_F(PropertySheetTest, PagesAreMadeWhenShownAndOkAppliesOnlyThoseInOrder)
{
    QString shownValue, shownAgain;
    bool thirdMadeBeforeOk = true;
    RunWhenModalShown([&](QDialog& w) {
        shownValue = Edit(first, kEdit)->text();
        EXPECT_EQ(second.GetWindow(), nullptr);
        w.findChild<QTabWidget*>()->setCurrentIndex(1);  // as a click on the tab
        EXPECT_EQ(sheet.GetActiveIndex(), 1);
        Edit(second, kEdit)->setText(" 0.25 ");
        second.value = 9;  // shown again on the next visit, not the first
        ASSERT_TRUE(sheet.SetActivePage(0));
        ASSERT_TRUE(sheet.SetActivePage(1));
        shownAgain = Edit(second, kEdit)->text();
        thirdMadeBeforeOk = third.IsCreated();
        w.findChild<QPushButton*>(QString::number(IDOK))->click();
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(shownValue, "1.5");
    EXPECT_EQ(shownAgain, "0.25");
    EXPECT_FALSE(thirdMadeBeforeOk);
    EXPECT_EQ(second.value, 0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"first init", "first active", "first left", "second init",
                                                  "second active", "second left", "first active", "first left",
                                                  "second active", "second left", "first ok", "second ok"}));
    EXPECT_FALSE(first.IsCreated());  // the windows go with the run
}

TEST_F(PropertySheetTest, ARefusedFieldKeepsThePageAndTheSheetOpen)
{
    struct Case {
        const char* value;
        const char* count;
        const char* message;
    } cases[] = {
        {"abc", "1", "Please enter a number."},
        {"", "1", "Please enter a number."},
        {"inf", "1", "Please enter a number."},
        {"0.005", "1", "Please enter a number between 0.01 and 100."},
        {"150", "1", "Please enter a number between 0.01 and 100."},
        {"2", "2.5", "Please enter an integer."},
    };
    first.maxValue = 100;
    std::vector<int> pageAfterTab, pageAfterOk;
    std::vector<bool> openAfterOk;
    RunWhenModalShown([&](QDialog& w) {
        QTabWidget* tabs = w.findChild<QTabWidget*>();
        for (const Case& c : cases) {
            Edit(first, kEdit)->setText(c.value);
            Edit(first, kCount)->setText(c.count);
            tabs->setCurrentIndex(2);
            pageAfterTab.push_back(tabs->currentIndex());
            w.findChild<QPushButton*>(QString::number(IDOK))->click();
            pageAfterOk.push_back(sheet.GetActiveIndex());
            openAfterOk.push_back(w.isVisible());
        }
        Edit(first, kEdit)->setText("100");
        Edit(first, kCount)->setText("4");
        w.findChild<QPushButton*>(QString::number(IDCANCEL))->click();
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        expected.push_back(c.message);
        expected.push_back(c.message);
    }
    EXPECT_EQ(ui.MessageTexts(), expected);
    EXPECT_EQ(pageAfterTab, std::vector<int>(std::size(cases), 0));
    EXPECT_EQ(pageAfterOk, std::vector<int>(std::size(cases), 0));
    EXPECT_EQ(openAfterOk, std::vector<bool>(std::size(cases), true));
    EXPECT_FALSE(third.IsCreated());
    EXPECT_EQ(journal.back(), "first cancel");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "first ok"), 0);
}

TEST_F(PropertySheetTest, EscapeCancelsEveryPageMade)
{
    RunWhenModalShown([&](QDialog& w) {
        sheet.SetActivePage(2);
        w.reject();
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "first cancel"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "third cancel"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "second cancel"), 0);
}

}  // namespace

TEST_F(PropertySheetTest, APageThatRefusesToApplyKeepsTheSheetOpen)
{
    second.refusals = 1;
    std::vector<bool> openAfter;
    RunWhenModalShown([&](QDialog& w) {
        sheet.SetActivePage(1);
        QPushButton* ok = w.findChild<QPushButton*>(QString::number(IDOK));
        ok->click();
        openAfter.push_back(w.isVisible());
        ok->click();
        openAfter.push_back(w.isVisible());
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(openAfter, (std::vector<bool>{true, false}));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "second kept"), 1);
    // Pages before the refusing one were applied once per press.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "first ok"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "second ok"), 1);
}
