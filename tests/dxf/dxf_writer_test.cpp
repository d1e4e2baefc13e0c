// The writer's section order and entity runs. Every file written is compared with its golden
// copy under tests/data/dxf and read back by ezdxf (readfile and audit) as an independent check.
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "dxf/dxf_entity.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_writer.h"
#include "kernel/geo_list.h"
#include "tests/dxf/dxf_support.h"

namespace {

// Writes a file through body, checks it against the golden file of that name (rewritten when
// ETCH_UPDATE_GOLDEN is set) and returns its groups.
std::string WriteGolden(const std::string& name, void (*body)(DxfFile*))
{
    std::string path = DxfTestOutput(name);
    DxfFile* f = DxfOpen(path.c_str(), DXF_WRITE | DXF_ASCII);
    EXPECT_NE(f, nullptr);
    if (body)
        body(f);
    EXPECT_TRUE(DxfClose(f));
    std::string bytes = DxfTestSlurp(path);
    if (getenv("ETCH_UPDATE_GOLDEN"))
        std::ofstream(DxfGoldenPath(name), std::ios::binary) << bytes;
    EXPECT_EQ(bytes, DxfTestSlurp(DxfGoldenPath(name))) << name << " differs from its golden file";
    return DxfGroupsOf(bytes);
}

DxfEntity* NewLine(const char* layer, double x0, double y0, double x1, double y1)
{
    DxfEntity* e = DxfNewEntity(DXF_LINE);
    DxfEntitySetString(e, 8, 0, layer);
    DxfEntitySetReal(e, 10, 0, x0);
    DxfEntitySetReal(e, 20, 0, y0);
    DxfEntitySetReal(e, 11, 0, x1);
    DxfEntitySetReal(e, 21, 0, y1);
    return e;
}

int WriteAndFree(DxfFile* f, DxfEntity* e)
{
    int ok = DxfWriteEntity(f, e);
    DxfFreeEntity(e);
    return ok;
}

TEST(DxfWriter, ClosingAtOnceWritesFourEmptySections)
{
    std::string groups = WriteGolden("empty.dxf", nullptr);
    EXPECT_EQ(groups,
              "0|SECTION\n2|HEADER\n0|ENDSEC\n0|SECTION\n2|TABLES\n0|ENDSEC\n0|SECTION\n2|BLOCKS\n0|ENDSEC\n"
              "0|SECTION\n2|ENTITIES\n0|ENDSEC\n0|EOF\n");
}

TEST(DxfWriter, TablesCloseTheOpenTableAndTheHeader)
{
    std::string groups = WriteGolden("tables.dxf", [](DxfFile* f) {
        char layer[DXF_NAME_SIZE] = "WALLS";
        EXPECT_TRUE(DxfWriteHeaderVar(f, "$CLAYER", layer));
        EXPECT_TRUE(DxfBeginTable(f, DXF_TABLE_LTYPE, 0));
        EXPECT_TRUE(DxfBeginTable(f, DXF_TABLE_LAYER, 2));  // ends the LTYPE table first
        DxfTableEntry* a = DxfNewLayerEntry("WALLS", 1, 0, "CONTINUOUS");
        DxfTableEntry* b = DxfNewLayerEntry("HIDDEN", -31, 0, "CONTINUOUS");
        EXPECT_TRUE(DxfWriteTableEntry(f, a));
        EXPECT_TRUE(DxfWriteTableEntry(f, b));
        DxfFreeTableEntry(a);
        DxfFreeTableEntry(b);
        EXPECT_TRUE(WriteAndFree(f, NewLine("WALLS", 0, 0, 10, 0)));  // ends TABLES, passes BLOCKS
    });
    EXPECT_EQ(groups.substr(0, groups.find("0|LAYER\n")),
              "0|SECTION\n2|HEADER\n9|$CLAYER\n8|WALLS\n0|ENDSEC\n0|SECTION\n2|TABLES\n"
              "0|TABLE\n2|LTYPE\n70|0\n0|ENDTAB\n0|TABLE\n2|LAYER\n70|2\n");
    EXPECT_NE(groups.find("0|LAYER\n2|HIDDEN\n70|0\n62|-31\n6|CONTINUOUS\n0|ENDTAB\n0|ENDSEC\n"), std::string::npos);
}

TEST(DxfWriter, VertexRunsEndWithOneSeqendOnTheLastVertexLayer)
{
    std::string groups = WriteGolden("polyline.dxf", [](DxfFile* f) {
        DxfEntity* p = DxfNewEntity(DXF_POLYLINE);
        DxfEntitySetString(p, 8, 0, "P");
        DxfEntitySetInt(p, 70, 0, 2);
        GeoList* run = LstCreate();
        const double xy[2][3] = {{0, 0, 0.5}, {4, 0, 0}};
        for (int i = 0; i < 2; i++) {
            DxfEntity* v = DxfNewEntity(DXF_VERTEX);
            DxfEntitySetString(v, 8, 0, i ? "LAST" : "P");
            DxfEntitySetReal(v, 10, 0, xy[i][0]);
            DxfEntitySetReal(v, 20, 0, xy[i][1]);
            DxfEntitySetReal(v, 42, 0, xy[i][2]);
            LstAppend(run, v);
        }
        DxfSetSubEntities(p, run);
        EXPECT_TRUE(WriteAndFree(f, p));
        EXPECT_TRUE(WriteAndFree(f, NewLine("P", 0, 0, 4, 0)));
    });
    size_t seqend = groups.find("0|SEQEND\n8|LAST\n0|LINE\n");
    EXPECT_NE(seqend, std::string::npos);
    EXPECT_EQ(groups.find("0|SEQEND", seqend + 1), std::string::npos);
}

TEST(DxfWriter, BlocksInsertsAndMultiLineText)
{
    WriteGolden("blocks.dxf", [](DxfFile* f) {
        const double base[3] = {0, 0, 0};
        EXPECT_TRUE(DxfBeginBlock(f, "GROUP7", "0", 0, base));
        DxfEntity* inner = DxfNewEntity(DXF_INSERT);  // inside a block every name passes
        DxfEntitySetString(inner, 2, 0, "LATER");
        EXPECT_FALSE(DxfIsBlockDefined(f, "LATER"));
        EXPECT_TRUE(WriteAndFree(f, inner));
        EXPECT_TRUE(WriteAndFree(f, NewLine("IN", 1, 1, 2, 2)));
        DxfEntity* c = DxfNewEntity(DXF_CIRCLE);
        DxfEntitySetReal(c, 40, 0, 0.25);
        EXPECT_TRUE(WriteAndFree(f, c));
        EXPECT_TRUE(DxfEndBlock(f));
        EXPECT_TRUE(DxfIsBlockDefined(f, "GROUP7"));
        EXPECT_TRUE(DxfBeginBlock(f, "LATER", "0", 0, base));
        EXPECT_TRUE(WriteAndFree(f, NewLine("0", 0, 0, 0, 1)));
        EXPECT_TRUE(DxfEndBlock(f));

        DxfEntity* missing = DxfNewEntity(DXF_INSERT);
        DxfEntitySetString(missing, 2, 0, "NEVER");
        EXPECT_TRUE(DxfBeginEntities(f));
        EXPECT_FALSE(DxfWriteEntity(f, missing));  // a block this file never defined
        DxfFreeEntity(missing);
        EXPECT_FALSE(DxfBeginBlock(f, "LATE", "0", 0, base));

        DxfEntity* ins = DxfNewEntity(DXF_INSERT);
        DxfEntitySetString(ins, 2, 0, "GROUP7");
        DxfEntitySetString(ins, 8, 0, "G");
        DxfEntitySetReal(ins, 10, 0, 5);
        EXPECT_TRUE(WriteAndFree(f, ins));
        DxfEntity* t = DxfNewEntity(DXF_TEXT);
        DxfEntitySetString(t, 1, 0, "first line\nsecond line");
        DxfEntitySetReal(t, 40, 0, 0.5);
        EXPECT_TRUE(WriteAndFree(f, t));
        DxfEntityAttrs attrs = DxfNewEntityAttrs("PTS", nullptr, -1, 0, nullptr);
        EXPECT_TRUE(DxfWritePoint(f, 3, 4, &attrs));
        DxfEntity* a = DxfNewEntity(DXF_ARC);
        DxfEntitySetReal(a, 10, 0, 1);
        DxfEntitySetReal(a, 40, 0, 2);
        DxfEntitySetReal(a, 50, 0, -10);
        DxfEntitySetReal(a, 51, 0, 370);
        EXPECT_TRUE(WriteAndFree(f, a));
    });
}

TEST(DxfWriter, SectionOrderRefusesLateWrites)
{
    std::string path = DxfTestOutput("order.dxf");
    DxfFile* f = DxfOpen(path.c_str(), DXF_WRITE | DXF_ASCII);
    EXPECT_TRUE(DxfBeginEntities(f));
    EXPECT_FALSE(DxfBeginHeader(f));
    EXPECT_FALSE(DxfBeginTables(f));
    EXPECT_FALSE(DxfBeginTable(f, DXF_TABLE_LAYER, 1));
    EXPECT_FALSE(DxfEndBlocks(f));
    EXPECT_TRUE(DxfEndEntities(f));
    DxfEntity* e = NewLine("0", 0, 0, 1, 1);
    EXPECT_FALSE(DxfWriteEntity(f, e));
    DxfFreeEntity(e);
    EXPECT_TRUE(DxfClose(f));
    EXPECT_EQ(DxfGroupsOf(DxfTestSlurp(path)).substr(0, 100).find("LINE"), std::string::npos);
    EXPECT_EQ(DxfOpen("/nonexistent-folder/x.dxf", DXF_WRITE | DXF_ASCII), nullptr);
}

TEST(DxfWriter, AttributesGiveLayerColourElevationAndExtrusion)
{
    const double up[3] = {0, 0, -1};
    DxfEntityAttrs attrs = DxfNewEntityAttrs("L", "DASHED", 3, 2.5, up);
    EXPECT_FALSE(attrs.linetypeByLayer);
    EXPECT_FALSE(attrs.colorByLayer);
    struct Case {
        int type;
        int code;      // a Z code of the type
        double z;      // its value after the attributes
    } cases[] = {{DXF_ARC, 30, 2.5}, {DXF_LINE, 30, 0}, {DXF_LINE, 31, 0}, {DXF_POINT, 30, 0},
                 {DXF_TEXT, 31, 2.5}, {DXF_DIMENSION, 30, 0}, {DXF_DIMENSION, 36, 2.5}, {DXF_DIMENSION, 33, 0}};
    for (const Case& c : cases) {
        DxfEntity* e = DxfNewEntity(c.type);
        DxfApplyAttrs(e, &attrs);
        EXPECT_EQ(DxfEntityReal(e, c.code), c.z) << DxfEntityTypeName(c.type) << " " << c.code;
        EXPECT_STREQ(DxfEntityString(e, 8), "L");
        EXPECT_STREQ(DxfEntityString(e, 6), "DASHED");
        EXPECT_EQ(DxfEntityInt(e, 62), 3);
        EXPECT_EQ(DxfEntityReal(e, 230), -1);
        EXPECT_EQ(e->colorByLayer, 0);
        DxfFreeEntity(e);
    }
    DxfEntity* p = DxfNewEntity(DXF_POLYLINE);
    GeoList* run = LstCreate();
    LstAppend(run, DxfNewEntity(DXF_VERTEX));
    DxfSetSubEntities(p, run);
    DxfEntityAttrs plain = DxfNewEntityAttrs("V", nullptr, -1, 0, nullptr);
    DxfApplyAttrs(p, &plain);
    const DxfEntity* v = (const DxfEntity*)LstFirstData(run);
    EXPECT_STREQ(DxfEntityString(v, 8), "V");
    EXPECT_EQ(v->colorByLayer, 1);
    EXPECT_EQ(v->linetypeByLayer, 1);
    EXPECT_EQ(DxfEntityReal(v, 230), 0);  // no extrusion given: none taken
    DxfFreeEntity(p);
}

TEST(DxfWriter, AnEntityBetweenBlocksGoesToEntities)
{
    std::string path = DxfTestOutput("between.dxf");
    DxfFile* f = DxfOpen(path.c_str(), DXF_WRITE | DXF_ASCII);
    const double base[3] = {0, 0, 0};
    EXPECT_TRUE(DxfBeginBlock(f, "B", "0", 0, base));
    EXPECT_TRUE(DxfEndBlock(f));
    DxfEntity* ins = DxfNewEntity(DXF_INSERT);
    DxfEntitySetString(ins, 2, 0, "B");
    EXPECT_TRUE(WriteAndFree(f, ins));
    EXPECT_FALSE(DxfBeginBlock(f, "C", "0", 0, base));
    EXPECT_TRUE(DxfClose(f));
    std::string groups = DxfGroupsOf(DxfTestSlurp(path));
    EXPECT_NE(groups.find("0|ENDBLK\n0|ENDSEC\n0|SECTION\n2|ENTITIES\n0|INSERT\n"), std::string::npos);
}

// ezdxf reads every golden file without structural or audit errors, and sees what we wrote.
TEST(DxfWriter, EzdxfReadsEveryGoldenFile)
{
    std::string script = R"(
import sys, ezdxf
def show(e):
    t = e.dxftype()
    if t == 'LINE': return 'LINE %s %r %r %r %r' % (e.dxf.layer, e.dxf.start[0], e.dxf.start[1], e.dxf.end[0], e.dxf.end[1])
    if t == 'CIRCLE': return 'CIRCLE %r %r %r' % (e.dxf.center[0], e.dxf.center[1], e.dxf.radius)
    if t == 'ARC': return 'ARC %r %r %r %r' % (e.dxf.center[0], e.dxf.radius, e.dxf.start_angle, e.dxf.end_angle)
    if t == 'POINT': return 'POINT %s %r %r' % (e.dxf.layer, e.dxf.location[0], e.dxf.location[1])
    if t == 'TEXT': return 'TEXT %r' % e.dxf.text
    if t == 'INSERT': return 'INSERT %s %r' % (e.dxf.name, e.dxf.insert[0])
    if t == 'POLYLINE': return 'POLYLINE %d %r' % (e.dxf.flags, [(v.dxf.location[0], v.dxf.bulge) for v in e.vertices])
    return t
for name in sys.argv[1:]:
    doc = ezdxf.readfile(name)
    auditor = doc.audit()
    print(name.split('/')[-1], 'errors', len(auditor.errors))
    for e in doc.modelspace():
        print(' ', show(e))
    for b in doc.blocks:
        if not b.name.startswith('*'):
            print(' block', b.name, [show(e) for e in b])
    print(' layers', sorted((l.dxf.name, l.dxf.color, l.is_off()) for l in doc.layers))
)";
    std::string out;
    std::string files;
    for (const char* n : {"empty.dxf", "tables.dxf", "polyline.dxf", "blocks.dxf"})
        files += " " + DxfGoldenPath(n);
    ASSERT_EQ(DxfRunPython(script, files, &out), 0) << out;
    EXPECT_EQ(out,
              "empty.dxf errors 0\n"
              " layers [('0', 7, False), ('Defpoints', 7, False)]\n"
              "tables.dxf errors 0\n"
              "  LINE WALLS 0.0 0.0 10.0 0.0\n"
              " layers [('0', 7, False), ('Defpoints', 7, False), ('HIDDEN', -31, True), ('WALLS', 1, False)]\n"
              "polyline.dxf errors 0\n"
              "  POLYLINE 2 [(0.0, 0.5), (4.0, 0)]\n"
              "  LINE P 0.0 0.0 4.0 0.0\n"
              " layers [('0', 7, False), ('Defpoints', 7, False)]\n"
              "blocks.dxf errors 0\n"
              "  INSERT GROUP7 5.0\n"
              "  TEXT 'first line^Jsecond line'\n"  // one TEXT, its line break in caret form
              "  POINT PTS 3.0 4.0\n"
              "  ARC 1.0 2.0 -10.0 370.0\n"
              " block GROUP7 ['INSERT LATER 0.0', 'LINE IN 1.0 1.0 2.0 2.0', 'CIRCLE 0.0 0.0 0.25']\n"
              " block LATER ['LINE 0 0.0 0.0 0.0 1.0']\n"
              " layers [('0', 7, False), ('Defpoints', 7, False)]\n");
}

}  // namespace
