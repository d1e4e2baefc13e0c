// The NC file viewer on real files: a written NC program, a missing one, one over the
// viewer's limit, binary bytes and files that are no regular files.
#include "platform/qt_text.h"
#include "shell/dlg_nc_viewer.h"
#include "tests/platform/harness_support.h"
#include "tests/shell/real_dialog_support.h"
#include "tests/shell/shell_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QScrollBar>

#include <sys/stat.h>

#include <string>

namespace {

const std::string kNcFile = std::string(ETCH_TEST_DATA_DIR) + "/cam/engrave_job.nc";

class NcViewerTest : public QtWidgetsTest {
protected:
    TempDir dir;
};

// What a real viewer shows once it is open.
struct Shown {
    QString title;
    QString text;
    bool endInView = false;
    bool caretAtEnd = false;
    QSize size;
};

Shown RunViewer(const std::string& path, const std::function<void(QDialog&, CStaticEdit&)>& more = {})
{
    RealDialogUi real;
    CNCFileViewer viewer;
    viewer.SetFileName(path);
    Shown shown;
    RunWhenModalShown([&](QDialog& w) {
        CStaticEdit* edit = Control<CStaticEdit>(w, IDC_NC_TEXT);
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(WaitForPaint(*edit->viewport()));
        shown.title = w.windowTitle();
        shown.size = w.size();
        shown.text = edit->toPlainText();
        QScrollBar* bar = edit->verticalScrollBar();
        shown.endInView = bar->value() == bar->maximum();
        shown.caretAtEnd = edit->textCursor().position() == edit->document()->characterCount() - 1;
        if (more)
            more(w, *edit);
        w.reject();
    });
    EXPECT_EQ(viewer.DoModal(), IDCANCEL);
    return shown;
}

TEST_F(NcViewerTest, AWrittenNcProgramIsShownWholeWithItsPathAsTitle)
{
    CNCFileViewer viewer;
    EXPECT_EQ(viewer.LoadFile(kNcFile), 1);
    const std::string bytes = ReadFileBytes(kNcFile);
    EXPECT_EQ(viewer.GetText(), bytes);

    const Shown shown = RunViewer(kNcFile);
    EXPECT_EQ(shown.title, QString::fromStdString(kNcFile));
    // The dialog's 246 x 154 dialog units, not the text control's own smaller wish.
    EXPECT_EQ(shown.size, QSize(369, 250));
    QString expected = AfxQStringFrom1252(bytes);
    expected.replace("\r\n", "\n");
    EXPECT_EQ(shown.text, expected);
    EXPECT_TRUE(shown.caretAtEnd);
    EXPECT_TRUE(shown.endInView);
}

TEST_F(NcViewerTest, ALongFileShowsItsFirstBytesWithTheirEndInView)
{
    std::string bytes;
    for (int line = 0; bytes.size() < 70000; ++line)
        bytes += "N" + std::to_string(line) + " G01 X1.000 Y2.000\r\n";
    bytes.resize(70000);
    const std::string path = dir / "long.nc";
    WriteFileBytes(path, bytes);

    CNCFileViewer viewer;
    EXPECT_EQ(viewer.LoadFile(path), -1);
    EXPECT_EQ(viewer.GetText(), bytes.substr(0, CNCFileViewer::kMaxBytes));

    const Shown shown = RunViewer(path);
    EXPECT_TRUE(shown.endInView);
    EXPECT_TRUE(shown.caretAtEnd);
    QString expected = QString::fromLatin1(bytes.substr(0, CNCFileViewer::kMaxBytes));
    expected.replace("\r\n", "\n");
    EXPECT_EQ(shown.text, expected);
}

TEST_F(NcViewerTest, FilesThatCannotBeShownGiveAnEmptyText)
{
    const std::string missing = dir / "missing.nc";
    mkfifo((dir / "pipe.nc").c_str(), 0600);  // would block a plain open
    for (const std::string& path : {missing, dir.path(), dir / "pipe.nc", std::string("/dev/zero")}) {
        CNCFileViewer viewer;
        EXPECT_EQ(viewer.LoadFile(kNcFile), 1);
        EXPECT_EQ(viewer.LoadFile(path), 0) << path;
        EXPECT_EQ(viewer.GetText(), "") << path;
    }
    const Shown shown = RunViewer(missing);
    EXPECT_EQ(shown.title, QString::fromStdString(missing));
    EXPECT_EQ(shown.text, "");
}

TEST_F(NcViewerTest, BinaryBytesAreShownUpToTheFirstZero)
{
    const std::string path = dir / "binary.nc";
    WriteFileBytes(path, std::string("G00 X1\r\n\x80\xff", 10) + std::string(1, '\0') + "hidden");
    CNCFileViewer viewer;
    EXPECT_EQ(viewer.LoadFile(path), 1);
    EXPECT_EQ(viewer.GetText(), "G00 X1\r\n\x80\xff");
    EXPECT_EQ(RunViewer(path).text, QString("G00 X1\n") + QChar(0x20AC) + QChar(0xFF));
}

TEST_F(NcViewerTest, ClicksInTheTextNeitherMoveTheCaretNorSelectButTheScrollBarWorks)
{
    std::string bytes;
    for (int line = 0; line < 400; ++line)
        bytes += "N" + std::to_string(line) + " G01 X1.000\r\n";
    const std::string path = dir / "lines.nc";
    WriteFileBytes(path, bytes);
    int caretBefore = -1, caretAfter = -2;
    bool selected = true;
    int scrolledTo = -1;
    RunViewer(path, [&](QDialog&, CStaticEdit& edit) {
        caretBefore = edit.textCursor().position();
        QWidget* area = edit.viewport();
        const QPointF at(10, 10);
        QMouseEvent press(QEvent::MouseButtonPress, at, area->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(area, &press);
        const QPointF to(100, 40);
        QMouseEvent move(QEvent::MouseMove, to, area->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, to, area->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(area, &release);
        caretAfter = edit.textCursor().position();
        selected = edit.textCursor().hasSelection();
        edit.verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        scrolledTo = edit.verticalScrollBar()->value();
    });
    EXPECT_EQ(caretAfter, caretBefore);
    EXPECT_FALSE(selected);
    EXPECT_EQ(scrolledTo, 0);
}

TEST_F(NcViewerTest, ResizingReadsTheFileAgain)
{
    const std::string path = dir / "grows.nc";
    WriteFileBytes(path, "G00 X0\n");
    QString afterResize;
    RunViewer(path, [&](QDialog& w, CStaticEdit& edit) {
        WriteFileBytes(path, "G00 X0\nG01 X5\n");
        const QSize bigger(w.width() + 40, w.height() + 30);
        w.resize(bigger);
        ASSERT_TRUE(PumpQtUntil([&] { return w.size() == bigger; }, 30000));
        afterResize = edit.toPlainText();
    });
    EXPECT_EQ(afterResize, "G00 X0\nG01 X5\n");
}

}  // namespace
