#include "model/picture_helpers.h"
#include "model/small_font.h"

#include "platform/dc.h"
#include "platform/font.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <cmath>

#include <memory>
#include <string>

namespace {

constexpr QRgb kWhite = 0xFFFFFF;

class Picture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "model_picture_test";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance())
            app = new QGuiApplication(argc, argv);
    }

    void SetUp() override
    {
        image = QImage(160, 100, QImage::Format_RGB32);
        image.fill(kWhite);
        dc.AttachImage(&image);
    }

    QRgb At(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
    bool Ink(int x, int y) const { return At(x, y) != kWhite; }

    void Dimension(double x1, double y1, double x2, double y2, const std::string& label = "")
    {
        const double p1[2] = {x1, y1};
        const double p2[2] = {x2, y2};
        DrawDimensionLine(&dc, label, 10, 10, p1, p2);
    }

    static QGuiApplication* app;
    QImage image;
    CDC dc;
};

QGuiApplication* Picture::app = nullptr;

TEST_F(Picture, SunkenFrameIsWhiteOffsetThenGrey)
{
    image.fill(0);
    const RECT r{2, 2, 12, 12};
    DrawSunkenFrame(&dc, r);
    const QRgb grey = 0x808080;
    EXPECT_EQ(At(2, 2), grey);
    EXPECT_EQ(At(10, 10), grey);
    EXPECT_EQ(At(10, 5), grey);
    EXPECT_EQ(At(11, 11), kWhite);
    EXPECT_EQ(At(11, 5), kWhite);
    EXPECT_EQ(At(5, 11), kWhite);
    EXPECT_EQ(At(3, 5), kWhite);
    EXPECT_EQ(At(3, 10), grey);  // grey goes over white where they cross
    EXPECT_EQ(At(2, 11), 0u);
    EXPECT_EQ(At(12, 12), 0u);
    EXPECT_EQ(At(6, 6), 0u);
    DrawSunkenFrame(nullptr, r);
}

TEST_F(Picture, DimensionLineLeavesAGapForItsLabel)
{
    Dimension(10, 50, 110, 50);
    EXPECT_TRUE(Ink(30, 50));   // from p1 over (100 - 50) / 2
    EXPECT_TRUE(Ink(90, 50));
    EXPECT_FALSE(Ink(60, 50));  // the gap
    EXPECT_FALSE(Ink(40, 50));
    // Arrowheads: strokes from each tip back to its side points, and a bar across the tip.
    EXPECT_TRUE(Ink(110, 46));
    EXPECT_TRUE(Ink(110, 54));
    EXPECT_TRUE(Ink(10, 46));
    EXPECT_TRUE(Ink(105, 48) || Ink(105, 47));
    EXPECT_TRUE(Ink(15, 48) || Ink(15, 47));
    EXPECT_FALSE(Ink(110, 40));
}

TEST_F(Picture, ShortDimensionLinesAreDrawnWhole)
{
    Dimension(10, 50, 50, 50);  // 40 apart
    for (int x = 20; x < 40; ++x)
        EXPECT_TRUE(Ink(x, 50)) << x;
}

TEST_F(Picture, ADimensionOfExactlyTheGapShowsOnlyItsArrows)
{
    Dimension(10, 50, 60, 50);
    for (int x = 21; x < 50; ++x)
        EXPECT_FALSE(Ink(x, 50)) << x;
    EXPECT_TRUE(Ink(60, 46));
    EXPECT_TRUE(Ink(10, 54));
}

TEST_F(Picture, CoincidentPointsGetNoArrowheads)
{
    Dimension(40, 40, 40, 40);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_FALSE(Ink(x, y)) << x << "," << y;
}

TEST_F(Picture, LabelIsCentredOnTheMidPoint)
{
    Dimension(10, 50, 110, 50, "88");
    int left = 1000, right = -1, top = 1000, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 36; x <= 84; ++x)
            if (Ink(x, y)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    ASSERT_GE(right, 0) << "no label drawn";
    EXPECT_NEAR((left + right) / 2.0, 60, 3);
    EXPECT_NEAR((top + bottom) / 2.0, 50, 4);
}

TEST_F(Picture, FarAwayPointsDoNotOverflowTheDevice)
{
    Dimension(-1e300, 50, 1e300, 50, "x");
    const double nan[2] = {std::nan(""), 1};
    const double p[2] = {1, 1};
    DrawDimensionLine(&dc, "y", 10, 10, nan, p);
    DrawDimensionLine(nullptr, "y", 10, 10, p, p);
    SUCCEED();
}

TEST_F(Picture, SmallFontIsOneSmallSansSerifFont)
{
    CFont* font = GetSmallFont();
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(GetSmallFont(), font);
    ASSERT_TRUE(font->IsCreated());
    LOGFONT lf;
    ASSERT_GT(font->GetLogFont(&lf), 0);
    TEXTMETRIC system;
    ASSERT_TRUE(FontGetTextMetrics(GetStockFont(SYSTEM_FONT), &system));
    EXPECT_EQ(lf.lfHeight, system.tmHeight - 4);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(lf.lfCharSet, 0);
    EXPECT_EQ(lf.lfQuality, 2);
    EXPECT_EQ(lf.lfPitchAndFamily, 0x22);
    EXPECT_STREQ(lf.lfFaceName, "Small Fonts");
    EXPECT_NE(font->GetFace(), nullptr);  // stood in for by a real face
    dc.SelectObject(font);
    const SIZE size = dc.GetTextExtent("Ag");
    EXPECT_GT(size.cx, 0);
    EXPECT_LE(size.cy, lf.lfHeight + 2);
}

}  // namespace
