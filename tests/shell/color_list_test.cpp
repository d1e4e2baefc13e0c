// The colour lists in a real offscreen Qt dialog: 16 palette swatches, the selection as the
// colour index, and the XOR swatches over a background.
#include "model/palette.h"
#include "platform/dc.h"
#include "platform/owner_draw_item.h"
#include "shell/widgets/color_list.h"
#include "shell/widgets/color_list_xor.h"
#include "tests/platform/harness_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>

namespace {

COLORREF Pixel(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

// One row of the list drawn as the control draws it.
QImage DrawRow(CColorList& list, int nItem, UINT state, int w = 40, int h = 14)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(100, 100, 100));
    CDC dc;
    dc.AttachImage(&image);
    const RECT rc = {0, 0, w, h};
    list.DrawItem(&dc, rc, nItem, ODA_DRAWENTIRE, state);
    return image;
}

class ColorListTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureQtApplication(); }
};

TEST_F(ColorListTest, EverySwatchShowsItsPaletteColourFramedBlackOnWhite)
{
    CColorList list;
    list.FillColors();
    ASSERT_EQ(list.GetCount(), 16);
    for (int i = 0; i < 16; ++i) {
        const QImage row = DrawRow(list, i, 0);
        EXPECT_EQ(Pixel(row, 0, 0), RGB(255, 255, 255)) << i;
        EXPECT_EQ(Pixel(row, 1, 1), RGB(255, 255, 255)) << i;
        EXPECT_EQ(Pixel(row, 2, 2), RGB(0, 0, 0)) << i;
        EXPECT_EQ(Pixel(row, 37, 11), RGB(0, 0, 0)) << i;
        EXPECT_EQ(Pixel(row, 20, 7), PaletteColor(i)) << i;
        EXPECT_EQ(Pixel(row, 3, 3), PaletteColor(i)) << i;
    }
    // A selected row gets the focus rectangle on its border; an empty list only that.
    EXPECT_NE(Pixel(DrawRow(list, 9, ODS_SELECTED), 0, 0), RGB(255, 255, 255));
    const QImage empty = DrawRow(list, -1, 0);
    EXPECT_EQ(Pixel(empty, 20, 7), RGB(100, 100, 100));
    EXPECT_NE(Pixel(empty, 0, 0), RGB(100, 100, 100));
}

TEST_F(ColorListTest, ChoosingInTheDialogGivesThePaletteIndex)
{
    QDialog dlg;
    CColorList list;
    QComboBox* combo = qobject_cast<QComboBox*>(list.Create(&dlg, 131));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(dlg.findChild<QComboBox*>("131"), combo);
    list.FillColors();
    EXPECT_EQ(combo->count(), 16);
    EXPECT_EQ(combo->height(), 18);
    EXPECT_EQ(list.MeasureItem(5), 14);
    int chosen = -1;
    list.SetOnSelChange([&](int n) { chosen = n; });
    dlg.show();
    list.SetCurSel(3);
    EXPECT_EQ(combo->currentIndex(), 3);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(combo, &down);
    EXPECT_EQ(chosen, 4);
    EXPECT_EQ(list.GetCurSel(), 4);
    // The selection field shows the chosen colour.
    combo->resize(68, combo->height());
    const QImage shot = combo->grab().toImage();
    int maroon = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            maroon += Pixel(shot, x, y) == PaletteColor(4);
    EXPECT_GT(maroon, 20);
    // Out of range selects none.
    EXPECT_EQ(list.SetCurSel(16), -1);
    EXPECT_EQ(combo->currentIndex(), -1);
}

TEST_F(ColorListTest, XorSwatchesShowBackgroundXorColourAndFollowTheBackground)
{
    QDialog dlg;
    CXORColorList list;
    QComboBox* combo = qobject_cast<QComboBox*>(list.Create(&dlg, 132));
    list.FillColors();
    list.SetBackground(PALETTE_WHITE);
    for (int i = 0; i < 16; ++i) {
        const COLORREF want = PaletteColor(PALETTE_WHITE) ^ PaletteColor(i);
        EXPECT_EQ(Pixel(DrawRow(list, i, 0), 20, 7), want) << i;
    }
    EXPECT_EQ(Pixel(DrawRow(list, 0, 0), 20, 7), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(DrawRow(list, 0, 0), 2, 2), RGB(0, 0, 0));
    dlg.show();
    combo->resize(68, combo->height());
    list.SetCurSel(0);
    auto count = [&](COLORREF c) {
        const QImage shot = combo->grab().toImage();
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                n += Pixel(shot, x, y) == c;
        return n;
    };
    list.SetBackground(9);  // blue: black over it shows blue
    EXPECT_GT(count(PaletteColor(9)), 20);
    list.SetBackground(12);
    EXPECT_EQ(count(PaletteColor(9)), 0);
    EXPECT_GT(count(PaletteColor(12)), 20);
}

}  // namespace
