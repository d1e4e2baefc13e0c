// Drawings that place geometry through coordinate systems: arrays along a turned insert's
// axes, inserts and entities with the extrusion (0, 0, -1) that mirrored geometry is written
// with, and nesting under them. Expected values follow the format's rules worked by hand.
#include <cstdio>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "dxf/adapter/dxf_adapter.h"
#include "dxf/dxf_entity.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_insert.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "platform/ui_services.h"
#include "tests/dxf/adapter/adapter_support.h"
#include "tests/dxf/dxf_support.h"

namespace {

std::string Listing(const std::string& path)
{
    CDatabase db;
    EXPECT_TRUE(DxfReadDrawing(&db, path.c_str())) << path;
    return AdapterListing(db);
}

TEST(DxfAdapterFrames, FilesFromOtherProgramsLandWhereTheirFramesPutThem)
{
    struct Case {
        const char* file;
        const char* listing;
    } cases[] = {
        // Rotation 90: the two columns, 10 apart, run up the insert's X axis, which is world Y.
        {"rotated_array.dxf",
         "0: GROUP\n"
         "  0: LINE (0.00000,0.00000) (0.00000,1.00000)\n"
         "  0: LINE (0.00000,10.00000) (0.00000,11.00000)\n"},
        // The block's arc (5,0) r 4 from 0 to 90 degrees, seen through X = (-1,0,0): centre (-5,0),
        // counter-clockwise from 90 to 180 degrees, through 135.
        {"insert_extrusion_arc.dxf",
         "0: GROUP\n"
         "  0: ARC (-5.00000,0.00000) 4.00000 (-5.00000,4.00000) (-9.00000,0.00000) mid (-7.82843,2.82843)\n"},
        // (0,0)-(6,0) with bulge 0.5 goes to (0,0)-(-6,0) with bulge -0.5: its arc still bulges
        // 1.5 below the chord; radius 3.75.
        {"insert_extrusion_bulge.dxf",
         "0: GROUP\n"
         "  0: POLYLINE closed 0\n"
         "    0: ARC (-3.00000,2.25000) 3.75000 (-6.00000,0.00000) (0.00000,0.00000) mid (-3.00000,-1.50000)\n"},
        // The inner insert at (2,0) turned by 20 degrees, then mirrored by the outer one's frame:
        // (1,0) becomes (-(2 + cos 20), sin 20).
        {"nested_under_extrusion.dxf",
         "0: GROUP\n"
         "  0: GROUP\n"
         "    0: LINE (-2.00000,0.00000) (-2.93969,0.34202)\n"},
        // The arc's own extrusion: centre (10,20) becomes (-10,20), 0..90 becomes 90..180.
        {"entity_extrusion_arc.dxf",
         "0: ARC (-10.00000,20.00000) 5.00000 (-10.00000,25.00000) (-15.00000,20.00000) mid (-13.53553,23.53553)\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Listing(DxfGoldenPath(std::string("foreign/") + c.file)), c.listing) << c.file;
}

// The expansion itself: the copies carry the values the file format gives them.
TEST(DxfAdapterFrames, ExpandedCopiesCarryMirroredAnglesAndBulges)
{
    struct Case {
        const char* file;
        int code;
        double value;
        int vertex;  // -1 for a field of the copy itself
    } cases[] = {
        {"insert_extrusion_arc.dxf", 50, 90, -1},
        {"insert_extrusion_arc.dxf", 51, 180, -1},
        {"insert_extrusion_arc.dxf", 10, -5, -1},
        {"insert_extrusion_bulge.dxf", 42, -0.5, 0},
        {"insert_extrusion_bulge.dxf", 10, -6, 1},
    };
    for (const Case& c : cases) {
        DxfFile* f = DxfOpen(DxfGoldenPath(std::string("foreign/") + c.file).c_str(), DXF_READ);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(DxfSeekEntities(f));
        DxfEntity* insert = DxfReadEntity(f);
        ASSERT_NE(insert, nullptr);
        GeoList* copies = DxfExpandInsert(f, insert);
        ASSERT_NE(copies, nullptr) << c.file;
        const DxfEntity* copy = (const DxfEntity*)LstFirstData(copies);
        if (c.vertex >= 0) {
            GeoListNode* n = LstHead(DxfSubEntities(copy));
            for (int i = 0; i < c.vertex; i++)
                n = LstTail(n);
            copy = (const DxfEntity*)LstData(n);
        }
        EXPECT_NEAR(DxfEntityReal(copy, c.code), c.value, 1e-12) << c.file << " " << c.code;
        LstDestroyWith(copies, DxfFreeEntityItem);
        DxfFreeEntity(insert);
        DxfClose(f);
    }
}

std::string Entities(const std::string& body)
{
    return "  0\nSECTION\n  2\nENTITIES\n" + body + "  0\nENDSEC\n  0\nEOF\n";
}

const char* kFlipped = "210\n0.0\n220\n0.0\n230\n-1.0\n";

// Each kind with the extrusion (0,0,-1) as mirrored geometry comes: kinds that lie in their
// own coordinate system land mirrored in X; those that carry world points stay.
TEST(DxfAdapterFrames, EntitiesOfEveryKindKeepTheirOwnExtrusion)
{
    struct Case {
        const char* what;
        std::string body;
        const char* listing;
    } cases[] = {
        {"a circle", std::string("  0\nCIRCLE\n  8\nA\n 10\n3.0\n 20\n4.0\n 40\n2.0\n") + kFlipped,
         "A: CIRCLE (-3.00000,4.00000) 2.00000\n"},
        {"a 2-D polyline, its bulge turned",
         std::string("  0\nPOLYLINE\n  8\nA\n 66\n1\n 70\n0\n") + kFlipped +
             "  0\nVERTEX\n  8\nA\n 10\n0.0\n 20\n0.0\n 42\n1.0\n  0\nVERTEX\n  8\nA\n 10\n2.0\n 20\n0.0\n  0\nSEQEND\n",
         "A: POLYLINE closed 0\n  A: ARC (-1.00000,0.00000) 1.00000 (-2.00000,0.00000) (0.00000,0.00000) mid "
         "(-1.00000,-1.00000)\n"},
        {"a solid",
         std::string("  0\nSOLID\n  8\nA\n 10\n1.0\n 20\n0.0\n 11\n2.0\n 21\n0.0\n 12\n1.0\n 22\n1.0\n 13\n1.0\n 23\n1.0\n") +
             kFlipped,
         "A: POLYLINE closed 1\n  A: LINE (-1.00000,0.00000) (-2.00000,0.00000)\n"
         "  A: LINE (-2.00000,0.00000) (-1.00000,1.00000)\n  A: LINE (-1.00000,1.00000) (-1.00000,0.00000)\n"},
        {"a trace",
         std::string("  0\nTRACE\n  8\nA\n 10\n1.0\n 20\n0.0\n 11\n2.0\n 21\n0.0\n 12\n1.0\n 22\n1.0\n 13\n2.0\n 23\n1.0\n") +
             kFlipped,
         "A: POLYLINE closed 1\n  A: LINE (-1.00000,0.00000) (-2.00000,0.00000)\n"
         "  A: LINE (-2.00000,0.00000) (-2.00000,1.00000)\n  A: LINE (-2.00000,1.00000) (-1.00000,1.00000)\n"
         "  A: LINE (-1.00000,1.00000) (-1.00000,0.00000)\n"},
        // Seen from +Z the text runs backwards: mirrored, its up vector still +Y.
        {"a text", std::string("  0\nTEXT\n  8\nA\n 10\n5.0\n 20\n1.0\n 40\n2.0\n  1\nabc\n") + kFlipped,
         "A: TEXT (-5.00000,1.00000) h 2.00000 a 0.00000 m 1 [abc] font [STANDARD\t[0]]\n"},
        {"an insert",
         std::string("  0\nINSERT\n  8\nA\n  2\nB\n 10\n1.0\n 20\n0.0\n") + kFlipped,
         "A: GROUP\n  A: LINE (-1.00000,0.00000) (-3.00000,1.00000)\n"},
        // World points: a line, a point and a 3-D face do not move.
        {"a line", std::string("  0\nLINE\n  8\nA\n 10\n1.0\n 20\n2.0\n 11\n3.0\n 21\n4.0\n") + kFlipped,
         "A: LINE (1.00000,2.00000) (3.00000,4.00000)\n"},
        {"a point", std::string("  0\nPOINT\n  8\nA\n 10\n1.0\n 20\n2.0\n") + kFlipped, "A: POINT (1.00000,2.00000)\n"},
        {"a 3-D face",
         std::string("  0\n3DFACE\n  8\nA\n 10\n0.0\n 20\n0.0\n 11\n1.0\n 21\n0.0\n 12\n1.0\n 22\n1.0\n 13\n1.0\n 23\n1.0\n") +
             kFlipped,
         "A: POLYLINE closed 1\n  A: LINE (0.00000,0.00000) (1.00000,0.00000)\n"
         "  A: LINE (1.00000,0.00000) (1.00000,1.00000)\n  A: LINE (1.00000,1.00000) (0.00000,0.00000)\n"},
    };
    const std::string blocks = "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nB\n 70\n0\n 10\n0.0\n 20\n0.0\n"
                               "  0\nLINE\n  8\nA\n 10\n0.0\n 20\n0.0\n 11\n2.0\n 21\n1.0\n  0\nENDBLK\n  0\nENDSEC\n";
    for (const Case& c : cases) {
        std::string path = DxfTestWrite("flipped.dxf", blocks + Entities(c.body));
        EXPECT_EQ(Listing(path), c.listing) << c.what;
    }
}

// Every INSERT of the file expanded the way the library fuzzer does, nested ones too; the
// number of copies made.
double ExpandAll(DxfFile* f, const DxfEntity* e)
{
    double made = 0;
    if (e->type != DXF_INSERT)
        return made;
    GeoList* copies = DxfExpandInsert(f, e);
    for (GeoListNode* n = LstHead(copies); n; n = LstTail(n))
        made += 1 + ExpandAll(f, (const DxfEntity*)LstData(n));
    LstDestroyWith(copies, DxfFreeEntityItem);
    return made;
}

// Files the fuzzers found: one whose groups hold some 240,000 copies is refused at the copy
// budget with the reason; one whose inserts would expand to millions of copies stops there.
TEST(DxfAdapterFrames, HeavyFilesStayWithinTheCopyBudget)
{
    CScriptedUi ui;
    CDatabase db;
    std::string path = DxfGoldenPath("foreign/group_heavy_drawing.dxf");
    EXPECT_FALSE(DxfReadDrawing(&db, path.c_str()));
    EXPECT_LE(db.GetItemCount(), DXF_MAX_COPIES + 1000);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(ui.MessageTexts()[0], path + " expands to too many entities and was not read.");

    DxfFile* f = DxfOpen(DxfGoldenPath("foreign/insert_expansion_bomb.dxf").c_str(), DXF_READ);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(DxfSeekEntities(f));
    double made = 0;
    while (DxfEntity* e = DxfReadEntity(f)) {
        made += ExpandAll(f, e);
        DxfFreeEntity(e);
    }
    EXPECT_GT(made, 0);
    EXPECT_LE(made, DXF_MAX_COPIES);
    DxfClose(f);
}

// A drawing whose arrays pass the budget, one alone or several together, is refused, and the
// message says why.
TEST(DxfAdapterFrames, DrawingThatExpandsTooFarIsRefusedWithTheReason)
{
    std::string blocks = "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nHOLE\n 70\n0\n 10\n0.0\n 20\n0.0\n"
                         "  0\nCIRCLE\n 40\n0.25\n  0\nENDBLK\n  0\nENDSEC\n";
    const char* kArray = "  0\nINSERT\n  2\nHOLE\n 70\n1000\n 71\n%d\n 44\n1.0\n 45\n1.0\n";
    char big[128], part[128];
    snprintf(big, sizeof big, kArray, (int)(DXF_MAX_COPIES / 1000) + 1);
    snprintf(part, sizeof part, kArray, (int)(DXF_MAX_COPIES / 1000) / 2 + 1);
    for (const std::string& inserts : {std::string(big), std::string(part) + part}) {
        std::string path = DxfTestWrite("too far.dxf", blocks + Entities(inserts));
        CScriptedUi ui;
        CDatabase db;
        EXPECT_FALSE(DxfReadDrawing(&db, path.c_str()));
        ASSERT_EQ(ui.MessageTexts().size(), 1u);
        EXPECT_EQ(ui.MessageTexts()[0], path + " expands to too many entities and was not read.");
    }
}

}  // namespace
