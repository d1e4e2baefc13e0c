#include "shell/widgets/base_dialog.h"

#include "platform/winapp.h"
#include "shell_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

namespace {

CWinApp g_app("Orvelle Engraver");
constexpr UINT kTemplate = 4242;
constexpr UINT kFirst = 1001, kSecond = 1002;

class CTestDialog : public CBaseDialog {
public:
    CTestDialog() : CBaseDialog(kTemplate, "Test") {}
    // Runs the dialog for real; step runs once it shows, with the dialog still open.
    int Run(std::function<void(CTestDialog&)> step)
    {
        m_step = std::move(step);
        return RunModal();
    }
    void OnShowWindow(BOOL bShow) override
    {
        CBaseDialog::OnShowWindow(bShow);
        if (bShow && m_step)
            QTimer::singleShot(0, GetWindow(), [this] {
                auto step = std::move(m_step);
                m_step = nullptr;
                step(*this);
            });
    }
    QLineEdit* m_first = nullptr;
    QLineEdit* m_second = nullptr;
    POINT m_shownAt{0, 0};

protected:
    void CreateControls(QDialog& window) override
    {
        m_first = new QLineEdit("first text", &window);
        m_first->setObjectName(QString::number(kFirst));
        m_second = new QLineEdit("second text", &window);
        m_second->setObjectName(QString::number(kSecond));
        QVBoxLayout* layout = new QVBoxLayout(&window);
        layout->addWidget(m_first);
        layout->addWidget(m_second);
        window.resize(300, 120);
    }

private:
    std::function<void(CTestDialog&)> m_step;
};

void Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

class BaseDialog : public QtWidgetsTest {
protected:
    void SetUp() override { m_previous = g_app.SetProfileName((dir / "Etchel.ini").c_str()); }
    void TearDown() override { g_app.SetProfileName(m_previous.c_str()); }
    QPoint Shown(const std::function<void(CTestDialog&)>& more = nullptr)
    {
        CTestDialog dlg;
        QPoint at;
        dlg.Run([&](CTestDialog& d) {
            at = d.GetWindow()->pos();
            if (more)
                more(d);
            d.EndDialog(IDOK);
        });
        return at;
    }

    TempDir dir;
    std::string m_previous;
};

} // namespace

TEST_F(BaseDialog, ClosingWritesItsPlaceAndReopeningRestoresIt)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint place = screen.topLeft() + QPoint(123, 77);
    Shown([&](CTestDialog& d) { d.GetWindow()->move(place); });
    EXPECT_EQ(g_app.GetProfileString("DLGPOS", "4242"),
              std::to_string(place.x()) + " " + std::to_string(place.y()));
    EXPECT_EQ(Shown(), place);
    EXPECT_EQ(Shown(), place); // and stays there when not moved
}

TEST_F(BaseDialog, APlaceOffEveryScreenComesBackOntoOne)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const char* saved : {"50000 50000", "-50000 -50000", "12000 40"}) {
        g_app.WriteProfileString("DLGPOS", "4242", saved);
        const QPoint at = Shown();
        EXPECT_TRUE(screen.intersects(QRect(at, QSize(300, 120)))) << saved << " -> " << at.x() << "," << at.y();
        EXPECT_GE(at.y(), screen.top()) << saved;
    }
    g_app.WriteProfileString("DLGPOS", "4242", "nonsense");
    const QPoint unplaced = Shown(); // stays where the framework put it
    EXPECT_TRUE(screen.intersects(QRect(unplaced, QSize(300, 120))));
}

TEST_F(BaseDialog, AnEditThatGetsTheFocusHasItsWholeTextSelected)
{
    CTestDialog dlg;
    std::string afterTab, afterClick, firstAfterTab;
    dlg.Run([&](CTestDialog& d) {
        QApplication::setActiveWindow(d.GetWindow());
        d.m_first->setFocus(Qt::OtherFocusReason);
        d.m_first->deselect();
        Settle();
        d.m_second->deselect();
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(d.m_first, &tab);
        Settle();
        afterTab = d.m_second->selectedText().toStdString();
        firstAfterTab = d.m_first->selectedText().toStdString();
        d.m_second->deselect();
        d.m_first->deselect();
        d.m_first->setFocus(Qt::MouseFocusReason); // a click into the edit
        Settle();
        afterClick = d.m_first->selectedText().toStdString();
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(afterTab, "second text");
    EXPECT_EQ(afterClick, "first text");
}

// Keys that reach the edit before the event loop comes round (a fast typist's burst)
// keep what they typed: selecting afterwards would let the next key replace it, even when
// the first key typed the very text the edit showed.
TEST_F(BaseDialog, KeysTypedAheadOfTheFocusSelectionKeepTheirText)
{
    CTestDialog dlg;
    std::string typedAhead, selected, afterNextKey;
    dlg.Run([&](CTestDialog& d) {
        QApplication::setActiveWindow(d.GetWindow());
        d.m_first->setFocus(Qt::OtherFocusReason);
        d.m_second->setText("4");
        Settle();
        auto press = [](QWidget* to, int key, const QString& text) {
            QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
            QApplication::sendEvent(to, &down);
        };
        press(d.m_first, Qt::Key_Tab, QString());
        press(d.m_second, Qt::Key_4, "4");
        Settle();
        typedAhead = d.m_second->text().toStdString();
        selected = d.m_second->selectedText().toStdString();
        press(d.m_second, Qt::Key_5, "5");
        afterNextKey = d.m_second->text().toStdString();
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(typedAhead, "4");
    EXPECT_EQ(selected, "");
    EXPECT_EQ(afterNextKey, "45");
}

TEST_F(BaseDialog, DoublesAreShownWithTheControlsDecimals)
{
    CTestDialog dlg;
    std::string first, second, third;
    double read = 0;
    BOOL readOk = FALSE, badOk = TRUE;
    CScriptedUi ui;
    dlg.Run([&](CTestDialog& d) {
        double v = 1.23456789;
        d.DDX_Double(FALSE, kFirst, v);
        first = d.m_first->text().toStdString();
        d.SetControlDecimals(kSecond, -1);
        double w = 2.4;
        d.DDX_Double(FALSE, kSecond, w);
        second = d.m_second->text().toStdString();
        d.SetControlDecimals(kSecond, 2);
        d.DDX_Double(FALSE, kSecond, v);
        third = d.m_second->text().toStdString();

        d.m_first->setText(" 3.25 ");
        readOk = d.DDX_Double(TRUE, kFirst, read);
        d.m_second->setText("3,25");
        double untouched = 9;
        badOk = d.DDX_Double(TRUE, kSecond, untouched);
        EXPECT_EQ(untouched, 9);
        d.EndDialog(IDOK);
    });
    EXPECT_EQ(first, "1.234568");
    EXPECT_EQ(second, "2.0");
    EXPECT_EQ(third, "1.23");
    EXPECT_TRUE(readOk);
    EXPECT_EQ(read, 3.25);
    EXPECT_FALSE(badOk);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Please enter a number."});
    EXPECT_EQ(dlg.GetControlDecimals(9999), 6);
    EXPECT_EQ(dlg.GetTemplateIdText(), "4242");
}

// One dialog object run again after its first window is gone still selects on focus.
TEST_F(BaseDialog, TheSameDialogRunsAgainAfterItsWindowIsGone)
{
    CTestDialog dlg;
    for (int run = 0; run < 3; ++run) {
        std::string selected;
        dlg.Run([&](CTestDialog& d) {
            QApplication::setActiveWindow(d.GetWindow());
            d.m_second->setFocus(Qt::MouseFocusReason);
            Settle();
            selected = d.m_second->selectedText().toStdString();
            d.EndDialog(IDOK);
        });
        EXPECT_EQ(selected, "second text") << run;
    }
}
