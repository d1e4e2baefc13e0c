// Expanding INSERTs: placement of the copies, the file position, and crafted block graphs.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "dxf/dxf_entity.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_insert.h"
#include "kernel/geo_list.h"
#include "tests/dxf/dxf_support.h"

namespace {

std::string Block(const std::string& name, const std::string& body, const char* base = "")
{
    return "  0\nBLOCK\n  8\n0\n  2\n" + name + "\n 70\n0\n" + base + body + "  0\nENDBLK\n";
}

std::string Drawing(const std::string& blocks, const std::string& entities)
{
    return "  0\nSECTION\n  2\nBLOCKS\n" + blocks + "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" + entities +
           "  0\nENDSEC\n  0\nEOF\n";
}

struct Expansion {
    DxfFile* file = nullptr;
    DxfEntity* insert = nullptr;
    GeoList* copies = nullptr;
    ~Expansion()
    {
        LstDestroyWith(copies, DxfFreeEntityItem);
        DxfFreeEntity(insert);
        DxfClose(file);
    }
    const DxfEntity* At(int i) const
    {
        GeoListNode* n = LstHead(copies);
        while (i-- > 0)
            n = LstTail(n);
        return (const DxfEntity*)LstData(n);
    }
};

void Expand(Expansion& x, const std::string& blocks, const std::string& insert)
{
    x.file = DxfTestOpen("insert.dxf", Drawing(blocks, insert + "  0\nPOINT\n 10\n42.0\n"));
    ASSERT_TRUE(DxfSeekEntities(x.file));
    x.insert = DxfReadEntity(x.file);
    ASSERT_NE(x.insert, nullptr);
    ASSERT_EQ(x.insert->type, DXF_INSERT);
    x.copies = DxfExpandInsert(x.file, x.insert);
}

const char* kLine = "  0\nLINE\n  8\nL\n 10\n1.0\n 20\n0.0\n 11\n2.0\n 21\n0.0\n";

TEST(DxfInsert, ArraysCopyEachEntityPerCellAndThePositionStays)
{
    Expansion x;
    Expand(x, Block("B", kLine), "  0\nINSERT\n  2\nB\n 10\n100.0\n 20\n200.0\n 70\n3\n 71\n2\n 44\n10.0\n 45\n20.0\n");
    ASSERT_NE(x.copies, nullptr);
    ASSERT_EQ(x.copies->count, 6);
    int k = 0;
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 2; j++, k++) {
            EXPECT_DOUBLE_EQ(DxfEntityReal(x.At(k), 10), 101 + 10 * i);
            EXPECT_DOUBLE_EQ(DxfEntityReal(x.At(k), 20), 200 + 20 * j);
            EXPECT_STREQ(DxfEntityString(x.At(k), 8), "L");
        }
    }
    DxfEntity* next = DxfReadEntity(x.file);  // reading goes on after the INSERT
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(DxfEntityReal(next, 10), 42.0);
    DxfFreeEntity(next);
}

TEST(DxfInsert, ScaleRotationAndBasePoint)
{
    Expansion x;
    Expand(x, Block("B", "  0\nCIRCLE\n 10\n6.0\n 20\n5.0\n 40\n2.0\n", " 10\n5.0\n 20\n5.0\n 30\n0.0\n"),
           "  0\nINSERT\n  2\nB\n 41\n-3.0\n 42\n-3.0\n 50\n90.0\n");
    ASSERT_NE(x.copies, nullptr);
    const DxfEntity* c = x.At(0);
    EXPECT_DOUBLE_EQ(DxfEntityReal(c, 40), 6.0);  // |X scale| times the radius
    // (1, 0) from the base, scaled by -3 and turned by 90 degrees.
    EXPECT_NEAR(DxfEntityReal(c, 10), 0.0, 1e-12);
    EXPECT_NEAR(DxfEntityReal(c, 20), -3.0, 1e-12);
}

TEST(DxfInsert, AnglesFollowRotationAndMirroring)
{
    const char* arc = "  0\nARC\n 40\n1.0\n 50\n0.0\n 51\n90.0\n";
    struct Case {
        const char* insert;
        double start, end;
    } cases[] = {
        {" 50\n30.0\n", 30, 120},
        {" 41\n-1.0\n 42\n-1.0\n", 180, 270},  // a half turn
        {" 41\n-1.0\n", 90, 180},              // mirrored in the Y axis: the arc keeps its place
        {" 42\n-1.0\n", 270, 360 - 360},       // mirrored in the X axis
        {" 50\n300.0\n", 300, 30},
    };
    for (const Case& c : cases) {
        Expansion x;
        Expand(x, Block("A", arc), std::string("  0\nINSERT\n  2\nA\n") + c.insert);
        ASSERT_NE(x.copies, nullptr);
        EXPECT_DOUBLE_EQ(DxfEntityReal(x.At(0), 50), c.start) << c.insert;
        EXPECT_DOUBLE_EQ(DxfEntityReal(x.At(0), 51), c.end) << c.insert;
    }
}

TEST(DxfInsert, ExtrusionMapsThroughTheArbitraryAxes)
{
    double n[3] = {0, 0, -1}, ax[3], ay[3];
    DxfArbitraryAxis(n, ax, ay);
    EXPECT_EQ(ax[0], -1);
    EXPECT_EQ(ax[1], 0);
    EXPECT_EQ(ay[1], 1);
    Expansion x;
    Expand(x, Block("B", "  0\nPOINT\n 10\n1.0\n 20\n0.0\n 30\n0.0\n"), "  0\nINSERT\n  2\nB\n230\n-1.0\n");
    ASSERT_NE(x.copies, nullptr);
    EXPECT_DOUBLE_EQ(DxfEntityReal(x.At(0), 10), -1.0);
    EXPECT_DOUBLE_EQ(DxfEntityReal(x.At(0), 20), 0.0);
}

TEST(DxfInsert, PolylineVerticesAndNestedInsertsAreCarried)
{
    std::string inner = Block("IN", kLine);
    std::string outer = Block("OUT",
                              "  0\nPOLYLINE\n 66\n1\n  0\nVERTEX\n 10\n1.0\n 42\n0.5\n  0\nVERTEX\n 10\n2.0\n"
                              "  0\nSEQEND\n  0\nINSERT\n  2\nIN\n 10\n5.0\n 50\n10.0\n");
    Expansion x;
    Expand(x, inner + outer, "  0\nINSERT\n  2\nOUT\n 10\n100.0\n 41\n-1.0\n");
    ASSERT_NE(x.copies, nullptr);
    ASSERT_EQ(x.copies->count, 2);
    const DxfEntity* p = x.At(0);
    ASSERT_EQ(DxfSubEntities(p)->count, 2);
    const DxfEntity* v = (const DxfEntity*)LstFirstData(DxfSubEntities(p));
    EXPECT_DOUBLE_EQ(DxfEntityReal(v, 10), 99.0);
    EXPECT_DOUBLE_EQ(DxfEntityReal(v, 42), -0.5);  // a mirrored bulge turns the other way
    const DxfEntity* nested = x.At(1);
    EXPECT_EQ(nested->type, DXF_INSERT);
    EXPECT_DOUBLE_EQ(DxfEntityReal(nested, 10), 95.0);
    EXPECT_DOUBLE_EQ(DxfEntityReal(nested, 41), -1.0);
    EXPECT_DOUBLE_EQ(DxfEntityReal(nested, 50), 350.0);
    GeoList* deeper = DxfExpandInsert(x.file, nested);
    ASSERT_NE(deeper, nullptr);
    // The line (1,0)-(2,0) of IN at 5 turned by 10 degrees, then mirrored about X = 100.
    const DxfEntity* l = (const DxfEntity*)LstFirstData(deeper);
    EXPECT_NEAR(DxfEntityReal(l, 10), 95 - std::cos(10 * M_PI / 180), 1e-12);
    EXPECT_NEAR(DxfEntityReal(l, 20), std::sin(10 * M_PI / 180), 1e-12);
    LstDestroyWith(deeper, DxfFreeEntityItem);
}

TEST(DxfInsert, CraftedBlockGraphsAreRefused)
{
    std::string chain;
    for (int i = 0; i < 40; i++)
        chain += Block("C" + std::to_string(i), kLine + std::string("  0\nINSERT\n  2\nC") + std::to_string(i + 1) + "\n");
    chain += Block("C40", kLine);
    std::string bomb;
    for (int i = 0; i < 10; i++)
        bomb += Block("X" + std::to_string(i), "  0\nINSERT\n  2\nX" + std::to_string(i + 1) + "\n 70\n10\n 71\n10\n");
    bomb += Block("X10", kLine);
    struct Case {
        const char* what;
        std::string blocks;
        std::string insert;
    } cases[] = {
        {"a block that inserts itself", Block("S", kLine + std::string("  0\nINSERT\n  2\nS\n")), "  0\nINSERT\n  2\nS\n"},
        {"two blocks inserting each other",
         Block("A", "  0\nINSERT\n  2\nB\n") + Block("B", "  0\nINSERT\n  2\nA\n"), "  0\nINSERT\n  2\nA\n"},
        {"blocks nested too deep", chain, "  0\nINSERT\n  2\nC0\n"},
        {"nested arrays past the copy limit", bomb, "  0\nINSERT\n  2\nX0\n"},
        {"a huge array", Block("B", kLine), "  0\nINSERT\n  2\nB\n 70\n32767\n 71\n32767\n"},
        {"a missing block", Block("B", kLine), "  0\nINSERT\n  2\nNONE\n"},
        {"a block without its ENDBLK", "  0\nBLOCK\n  2\nB\n" + std::string(kLine), "  0\nINSERT\n  2\nB\n"},
    };
    for (const Case& c : cases) {
        Expansion x;
        Expand(x, c.blocks, c.insert);
        EXPECT_EQ(x.copies, nullptr) << c.what;
    }
    Expansion ok;
    Expand(ok, chain, "  0\nINSERT\n  2\nC20\n");  // 20 levels are fine
    ASSERT_NE(ok.copies, nullptr);
    EXPECT_EQ(DxfBlockCopies(ok.file, "C20"), 41);  // each level: a LINE, an INSERT and what it yields
}

}  // namespace
