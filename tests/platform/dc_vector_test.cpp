// The printer (a PDF file, checked by qpdf and pdfinfo) and the SVG picture that stands
// in for the metafile draw lines, curves and text behind the same device context.
#include "platform/dc_metafile.h"
#include "platform/dc_printer.h"
#include "platform/font.h"
#include "tests/platform/harness_support.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>

namespace {
// The same drawing on any back end: lines, a polyline, a wide pen, an ellipse, an arc, text.
void DrawSample(CDC& dc, int ox, int oy)
{
    CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
    CPen wide(PS_SOLID, 2, RGB(0, 0, 0));
    CPen dotted(PS_DOT, 0, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(ox + 50, oy + 100);
    dc.LineTo(ox + 450, oy + 100);
    const POINT pts[] = {{ox + 50, oy + 150}, {ox + 150, oy + 200}, {ox + 250, oy + 150}};
    dc.SelectObject(&dotted);
    dc.Polyline(pts, 3);
    dc.SelectObject(&wide);
    dc.Ellipse(ox + 300, oy + 150, ox + 400, oy + 230);
    dc.Arc(ox + 10, oy + 10, ox + 90, oy + 90, ox + 90, oy + 50, ox + 10, oy + 50);
    dc.SelectObject(old);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(ox + 60, oy + 20, "Etchelworks");
}

QString RunTool(const QString& program, const QStringList& args, int* exitCode)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
}
}  // namespace

TEST(DcPrinter, PrintsPagesToAValidPdf)
{
    EnsureQtApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("page.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    CPrinterDC dc(&printer);
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(TECHNOLOGY), DT_RASPRINTER);
    const int width = dc.GetDeviceCaps(HORZRES), dpi = dc.GetDeviceCaps(LOGPIXELSX);
    EXPECT_GT(dpi, 96);
    EXPECT_GT(width, 5 * dpi) << "a page is wider than five inches";
    EXPECT_GT(dc.GetDeviceCaps(HORZSIZE), 100);
    ASSERT_GT(dc.StartDoc("Test drawing"), 0);
    ASSERT_GT(dc.StartPage(), 0);
    DrawSample(dc, 0, 0);
    dc.MoveTo(-2000000000, 5);
    dc.LineTo(2000000000, 6);  // clipped, not written as is
    // The printer's own font is as large on paper as the default font on the screen.
    EXPECT_GT(dc.GetTextExtent("W").cy, dpi / 8);
    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(&dc, &tm));
    EXPECT_GT(tm.tmHeight, dpi / 8);
    EXPECT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.StartPage(), 0);
    DrawSample(dc, 100, 100);
    EXPECT_GT(dc.EndPage(), 0);
    EXPECT_GT(dc.EndDoc(), 0);
    EXPECT_LT(dc.EndDoc(), 0) << "the document is already finished";

    int rc = 0;
    const QString check = RunTool("qpdf", {"--check", path}, &rc);
    EXPECT_EQ(rc, 0) << check.toStdString();
    const QString info = RunTool("pdfinfo", {path}, &rc);
    EXPECT_EQ(rc, 0);
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2"))) << info.toStdString();
}

// The picture's view box is the anisotropic window: logical (1000, 2000) is its corner.
TEST(DcPicture, SvgPictureOfTheWindowExtent)
{
    EnsureQtApplication();
    CMetaFileDC mf;
    ASSERT_TRUE(mf.Create());
    EXPECT_FALSE(mf.Create());
    EXPECT_EQ(mf.GetDeviceCaps(TECHNOLOGY), DT_METAFILE);
    mf.SetMapMode(MM_ANISOTROPIC);
    mf.SetWindowExt(500, 250);
    mf.SetWindowOrg(1000, 2000);
    DrawSample(mf, 1000, 2000);
    HMETAFILE pic = mf.Close();
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(mf.Close(), nullptr);
    EXPECT_EQ(pic->width, 500);
    EXPECT_EQ(pic->height, 250);

    QSvgRenderer renderer(pic->svg);
    ASSERT_TRUE(renderer.isValid()) << pic->svg.left(400).toStdString();
    EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 500, 250));
    QImage img = SolidImage(500, 250, 0xFFFFFF);
    QPainter p(&img);
    renderer.render(&p);
    p.end();
    EXPECT_LT(qGray(img.pixel(250, 100)), 128) << "the horizontal line at y = 100";
    EXPECT_GT(qGray(img.pixel(250, 110)), 200);
    EXPECT_GT(CountNot(img, 0xFFFFFF), 400);
    EXPECT_TRUE(DeleteMetaFile(pic));
}
