// Layers, "$CLAYER" and the colour map between the database and DXF files.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "dxf/adapter/dxf_adapter.h"
#include "dxf/adapter/dxf_adapter_steps.h"
#include "dxf/dxf_entity.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_writer.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/layer.h"
#include "tests/dxf/dxf_support.h"

namespace {

TEST(DxfAdapterColors, MapBothWays)
{
    const int palette[16] = {7, 12, 14, 10, 11, 9, 13, 0, 8, 1, 2, 3, 4, 5, 6, 15};
    for (int n = 0; n < 16; n++) {
        EXPECT_EQ(DxfColorToPalette(n), palette[n]) << n;
        EXPECT_EQ(DxfColorToPalette(-n), palette[n]) << n;
        EXPECT_EQ(DxfColorToPalette(n + 16 * 7), palette[n]) << n;
        EXPECT_EQ(PaletteToDxfColor(palette[n]), n) << n;
    }
    EXPECT_EQ(DxfColorToPalette(256), 7);
    EXPECT_EQ(DxfColorToPalette(INT_MIN), DxfColorToPalette(INT_MIN + 16));
    EXPECT_EQ(DxfColorToPalette(INT_MAX), palette[INT_MAX % 16]);
    EXPECT_EQ(PaletteToDxfColor(16), 0);
    EXPECT_EQ(PaletteToDxfColor(-1), 0);
}

struct LayerCase {
    const char* name;
    int color;
    int on;
    int written;  // the DXF colour of the entry
};

// Palette 15 is written as 31 (the library leaves 15 out), palette 7 as 0 and, when off, as -16
// (0 cannot carry the sign); every layer reads back with its colour and state.
const LayerCase kLayers[] = {
    {"0", 0, 1, 7},         {"WHITE", 15, 1, 31},  {"WHITEOFF", 15, 0, -31}, {"SILVER", 7, 1, 0},
    {"SILVEROFF", 7, 0, -16}, {"RED", 12, 0, -1},  {"NAVY", 1, 1, 9},        {"lower case", 5, 1, 13},
};

std::string WriteLayers(CDatabase& db, const char* name)
{
    std::string path = DxfTestOutput(name);
    DxfFile* f = DxfOpen(path.c_str(), DXF_WRITE | DXF_ASCII);
    EXPECT_TRUE(DxfWriteCurrentLayer(f, &db));
    EXPECT_TRUE(DxfWriteLayerTable(f, &db));
    EXPECT_TRUE(DxfClose(f));
    return path;
}

TEST(DxfAdapterLayers, TableRoundTrip)
{
    CDatabase db;
    for (const LayerCase& c : kLayers)
        ASSERT_TRUE(db.AddLayer(new CLayer(c.name, c.color, c.on)));
    db.SetCurrentLayer(db.FindLayer("NAVY"), 0);
    std::string path = WriteLayers(db, "layers.dxf");

    std::string groups = DxfGroupsOf(DxfTestSlurp(path));
    EXPECT_NE(groups.find("0|TABLE\n2|LAYER\n70|8\n"), std::string::npos);
    for (const LayerCase& c : kLayers)
        EXPECT_NE(groups.find("2|" + std::string(c.name) + "\n70|0\n62|" + std::to_string(c.written) + "\n6|CONTINUOUS\n"),
                  std::string::npos)
            << c.name << "\n" << groups;
    EXPECT_NE(groups.find("9|$CLAYER\n8|NAVY\n"), std::string::npos);

    CDatabase back;
    DxfFile* r = DxfOpen(path.c_str(), DXF_READ);
    ASSERT_TRUE(DxfReadLayers(r, &back));
    EXPECT_EQ(DxfTell(r), 0);
    DxfApplyCurrentLayer(r, &back);
    DxfClose(r);
    ASSERT_EQ(back.GetLayers()->count, 8);
    for (const LayerCase& c : kLayers) {
        CLayer* layer = back.FindLayer(c.name);
        ASSERT_NE(layer, nullptr) << c.name;
        EXPECT_EQ(layer->GetColor(), c.color) << c.name;
        EXPECT_EQ(layer->IsOn(), c.on) << c.name;
    }
    EXPECT_STREQ(back.GetCurrentLayer()->GetName(), "NAVY");

    // Reading the table again adds no layer twice.
    DxfFile* again = DxfOpen(path.c_str(), DXF_READ);
    ASSERT_TRUE(DxfReadLayers(again, &back));
    DxfClose(again);
    EXPECT_EQ(back.GetLayers()->count, 8);
}

// A "$CLAYER" naming a layer the file does not define keeps a current layer; so does a file
// without "$CLAYER", whose first layer stays current.
TEST(DxfAdapterLayers, CurrentLayerMustExist)
{
    const char* tables = "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n2\n"
                         "  0\nLAYER\n  2\nFIRST\n 70\n0\n 62\n3\n  0\nLAYER\n  2\nSECOND\n 70\n0\n 62\n4\n"
                         "  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n";
    for (const char* header : {"", "  0\nSECTION\n  2\nHEADER\n  9\n$CLAYER\n  8\nMISSING\n  0\nENDSEC\n"}) {
        CDatabase db;
        DxfFile* f = DxfTestOpen("current.dxf", std::string(header) + tables);
        ASSERT_TRUE(DxfReadLayers(f, &db));
        DxfApplyCurrentLayer(f, &db);
        DxfClose(f);
        ASSERT_NE(db.GetCurrentLayer(), nullptr);
        EXPECT_STREQ(db.GetCurrentLayer()->GetName(), "FIRST");
        EXPECT_EQ(db.FindLayer("SECOND")->GetColor(), 11);
    }
}

// A database without a current layer still gets a header; an over-long layer name is cut to
// the width that every record of the file can carry, the same everywhere.
TEST(DxfAdapterLayers, NoCurrentLayerAndLongNames)
{
    CDatabase empty;
    std::string path = WriteLayers(empty, "nolayers.dxf");
    EXPECT_EQ(DxfGroupsOf(DxfTestSlurp(path)).rfind("0|SECTION\n2|HEADER\n0|ENDSEC\n", 0), 0u);

    CDatabase db;
    std::string longName(40, 'L');
    db.AddLayer(new CLayer(longName.c_str(), 3, 1));
    EXPECT_EQ(DxfLayerName(db.GetCurrentLayer()), std::string(31, 'L'));
    EXPECT_EQ(DxfLayerName(nullptr), "0");
    std::string groups = DxfGroupsOf(DxfTestSlurp(WriteLayers(db, "longname.dxf")));
    EXPECT_NE(groups.find("8|" + std::string(31, 'L') + "\n"), std::string::npos);
    EXPECT_NE(groups.find("2|" + std::string(31, 'L') + "\n"), std::string::npos);
}

struct EntityLayerCase {
    const char* layer;  // of the entity; the table has only "KNOWN"
    int color;          // group 62, or 1000 for none
    const char* found;
    int palette;
    int on;
};

const EntityLayerCase kEntityLayers[] = {
    {"known", 1000, "KNOWN", 3, 1},  // case does not matter
    {"NEW", -5, "NEW", 9, 0},        // the entity's colour, negative: off
    {"NEW2", 2, "NEW2", 14, 1},
    {"Axis", 1000, "Axis", 12, 1},   // 'A' is 65: 65 mod 16 = 1, palette 12
    {"\xE9t", 1000, "\xE9t", 0, 1},  // a signed byte: |-23| mod 16 = 7, palette 0
    {"", 1000, "0", 7, 1},           // no layer name is layer "0": '0' is 48, palette 7
};

TEST(DxfAdapterLayers, LayerForEntity)
{
    for (const EntityLayerCase& c : kEntityLayers) {
        CDatabase db;
        db.AddLayer(new CLayer("KNOWN", 3, 1));
        DxfEntity* e = DxfNewEntity(DXF_LINE);
        DxfEntitySetString(e, 8, 0, c.layer);
        if (c.color != 1000) {
            DxfEntitySetInt(e, 62, 0, c.color);
            e->colorByLayer = 0;
        }
        CLayer* layer = DxfLayerFor(e, &db);
        DxfFreeEntity(e);
        ASSERT_NE(layer, nullptr) << c.layer;
        EXPECT_STREQ(layer->GetName(), c.found) << c.layer;
        EXPECT_EQ(db.FindLayer(c.found), layer);
        EXPECT_EQ(layer->GetColor(), c.palette) << c.layer;
        EXPECT_EQ(layer->IsOn(), c.on) << c.layer;
    }
}

}  // namespace
