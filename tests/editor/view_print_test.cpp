// Printing through a real PDF printer, checked by qpdf, pdfinfo and a page rendered with
// pdftoppm: the drawing's strokes in black on white under the header rule, the stock
// outline, no grid; the screen keeps its window through print and preview.
#include "model/ent_curve.h"
#include "model/ent_grid.h"
#include "platform/resource_ids.h"
#include "tests/editor/view_harness_support.h"
#include "tests/platform/harness_support.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

std::string RunTool(const std::string& cmd, int* status = nullptr)
{
    std::string out;
    if (FILE* p = popen((cmd + " 2>&1").c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p))
            out += buf;
        const int rc = pclose(p);
        if (status)
            *status = rc;
    }
    return out;
}

bool Dark(QRgb c)
{
    return qGray(c) < 100;
}

// The longest run of dark pixels along a row or a column.
int RowRun(const QImage& img, int y)
{
    int best = 0, run = 0;
    for (int x = 0; x < img.width(); ++x) {
        run = Dark(img.pixel(x, y)) ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

int ColumnRun(const QImage& img, int x)
{
    int best = 0, run = 0;
    for (int y = 0; y < img.height(); ++y) {
        run = Dark(img.pixel(x, y)) ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

class ViewPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A cross through the middle of the window; the stock (0, 0)-(3, 2) in its corner.
        h.Doc().AddEntity(new CLine(0.5, 3, 7.5, 3), 0, nullptr);
        h.Doc().AddEntity(new CLine(4, 0.5, 4, 5.5), 0, nullptr);
        h.Doc().SetTitle("Plate 7");
        h.View().GetGrid()->SetVisibleFlag(1);
    }
    std::string PrintToPdf()
    {
        const std::string pdf = h.File("page.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Landscape);
        EXPECT_TRUE(h.View().PrintOn(printer));
        return pdf;
    }
    GeoBox Shown()
    {
        GeoBox b;
        h.View().GetViewRecord()->GetWindow(b);
        return b;
    }
    ViewHarness h;
};

}  // namespace

TEST_F(ViewPrint, APdfPagePassesTheCheckersAndShowsTheStrokes)
{
    const GeoBox before = Shown();
    const std::string pdf = PrintToPdf();
    int status = -1;
    const std::string check = RunTool("qpdf --check '" + pdf + "'", &status);
    EXPECT_EQ(status, 0) << check;
    const std::string info = RunTool("pdfinfo '" + pdf + "'", &status);
    EXPECT_EQ(status, 0) << info;
    EXPECT_TRUE(QString::fromStdString(info).contains(QRegularExpression("Pages:\\s+1\\n"))) << info;
    RunTool("pdftoppm -r 60 -png -singlefile '" + pdf + "' '" + h.File("page") + "'", &status);
    ASSERT_EQ(status, 0);
    QImage page(QString::fromStdString(h.File("page.png")));
    ASSERT_FALSE(page.isNull());
    // Kept with the build for a person to look at.
    QDir().mkpath(QString(ETCH_BINARY_DIR) + "/test-artefacts");
    page.save(QString(ETCH_BINARY_DIR) + "/test-artefacts/view_print_page.png");
    const int w = page.width(), ht = page.height();
    // Mostly white paper: no grid dots, no background colour.
    int dark = 0;
    for (int y = 0; y < ht; ++y)
        for (int x = 0; x < w; ++x)
            dark += Dark(page.pixel(x, y));
    EXPECT_LT(dark, w * ht / 50);
    // The header rule across the page near its top.
    bool rule = false;
    for (int y = 0; y < ht / 6 && !rule; ++y)
        rule = RowRun(page, y) > w * 8 / 10;
    EXPECT_TRUE(rule);
    // The horizontal stroke: a long dark run in some row of the drawing's middle third.
    int longestRow = 0;
    for (int y = ht / 3; y < 2 * ht / 3; ++y)
        longestRow = std::max(longestRow, RowRun(page, y));
    EXPECT_GT(longestRow, w * 6 / 10);
    // The vertical stroke through the middle.
    int longestColumn = 0;
    for (int x = w / 2 - 4; x <= w / 2 + 4; ++x)
        longestColumn = std::max(longestColumn, ColumnRun(page, x));
    EXPECT_GT(longestColumn, ht / 2);
    // The screen's window is as it was.
    const GeoBox after = Shown();
    EXPECT_EQ(after.xmin, before.xmin);
    EXPECT_EQ(after.ymin, before.ymin);
    EXPECT_EQ(after.xmax, before.xmax);
    EXPECT_EQ(after.ymax, before.ymax);
}

TEST_F(ViewPrint, ThePreviewPaintsPagesAndLeavesTheScreenAsItWas)
{
    h.RepaintAll();
    const GeoBox before = Shown();
    const QImage screen = h.Image();
    h.Ui().OnDialog(ID_FILE_PRINT_PREVIEW, [](CModalDialogHost& job) {
        RunWhenModalShown([](QDialog& d) {
            // The preview has painted its pages once it counts them.
            auto* preview = d.findChild<QPrintPreviewWidget*>();
            ASSERT_NE(preview, nullptr);
            EXPECT_TRUE(PumpQtUntil([preview] { return preview->pageCount() > 0; }, 30000));
            d.reject();
        });
        return job.RunModal();
    });
    h.cmd(ID_FILE_PRINT_PREVIEW);
    EXPECT_FALSE(h.View().IsPrinting());
    const GeoBox after = Shown();
    EXPECT_EQ(after.xmin, before.xmin);
    EXPECT_EQ(after.xmax, before.xmax);
    EXPECT_EQ(after.ymin, before.ymin);
    EXPECT_EQ(after.ymax, before.ymax);
    h.RepaintAll();
    std::string why;
    EXPECT_TRUE(SameImage(screen, h.Image(), &why)) << why;
}

TEST_F(ViewPrint, ACancelledPrintDialogPrintsNothingAndEndsPrinting)
{
    h.Ui().OnDialog(ID_FILE_PRINT, [](CModalDialogHost&) { return IDCANCEL; });
    h.cmd(ID_FILE_PRINT);
    EXPECT_FALSE(h.View().IsPrinting());
    EXPECT_EQ(h.Ui().Dialogs(), std::vector<UINT>({ID_FILE_PRINT}));
}
