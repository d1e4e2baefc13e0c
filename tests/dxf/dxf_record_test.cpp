// The descriptor engine: defaults, what a record writes, how groups are read into it.
#include <string>

#include <gtest/gtest.h>

#include "dxf/dxf_entity.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_record.h"
#include "dxf/dxf_writer.h"
#include "kernel/geo_list.h"
#include "tests/dxf/dxf_support.h"

namespace {

// The groups an entity record writes after its name, as "code|value" lines.
std::string GroupsWritten(const DxfEntity* e)
{
    std::string path = DxfTestOutput("record.dxf");
    DxfFile* f = DxfOpen(path.c_str(), DXF_WRITE | DXF_ASCII);
    const double origin[3] = {0, 0, 0};
    EXPECT_TRUE(DxfBeginBlock(f, "B", "0", 0, origin));  // for the INSERT
    EXPECT_TRUE(DxfEndBlock(f));
    EXPECT_TRUE(DxfBeginEntities(f));
    EXPECT_TRUE(DxfWriteEntity(f, e));
    EXPECT_TRUE(DxfClose(f));
    std::string groups = DxfGroupsOf(DxfTestSlurp(path));
    size_t start = groups.find("\n2|ENTITIES\n") + 12;
    size_t name = groups.find('\n', start) + 1;
    size_t end = groups.find("\n0|", name) + 1;
    return groups.substr(name, end - name);
}

std::string Codes(const std::string& groups)
{
    std::string codes;
    size_t at = 0;
    for (size_t bar; (bar = groups.find('|', at)) != std::string::npos; at = groups.find('\n', bar) + 1)
        codes += (codes.empty() ? "" : " ") + groups.substr(at, bar - at);
    return codes;
}

TEST(DxfRecord, DefaultsFollowTheModes)
{
    DxfEntity* v = DxfNewEntity(DXF_VERTEX);
    EXPECT_EQ(DxfEntityReal(v, 40), -1);  // widths start at -1
    EXPECT_EQ(DxfEntityReal(v, 41), -1);
    EXPECT_EQ(DxfEntityInt(v, 62), 15);   // no colour of its own
    EXPECT_EQ(DxfEntityReal(v, 42), 0);
    DxfEntity* t = DxfNewEntity(DXF_TEXT);
    EXPECT_EQ(DxfEntityReal(t, 41), 1);   // width factor starts at 1
    DxfEntity* p = DxfNewEntity(DXF_POLYLINE);
    EXPECT_EQ(DxfEntityInt(p, 66), 1);    // a new POLYLINE says vertices follow
    EXPECT_EQ(DxfSubEntities(p), nullptr);
    DxfFreeEntity(v);
    DxfFreeEntity(t);
    DxfFreeEntity(p);
}

TEST(DxfRecord, WrittenGroupsLeaveDefaultsOut)
{
    struct Case {
        const char* what;
        int type;
        void (*fill)(DxfEntity*);
        const char* codes;
    } cases[] = {
        {"plain LINE", DXF_LINE, [](DxfEntity* e) { DxfEntitySetString(e, 8, 0, "L"); }, "8 10 20 30 11 21 31"},
        {"LINE with an extrusion", DXF_LINE,
         [](DxfEntity* e) { DxfEntitySetReal(e, 230, 0, 1); }, "8 210 220 230 10 20 30 11 21 31"},
        {"default INSERT", DXF_INSERT, [](DxfEntity* e) { DxfEntitySetString(e, 2, 0, "B"); }, "8 2 10 20 30"},
        {"VERTEX without widths", DXF_VERTEX, [](DxfEntity*) {}, "8 10 20 30"},
        {"VERTEX with a bulge", DXF_VERTEX, [](DxfEntity* e) { DxfEntitySetReal(e, 42, 0, 0.5); }, "8 10 20 30 42"},
        {"TEXT", DXF_TEXT, [](DxfEntity*) {}, "8 10 20 30 40 1 7"},
        {"coloured ARC", DXF_ARC,
         [](DxfEntity* e) {
             DxfEntitySetInt(e, 62, 0, 3);
             e->colorByLayer = 0;
         },
         "8 62 10 20 30 40 50 51"},
    };
    for (const Case& c : cases) {
        DxfEntity* e = DxfNewEntity(c.type);
        c.fill(e);
        EXPECT_EQ(Codes(GroupsWritten(e)), c.codes) << c.what;
        DxfFreeEntity(e);
    }
}

TEST(DxfRecord, EmptyStringsTakeTheirModesDefault)
{
    DxfEntity* t = DxfNewEntity(DXF_TEXT);
    std::string groups = GroupsWritten(t);
    EXPECT_NE(groups.find("8|0\n"), std::string::npos);
    EXPECT_NE(groups.find("7|STANDARD\n"), std::string::npos);
    EXPECT_NE(groups.find("1|\n"), std::string::npos);  // plain mode: written even when empty
    DxfFreeEntity(t);
}

DxfEntity* ReadOne(const std::string& body, int* end)
{
    DxfFile* f = DxfTestOpen("one.dxf", body);
    DxfEntity* e = DxfNewEntity(DXF_LINE);
    int lt = 0, col = 0;
    *end = DxfReadRecord(f, DxfEntityBody(e), DxfEntityDescriptor(DXF_LINE), &lt, &col);
    e->linetypeByLayer = !lt;
    e->colorByLayer = !col;
    DxfClose(f);
    return e;
}

TEST(DxfRecord, ReadingKeepsTheLastRepeatAndSkipsUnknownCodes)
{
    int end = 0;
    DxfEntity* e = ReadOne("  8\nA\n 10\n1.0\n 10\n2.0\n100\nAcDbLine\n 90\n7\n 62\n3\n 11\n4.0\n  0\nLINE\n", &end);
    EXPECT_EQ(end, 0);
    EXPECT_EQ(DxfEntityReal(e, 10), 2.0);
    EXPECT_EQ(DxfEntityReal(e, 11), 4.0);
    EXPECT_EQ(DxfEntityInt(e, 62), 3);
    EXPECT_EQ(e->colorByLayer, 0);
    EXPECT_EQ(e->linetypeByLayer, 1);
    DxfFreeEntity(e);
}

TEST(DxfRecord, ReadingStopsBeforeGroupZeroAndAtExtendedData)
{
    DxfFile* f = DxfTestOpen("stop.dxf", " 10\n1.0\n  0\nARC\n");
    double rec[2];
    const int d[] = {10, 20, -1002};
    DxfInitRecord(rec, d);
    EXPECT_EQ(DxfReadRecord(f, rec, d, nullptr, nullptr), 0);
    EXPECT_EQ(DxfReadGroupCode(f), 0);  // left to be read
    DxfClose(f);

    int end = 0;
    DxfEntity* e = ReadOne(" 10\n1.0\n1001\nAPP\n1040\n5.0\n", &end);
    EXPECT_EQ(end, 1001);
    DxfFreeEntity(e);
    e = ReadOne(" 10\n1.0\n", &end);  // cut off inside a record
    EXPECT_EQ(end, DXF_END_OF_FILE);
    DxfFreeEntity(e);
}

TEST(DxfRecord, RepeatedCodesFillTheirFieldsInTurn)
{
    DxfFile* f = DxfTestOpen("viewport.dxf",
                             "  8\nV\n 10\n1.0\n1001\nACAD\n1000\nMVIEW\n1010\n7.0\n1010\n8.0\n1070\n16\n1070\n1\n"
                             "1003\nFROZEN1\n1003\nFROZEN2\n1001\nOTHER\n  0\nEOF\n");
    DxfEntity* v = DxfNewEntity(DXF_VIEWPORT);
    EXPECT_EQ(DxfReadRecord(f, DxfEntityBody(v), DxfEntityDescriptor(DXF_VIEWPORT), nullptr, nullptr), 1001);
    EXPECT_EQ(DxfEntityReal(v, 10), 1.0);
    EXPECT_EQ(DxfEntityReal(v, 1010, 0), 7.0);
    EXPECT_EQ(DxfEntityReal(v, 1010, 1), 8.0);
    EXPECT_EQ(DxfEntityInt(v, 1070, 0), 16);
    EXPECT_EQ(DxfEntityInt(v, 1070, 1), 1);
    EXPECT_STREQ(DxfEntityString(v, 1001), "ACAD");
    GeoList* frozen = *(GeoList**)DxfFieldAddress(DxfEntityBody(v), DxfEntityDescriptor(DXF_VIEWPORT), 1003, 0);
    ASSERT_NE(frozen, nullptr);
    EXPECT_EQ(frozen->count, 2);
    EXPECT_STREQ((const char*)LstLastData(frozen), "FROZEN2");
    DxfFreeEntity(v);
    DxfClose(f);
}

TEST(DxfRecord, HeaderVariables)
{
    EXPECT_NE(DxfHeaderVarDescriptor("$CLAYER"), nullptr);
    EXPECT_EQ(DxfHeaderVarDescriptor("$CLAYER")[0], 8);
    EXPECT_EQ(DxfHeaderVarDescriptor("$EXTMIN")[2], 30);      // a family of 3-D points
    EXPECT_EQ(DxfHeaderVarDescriptor("$DIMSCALE")[0], 40);    // the whole name before its family
    EXPECT_EQ(DxfHeaderVarDescriptor("$DIMSE1")[0], 70);
    EXPECT_EQ(DxfHeaderVarDescriptor("$NOSUCHVAR"), nullptr);
    EXPECT_EQ(DxfHeaderVarDescriptor("CLAYER"), nullptr);

    std::string path = DxfTestOutput("header.dxf");
    DxfFile* w = DxfOpen(path.c_str(), DXF_WRITE | DXF_ASCII);
    char layer[DXF_NAME_SIZE] = "WALLS";
    EXPECT_TRUE(DxfWriteHeaderVar(w, "$CLAYER", layer));
    EXPECT_FALSE(DxfWriteHeaderVar(w, "$NOSUCHVAR", layer));
    EXPECT_TRUE(DxfBeginTables(w));
    EXPECT_FALSE(DxfWriteHeaderVar(w, "$CLAYER", layer));  // the header has ended
    DxfClose(w);
    EXPECT_EQ(DxfGroupsOf(DxfTestSlurp(path)).substr(0, 56),
              "0|SECTION\n2|HEADER\n9|$CLAYER\n8|WALLS\n0|ENDSEC\n0|SECTION\n");

    DxfFile* r = DxfOpen(path.c_str(), DXF_READ);
    char read[DXF_NAME_SIZE] = "";
    EXPECT_TRUE(DxfReadHeaderVar(r, "$CLAYER", read));
    EXPECT_STREQ(read, "WALLS");
    EXPECT_FALSE(DxfReadHeaderVar(r, "$TEXTSIZE", read));
    DxfClose(r);
}

}  // namespace
