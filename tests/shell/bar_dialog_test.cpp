#include "shell/widgets/bar_dialog.h"

#include "shell_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>

namespace {

constexpr int kSeparator = 8; // Qt's main window puts a splitter of a few pixels beside a dock

void Settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

class CTestBar : public CBarDialog {
public:
    explicit CTestBar(bool* deleted = nullptr) : m_deleted(deleted) {}
    ~CTestBar() override
    {
        if (m_deleted)
            *m_deleted = true;
    }

protected:
    void CreateControls(QWidget& window) override
    {
        QLabel* label = new QLabel("Layers:", &window);
        label->setFixedSize(200, 40);
        QVBoxLayout* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(label);
    }

private:
    bool* m_deleted;
};

class BarDialog : public QtWidgetsTest {
protected:
    void SetUp() override
    {
        frame.setCentralWidget(view = new QWidget);
        frame.resize(800, 600);
        frame.show();
        Settle();
    }

    QMainWindow frame;
    QWidget* view = nullptr;
};

} // namespace

TEST_F(BarDialog, DocksAsAStripOfItsRecordedSizeAndGivesTheSpaceBackWhenHidden)
{
    CTestBar top;
    ASSERT_TRUE(top.Create(1539, &frame, kBarTop));
    EXPECT_EQ(top.GetRecordedSize().cx, 200);
    EXPECT_EQ(top.GetRecordedSize().cy, 40);
    top.ShowWindow(5);
    Settle();
    EXPECT_TRUE(top.IsWindowVisible());
    EXPECT_EQ(top.GetWindow()->height(), 40);
    EXPECT_EQ(top.GetWindow()->width(), 800);
    // The view starts below the strip (past the frame's dock separator, if it has one).
    EXPECT_GE(view->geometry().top(), 40);
    EXPECT_LE(view->geometry().top(), 40 + kSeparator);

    // The border faces the view: the bottom row of a bar at the top.
    const QImage pixels = top.GetWindow()->grab().toImage();
    const QColor line = top.GetWindow()->palette().color(QPalette::WindowText);
    EXPECT_EQ(QColor(pixels.pixel(400, 39)), line);
    EXPECT_NE(QColor(pixels.pixel(400, 20)), line);

    top.ShowWindow(0);
    Settle();
    EXPECT_FALSE(top.IsWindowVisible());
    EXPECT_EQ(view->geometry().top(), 0);
    EXPECT_EQ(view->height(), 600);

    CTestBar left;
    ASSERT_TRUE(left.Create(1540, &frame, kBarLeft));
    left.ShowWindow(5);
    Settle();
    EXPECT_EQ(left.GetWindow()->width(), 200);
    EXPECT_GE(view->geometry().left(), 200);
    EXPECT_LE(view->geometry().left(), 200 + kSeparator);
}

TEST_F(BarDialog, EscapeDestroysItAndAnAutoDeleteBarDeletesItself)
{
    bool deleted = false;
    CTestBar* bar = new CTestBar(&deleted);
    bar->SetAutoDelete(TRUE);
    ASSERT_TRUE(bar->Create(1541, &frame, kBarBottom));
    bar->ShowWindow(5);
    Settle();
    EXPECT_LE(view->height(), 560);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(bar->GetWindow(), &esc);
    EXPECT_TRUE(deleted);
    Settle();
    EXPECT_TRUE(frame.findChildren<QDockWidget*>().isEmpty());
    EXPECT_EQ(view->height(), 600);

    // Without auto-delete the object stays and can be destroyed again harmlessly.
    CTestBar kept;
    ASSERT_TRUE(kept.Create(1542, &frame, kBarRight));
    EXPECT_TRUE(kept.DestroyWindow());
    EXPECT_FALSE(kept.DestroyWindow());
    EXPECT_EQ(kept.GetWindow(), nullptr);
}

TEST_F(BarDialog, UndockedBarIsAFloatingWindow)
{
    CTestBar floating;
    ASSERT_TRUE(floating.Create(1543, &frame, kBarNotDocked));
    floating.ShowWindow(5);
    Settle();
    EXPECT_TRUE(floating.GetWindow()->isWindow());
    EXPECT_EQ(view->height(), 600);
}

class BarDialogFrame : public QtWidgetsTest {};

TEST_F(BarDialogFrame, AnAutoDeleteBarGoesWithItsFrame)
{
    bool deleted = false;
    auto* frame = new QMainWindow;
    frame->setCentralWidget(new QWidget);
    auto* bar = new CTestBar(&deleted);
    bar->SetAutoDelete(TRUE);
    ASSERT_TRUE(bar->Create(1543, frame, kBarTop));
    delete frame;
    EXPECT_TRUE(deleted) << "the bar's window went with the frame, and so did the bar";

    // One without auto-delete stays, knows its window is gone, and destroys nothing twice.
    auto* other = new QMainWindow;
    CTestBar kept;
    ASSERT_TRUE(kept.Create(1544, other, kBarLeft));
    delete other;
    EXPECT_EQ(kept.GetWindow(), nullptr);
    EXPECT_FALSE(kept.DestroyWindow());
}
