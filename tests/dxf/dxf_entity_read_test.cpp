// Reading entities with their sub-entity runs, table entries, and what bad input does.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dxf/dxf_entity.h"
#include "dxf/dxf_file.h"
#include "kernel/geo_list.h"
#include "kernel/geo_mem.h"
#include "tests/dxf/dxf_support.h"

namespace {

std::string Entities(const std::string& body)
{
    return "  0\nSECTION\n  2\nENTITIES\n" + body + "  0\nENDSEC\n  0\nEOF\n";
}

const char* kVertex = "  0\nVERTEX\n  8\nV\n 10\n1.0\n 20\n2.0\n";

// Every entity of a file's ENTITIES section, read to the end of the section.
class SectionRead {
public:
    explicit SectionRead(const std::string& file)
    {
        DxfFile* f = DxfTestOpen("read.dxf", file);
        found = DxfSeekEntities(f) != 0;
        while (DxfEntity* e = found ? DxfReadEntity(f) : nullptr)
            entities.push_back(e);
        failed = DxfFailed(f) != 0;
        DxfClose(f);
    }
    ~SectionRead()
    {
        for (DxfEntity* e : entities)
            DxfFreeEntity(e);
    }
    SectionRead(const SectionRead&) = delete;
    SectionRead& operator=(const SectionRead&) = delete;

    std::vector<int> Types() const
    {
        std::vector<int> types;
        for (const DxfEntity* e : entities)
            types.push_back(e->type);
        return types;
    }

    bool found = false;   // the section was there
    bool failed = false;  // the reading ended on an error, not at the section's end
    std::vector<DxfEntity*> entities;
};

const DxfEntity* SubEntity(const DxfEntity* e, int index)
{
    GeoListNode* n = LstHead(DxfSubEntities(e));
    for (int i = 0; n && i < index; ++i)
        n = LstTail(n);
    return n ? static_cast<const DxfEntity*>(LstData(n)) : nullptr;
}

// Entities with their sub-entity runs: what each reads as, and what comes after it.
TEST(DxfEntityRead, EntitiesTakeTheirRunsAndLeaveTheNextEntityWhole)
{
    const struct {
        const char* what;
        std::string body;
        std::vector<int> types;
        std::function<void(const std::vector<DxfEntity*>&)> check;
    } cases[] = {
        {"a POLYLINE takes its vertices and their SEQEND",
         std::string("  0\nPOLYLINE\n  8\nP\n 66\n1\n 70\n1\n") + kVertex + kVertex + kVertex +
             "  0\nSEQEND\n  8\nV\n  0\nCIRCLE\n 40\n2.0\n",
         {DXF_POLYLINE, DXF_CIRCLE},
         [](const std::vector<DxfEntity*>& e) {
             ASSERT_NE(DxfSubEntities(e[0]), nullptr);
             EXPECT_EQ(DxfSubEntities(e[0])->count, 3);
             EXPECT_EQ(DxfEntityReal(SubEntity(e[0], 0), 20), 2.0);
         }},
        {"an INSERT takes attributes only when they follow",
         "  0\nINSERT\n  2\nB\n 66\n1\n  0\nATTRIB\n  1\nONE\n  7\n\n  0\nATTRIB\n  1\nTWO\n  0\nSEQEND\n"
         "  0\nINSERT\n  2\nB\n  0\nLINE\n 11\n5.0\n",
         {DXF_INSERT, DXF_INSERT, DXF_LINE},
         [](const std::vector<DxfEntity*>& e) {
             ASSERT_NE(DxfSubEntities(e[0]), nullptr);
             EXPECT_EQ(DxfSubEntities(e[0])->count, 2);
             EXPECT_STREQ(DxfEntityString(SubEntity(e[0], 0), 1), "ONE");
             EXPECT_STREQ(DxfEntityString(SubEntity(e[0], 0), 7), "STANDARD");  // an empty style
             EXPECT_EQ(DxfSubEntities(e[1]), nullptr);
             EXPECT_EQ(DxfEntityReal(e[2], 11), 5.0);
         }},
        {"later releases' entities and stray SEQENDs are passed over",
         "  0\nELLIPSE\n 10\n1.0\n 20\n1.0\n 11\n2.0\n 21\n0.0\n 40\n0.5\n"
         "  0\nSEQEND\n  8\n0\n"
         "  0\nMTEXT\n  1\nhello\n  0\nPOINT\n 10\n3.0\n1001\nAPP\n1000\nx\n 10\n99.0\n",
         {DXF_POINT},
         [](const std::vector<DxfEntity*>& e) {
             EXPECT_EQ(DxfEntityReal(e[0], 10), 3.0);  // extended data does not reach the record
         }},
        // A light polyline reads as the POLYLINE it stands for; its widths are not kept, its
        // bulges go with the vertex they follow.
        {"a light polyline is read as a polyline",
         "  0\nLWPOLYLINE\n  5\n2A\n100\nAcDbEntity\n  8\nWALLS\n 62\n3\n100\nAcDbPolyline\n 90\n3\n 70\n129\n"
         " 43\n0.5\n 38\n2.5\n 10\n1.0\n 20\n1.5\n 42\n0.25\n 10\n2.0\n 20\n2.5\n 40\n0.1\n 41\n0.2\n"
         " 10\n3.0\n 20\n0.5\n 42\n-1.0\n210\n0.0\n220\n0.0\n230\n-1.0\n  0\nPOINT\n 10\n7.0\n",
         {DXF_POLYLINE, DXF_POINT},
         [](const std::vector<DxfEntity*>& e) {
             const DxfEntity* p = e[0];
             EXPECT_STREQ(DxfEntityString(p, 8), "WALLS");
             EXPECT_EQ(p->colorByLayer, 0);
             EXPECT_EQ(DxfEntityInt(p, 62), 3);
             EXPECT_EQ(DxfEntityInt(p, 70), 1);  // closed; the linetype-generation bit is not a polyline flag
             EXPECT_EQ(DxfEntityReal(p, 230), -1.0);
             ASSERT_NE(DxfSubEntities(p), nullptr);
             ASSERT_EQ(DxfSubEntities(p)->count, 3);
             const double expect[3][4] = {{1.0, 1.5, 2.5, 0.25}, {2.0, 2.5, 2.5, 0}, {3.0, 0.5, 2.5, -1.0}};
             for (int i = 0; i < 3; i++) {
                 const DxfEntity* v = SubEntity(p, i);
                 EXPECT_EQ(v->type, DXF_VERTEX);
                 for (int k = 0; k < 3; k++)
                     EXPECT_EQ(DxfEntityReal(v, 10 + 10 * k), expect[i][k]) << i << " " << k;
                 EXPECT_EQ(DxfEntityReal(v, 42), expect[i][3]) << i;
             }
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SectionRead read(Entities(c.body));
        ASSERT_TRUE(read.found);
        EXPECT_FALSE(read.failed);
        ASSERT_EQ(read.Types(), c.types);
        c.check(read.entities);
    }
}

// Each of these must end the reading as an error, never as a clean end of the section.
TEST(DxfEntityRead, BrokenListsAreErrorsNotEnds)
{
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"no ENDSEC before EOF", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  0\nEOF\n"},
        {"cut off after an entity", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n1.0\n"},
        {"cut off inside a value", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n"},
        {"a POLYLINE whose run holds a LINE", Entities(std::string("  0\nPOLYLINE\n") + kVertex + "  0\nLINE\n  0\nSEQEND\n")},
        {"a POLYLINE without SEQEND", Entities(std::string("  0\nPOLYLINE\n") + kVertex)},
        {"a POLYLINE inside a POLYLINE", Entities("  0\nPOLYLINE\n  0\nPOLYLINE\n  0\nSEQEND\n  0\nSEQEND\n")},
        {"an orphan ENDBLK in ENTITIES", Entities("  0\nLINE\n  0\nENDBLK\n  0\nCIRCLE\n")},
        {"a new SECTION inside ENTITIES", Entities("  0\nLINE\n  0\nSECTION\n  2\nBLOCKS\n")},
        {"a garbage code line", Entities("  0\nLINE\nxx\n1.0\n")},
        {"a non-finite coordinate", Entities("  0\nLINE\n 10\n-inf\n")},
    };
    for (const Case& c : cases) {
        const SectionRead read(c.file);
        ASSERT_TRUE(read.found) << c.what;
        EXPECT_TRUE(read.failed) << c.what;
    }
}

TEST(DxfEntityRead, RecordsAreRecycledAndNoneLeak)
{
    long before = MemTestLiveBlocks();
    DxfEntity* a = DxfNewEntity(DXF_LINE);
    DxfEntity* b = DxfNewEntity(DXF_LINE);
    DxfFreeEntity(a);
    DxfEntity* c = DxfNewEntity(DXF_LINE);
    EXPECT_EQ(c, a);  // the pooled record comes back
    DxfFreeEntity(b);
    DxfFreeEntity(c);
    EXPECT_EQ(MemTestLiveBlocks(), before);  // with no record alive the pool is emptied
    EXPECT_EQ(DxfNewEntity(12345), nullptr);
}

TEST(DxfEntityRead, LayerTableEntries)
{
    std::string text =
        "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLTYPE\n 70\n1\n  0\nLTYPE\n  2\nDASH\n  0\nENDTAB\n"
        "  0\nTABLE\n  2\nLAYER\n 70\n2\n  0\nLAYER\n  2\nWALLS\n 70\n0\n 62\n-3\n  6\nCONTINUOUS\n"
        "  0\nLAYER\n  2\nDOORS\n 62\n5\n  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n";
    DxfFile* f = DxfTestOpen("layers.dxf", text);
    ASSERT_TRUE(DxfSeek(f, "LAYER", 2));
    DxfTableEntry* a = DxfReadTableEntry(f);
    DxfTableEntry* b = DxfReadTableEntry(f);
    ASSERT_TRUE(a && b);
    DxfDescriptor d = DxfTableDescriptor(DXF_TABLE_LAYER);
    EXPECT_STREQ(DxfGetString(DxfTableEntryBody(a), d, 2, 0), "WALLS");
    EXPECT_EQ(DxfGetInt(DxfTableEntryBody(a), d, 62, 0, 0), -3);
    EXPECT_STREQ(DxfGetString(DxfTableEntryBody(b), d, 2, 0), "DOORS");
    EXPECT_EQ(DxfReadTableEntry(f), nullptr);
    EXPECT_FALSE(DxfFailed(f));
    DxfFreeTableEntry(a);
    DxfFreeTableEntry(b);
    DxfClose(f);
}

}  // namespace
