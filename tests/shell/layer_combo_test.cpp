// The layer bar's drop-down on a real database and in a real offscreen Qt widget: it follows
// the layers through the observer once filled, and draws each layer with its swatch.
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/layer.h"
#include "model/palette.h"
#include "platform/gdi.h"
#include "shell/widgets/layer_combo.h"
#include "tests/platform/harness_support.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

COLORREF Pixel(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

int CountColour(const QImage& image, const QRect& area, COLORREF c)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += Pixel(image, x, y) == c;
    return n;
}

class LayerComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        a = new CLayer("A", 9, 1);
        b = new CLayer("B", 12, 1);
        db.AddLayer(a);
        db.AddLayer(b);
        bar = std::make_unique<QWidget>();
        combo.Create(bar.get(), 1000);
    }

    std::vector<CLayer*> Entries() const
    {
        std::vector<CLayer*> layers;
        QComboBox* w = combo.GetWidget();
        for (int i = 0; i < w->count(); ++i) {
            w->setCurrentIndex(i);
            layers.push_back(combo.GetSelectedLayer());
        }
        return layers;
    }

    QImage Row(int nItem, UINT state)
    {
        QImage image(80, 12, QImage::Format_RGB32);
        image.fill(qRgb(100, 100, 100));
        CDC dc;
        dc.AttachImage(&image);
        combo.DrawItem(&dc, RECT{0, 0, 80, 12}, nItem, ODA_DRAWENTIRE, state);
        return image;
    }

    CDatabase db;
    CLayer* a = nullptr;
    CLayer* b = nullptr;
    std::unique_ptr<QWidget> bar;
    CLayerCombo combo;
};

TEST_F(LayerComboTest, BeforeFillingOnlyAddedLayersChangeTheEntries)
{
    EXPECT_EQ(db.SetLayerUI(&combo), 1);  // SetLayers and SelectLayer: nothing yet
    EXPECT_EQ(combo.GetDatabase(), &db);
    QComboBox* w = combo.GetWidget();
    EXPECT_EQ(w->count(), 0);
    CLayer* c = new CLayer("C", 2, 1);
    db.AddLayer(c);
    EXPECT_EQ(w->count(), 1);
    db.SetCurrentLayer(c, 1);
    EXPECT_EQ(w->currentIndex(), 0);  // the first entry, as Qt selects it; not moved by the call
    w->setCurrentIndex(-1);
    db.SetCurrentLayer(a, 1);
    EXPECT_EQ(w->currentIndex(), -1);

    combo.Fill();
    EXPECT_EQ(Entries(), (std::vector<CLayer*>{a, b, c}));
    db.SetCurrentLayer(b, 1);
    EXPECT_EQ(combo.GetSelectedLayer(), b);
}

TEST_F(LayerComboTest, OnceFilledTheEntriesFollowTheDatabase)
{
    db.SetLayerUI(&combo);
    combo.Fill();
    EXPECT_EQ(combo.GetSelectedLayer(), a);
    CLayer* c = new CLayer("C", 2, 1);
    db.AddLayer(c);
    EXPECT_EQ(combo.FindItem(c), 2);
    db.SetCurrentLayer(c, 1);
    EXPECT_EQ(combo.GetSelectedLayer(), c);
    EXPECT_EQ(db.RemoveLayer(a), 1);
    delete a;
    EXPECT_EQ(combo.FindItem(c), 1);
    EXPECT_EQ(combo.LayerRemoved(a), 0);
    // A new layer list replaces the entries.
    GeoList* fresh = LstCreate();
    CLayer* d = new CLayer("D", 5, 1);
    LstAppend(fresh, d);
    db.ReplaceLayers(fresh, d);
    LstDestroy(fresh);
    EXPECT_EQ(Entries(), (std::vector<CLayer*>{d}));
    combo.SelectLayer(d);
    EXPECT_EQ(combo.GetSelectedLayer(), d);
    // Null selects nothing; an unknown layer is refused.
    EXPECT_EQ(combo.SelectLayer(nullptr), 1);
    EXPECT_EQ(combo.GetWidget()->currentIndex(), -1);
    EXPECT_EQ(combo.GetSelectedLayer(), nullptr);
    CLayer stranger("X", 1, 1);
    EXPECT_EQ(combo.SelectLayer(&stranger), 0);
    EXPECT_EQ(combo.FindItem(&stranger), -1);
    // The user's choice makes a layer current.
    combo.OnLayerChosen(d);
    EXPECT_EQ(db.GetCurrentLayer(), d);
}

TEST_F(LayerComboTest, RowsShowTheNameAndSwatchAnOffLayerGrey)
{
    db.SetLayerUI(&combo);
    combo.Fill();
    EXPECT_EQ(combo.MeasureItem(0), 12);
    const QRect text(21, 1, 58, 10);
    const QImage on = Row(0, 0);
    EXPECT_EQ(Pixel(on, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(Pixel(on, 1, 3), RGB(0, 0, 0));       // swatch frame
    EXPECT_EQ(Pixel(on, 8, 6), PaletteColor(9));    // swatch
    EXPECT_EQ(Pixel(on, 8, 1), RGB(255, 255, 255));  // 2 pixels inside at the top
    EXPECT_GT(CountColour(on, text, RGB(0, 0, 0)), 5);
    a->SetOn(0);
    const QImage off = Row(0, 0);
    EXPECT_EQ(CountColour(off, text, RGB(0, 0, 0)), 0);
    EXPECT_GT(CountColour(off, text, GetSysColor(COLOR_GRAYTEXT)), 5);
    EXPECT_EQ(Pixel(off, 8, 6), PaletteColor(9));
    // Selected: the focus rectangle over the white border; an empty list: that alone.
    EXPECT_NE(Pixel(Row(0, ODS_SELECTED), 0, 0), RGB(255, 255, 255));
    const QImage empty = Row(-1, 0);
    EXPECT_EQ(Pixel(empty, 8, 6), RGB(100, 100, 100));
    // A focus-only action draws nothing.
    QImage focus(80, 12, QImage::Format_RGB32);
    focus.fill(qRgb(100, 100, 100));
    {
        CDC dc;
        dc.AttachImage(&focus);
        combo.DrawItem(&dc, RECT{0, 0, 80, 12}, 0, ODA_FOCUS, ODS_FOCUS);
    }
    EXPECT_EQ(CountColour(focus, focus.rect(), RGB(100, 100, 100)), 80 * 12);
}

TEST_F(LayerComboTest, TheSelectionFieldRepaintsWhenTheSelectedLayerChanges)
{
    db.SetLayerUI(&combo);
    combo.Fill();
    QComboBox* w = combo.GetWidget();
    w->resize(120, 20);
    bar->show();
    EXPECT_GT(CountColour(w->grab().toImage(), QRect(0, 0, 120, 20), PaletteColor(9)), 10);
    a->SetColor(14);
    combo.LayerChanged(a);
    const QImage shot = w->grab().toImage();
    EXPECT_EQ(CountColour(shot, QRect(0, 0, 120, 20), PaletteColor(9)), 0);
    EXPECT_GT(CountColour(shot, QRect(0, 0, 120, 20), PaletteColor(14)), 10);
}

TEST_F(LayerComboTest, DestroyingTheComboDetachesItFromTheDatabase)
{
    auto owned = std::make_unique<CLayerCombo>();
    owned->Create(bar.get(), 1001);
    db.SetLayerUI(owned.get());
    owned->Fill();
    owned.reset();
    EXPECT_EQ(db.GetLayerUI(), nullptr);
    db.AddLayer(new CLayer("Later", 1, 1));  // no observer to reach
    EXPECT_NE(db.FindLayer("later"), nullptr);
    // Without a control nothing is added.
    CLayerCombo bare;
    EXPECT_EQ(bare.LayerAdded(a), 0);
    EXPECT_EQ(bare.FindItem(a), -1);
}

}  // namespace
