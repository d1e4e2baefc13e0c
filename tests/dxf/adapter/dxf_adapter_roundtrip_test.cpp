// Drawings written to DXF and read back: layers, every kind of entity, nested groups, texts
// in both fonts; display-only and deleted items are never written and each item once.
#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "dxf/adapter/dxf_adapter.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/db_factories.h"
#include "model/ent_curve.h"
#include "model/ent_group.h"
#include "model/layer.h"
#include "platform/ui_services.h"
#include "tests/dxf/adapter/adapter_support.h"
#include "tests/dxf/dxf_support.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

GeoCurve* Arc(double cx, double cy, double r, double start, double sweep, int dir)
{
    GeoPt2 c{cx, cy};
    return CrvNewArc(&c, r, start, sweep, dir);
}

GeoCurve* Line(double x0, double y0, double x1, double y1)
{
    GeoPt2 a{x0, y0}, b{x1, y1};
    return CrvNewLine(&a, &b);
}

// An open polyline with a bulge, and a closed one.
GeoCurve* Polyline(bool closed)
{
    GeoPt2 p0{0, 0}, p1{4, 0}, mid{5, 1}, p2{4, 2}, p3{0, 2};
    GeoCurve* c = CrvStartPline(&p0);
    CrvPlineAddPoint(c, &p1);
    CrvPlineAddArc3Pt(c, &mid, &p2);
    CrvPlineAddPoint(c, &p3);
    return closed ? CrvPlineClose(c) : c;
}

// Groups one after another the way the Group command makes them: members first.
CGroup* GroupOf(CDatabase& db, CLayer* layer, std::initializer_list<CDBEntity*> members)
{
    CGroup* g = new CGroup;
    db.AddEntity(g, 0, layer);
    GeoList* list = LstCreate();
    for (CDBEntity* m : members)
        LstAppend(list, m);
    g->AddMembers(list);
    LstDestroy(list);
    return g;
}

struct Drawing {
    CDatabase db;
    int lines = 0;  // LINE entities the file must hold, top level and in blocks
};

void Build(Drawing& d)
{
    CDatabase& db = d.db;
    CLayer* walls = new CLayer("WALLS", 12, 1);
    CLayer* hidden = new CLayer("HIDDEN", 7, 0);
    CLayer* white = new CLayer("White", 15, 1);
    db.AddLayer(new CLayer("0", 0, 1));
    db.AddLayer(walls);
    db.AddLayer(hidden);
    db.AddLayer(white);
    db.SetCurrentLayer(white, 0);

    DbAddCurve(&db, Line(1.25, -2.5, 1e4 / 3, 7.125), walls);
    DbAddCurve(&db, Arc(-1, 2, 2.5, 0.25, 1.5, 1), walls);
    DbAddCurve(&db, Arc(3, 3, 1, 2, 1, -1), hidden);  // clockwise
    DbAddCurve(&db, Arc(3.5, 4.25, 1.0 / 7, 0, 2 * kPi, 1), nullptr);
    DbAddCurve(&db, Polyline(false), walls);
    DbAddCurve(&db, Polyline(true), hidden);
    DbAddPoint(&db, CPt2(0.1, 0.2), walls);
    DbAddText(&db, "Stroke", CPt2(2, 3), 0.75, kPi / 6, 0, walls, "Default\t[256]");
    DbAddText(&db, "TrueType", CPt2(-2, 3), 1.5, 0, 0, white, "Arial\t[4]");
    DbAddText(&db, "Mirrored", CPt2(5, -3), 0.5, 2 * kPi, 1, hidden, "Default\t[256]");
    DbAddText(&db, "two\nlines ^", CPt2(0, -8), 1, 0, 0, walls, "Default\t[256]");
    d.lines = 1;

    // A group inside a group, members on their own layers.
    CDBEntity* inner1 = DbAddCurve(&db, Line(10, 10, 11, 10), hidden);
    CDBEntity* inner2 = DbAddCurve(&db, Arc(10, 12, 0.5, 0, 2 * kPi, 1), walls);
    CGroup* inner = GroupOf(db, walls, {inner1, inner2});
    CDBEntity* outerLine = DbAddCurve(&db, Line(20, 20, 21, 22), white);
    CDBEntity* outerText = DbAddText(&db, "in a group", CPt2(20, 19), 0.25, 0, 0, walls, "Default\t[256]");
    GroupOf(db, hidden, {outerLine, inner, outerText});
    d.lines += 2;
    // A second group after it, holding a polyline.
    GroupOf(db, walls, {DbAddCurve(&db, Polyline(true), white), DbAddPoint(&db, CPt2(30, 30), white)});

    // Never written: a display-only read-out and a deleted line.
    DbAddCurve(&db, Line(99, 99, 98, 98), walls)->SetFlags(DB_FLAG_DISPLAY_ONLY, 1);
    DbAddCurve(&db, Line(77, 77, 76, 76), walls)->Delete(nullptr);
}

int Occurrences(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        n++;
    return n;
}

TEST(DxfAdapterRoundTrip, DrawingComesBackWhole)
{
    CScriptedUi ui;
    Drawing d;
    Build(d);
    std::string path = DxfTestOutput("roundtrip.dxf");
    ASSERT_TRUE(DxfWriteDrawing(&d.db, path.c_str()));
    EXPECT_TRUE(ui.MessageTexts().empty());

    std::string groups = DxfGroupsOf(DxfTestSlurp(path));
    EXPECT_EQ(Occurrences(groups, "0|LINE\n"), d.lines);
    EXPECT_EQ(Occurrences(groups, "0|TEXT\n"), 5);
    EXPECT_EQ(Occurrences(groups, "0|POINT\n"), 2);
    EXPECT_EQ(Occurrences(groups, "0|POLYLINE\n"), 3);
    EXPECT_EQ(Occurrences(groups, "0|BLOCK\n"), 3);
    EXPECT_EQ(Occurrences(groups, "0|INSERT\n"), 3);
    EXPECT_EQ(groups.find("99.0"), std::string::npos);
    EXPECT_EQ(groups.find("77.0"), std::string::npos);
    // Every block is defined before a block that inserts it, the inner group's first.
    std::set<std::string> defined;
    size_t blocks = groups.find("2|BLOCKS\n");
    std::istringstream lines(groups.substr(blocks, groups.find("2|ENTITIES\n") - blocks));
    std::string line, block, owner;
    while (std::getline(lines, line)) {
        if (line == "0|BLOCK" || line == "0|INSERT") {
            owner = line;
        } else if (!owner.empty() && line.rfind("2|", 0) == 0) {
            if (owner == "0|BLOCK")
                block = line.substr(2);
            else
                EXPECT_TRUE(defined.count(line.substr(2))) << line << " inserted in " << block;
            owner.clear();
        } else if (line == "0|ENDBLK") {
            defined.insert(block);
        }
    }
    EXPECT_EQ(defined.size(), 3u);

    CDatabase back;
    ASSERT_TRUE(DxfReadDrawing(&back, path.c_str()));
    EXPECT_EQ(AdapterListing(back), AdapterListing(d.db));
    EXPECT_STREQ(back.GetCurrentLayer()->GetName(), "White");
    ASSERT_EQ(back.GetLayers()->count, 4);
    for (GeoListNode* n = LstHead(d.db.GetLayers()); n; n = LstTail(n)) {
        const CLayer* a = static_cast<const CLayer*>(LstData(n));
        const CLayer* b = back.FindLayer(a->GetName());
        ASSERT_NE(b, nullptr) << a->GetName();
        EXPECT_EQ(b->GetColor(), a->GetColor()) << a->GetName();
        EXPECT_EQ(b->IsOn(), a->IsOn()) << a->GetName();
    }

    // Writing what was read gives the same file.
    std::string again = DxfTestOutput("roundtrip-again.dxf");
    ASSERT_TRUE(DxfWriteDrawing(&back, again.c_str()));
    CDatabase third;
    ASSERT_TRUE(DxfReadDrawing(&third, again.c_str()));
    EXPECT_EQ(AdapterListing(third), AdapterListing(d.db));
}

}  // namespace
