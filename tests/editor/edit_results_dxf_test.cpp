// Fillet and trim results saved as DXF and measured by ezdxf, apart from our kernel: two
// crossing lines filleted with radius 0.5 (two trimmed lines and the arc), adjacent sides
// of a polyline (one polyline rebuilt with the arc in the corner), and a line trimmed by a
// circle. A fillet arc must touch both curves (centre at its radius from each line, within
// 1e-9) and share their end points; a trimmed line must end on the boundary.
#include "editor/fillet_rebuild.h"
#include "tests/editor/command_output_support.h"
#include "tests/editor/curve_command_support.h"
#include "tests/editor/view_harness_support.h"

#include "dxf/adapter/db_file.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/curve_edit.h"
#include "model/database.h"
#include "model/db_factories.h"
#include "model/ent_curve.h"
#include "model/ent_pline.h"
#include "model/layer.h"
#include "platform/resource_ids.h"
#include "shell/settings/cad_settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// ezdxf's verdict on the fillet arcs of the file: "ok <arcs>" or what is wrong. Every arc
// (an ARC entity, or a bulge of a polyline) must have its end points on the neighbouring
// lines' ends and its centre at its radius from those lines.
std::string CheckFillets(const std::string& path)
{
    static const char* script = R"PY(
import sys, math, ezdxf
from ezdxf.math import bulge_to_arc, Vec2
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
if auditor.has_errors:
    print("audit", len(auditor.errors)); sys.exit()
lines, arcs = [], []
for e in doc.modelspace():
    if e.dxftype() == "LINE":
        lines.append((Vec2(e.dxf.start), Vec2(e.dxf.end)))
    elif e.dxftype() == "ARC":
        c, r = Vec2(e.dxf.center), e.dxf.radius
        a0, a1 = math.radians(e.dxf.start_angle), math.radians(e.dxf.end_angle)
        arcs.append((c, r, c + Vec2.from_angle(a0, r), c + Vec2.from_angle(a1, r)))
    elif e.dxftype() in ("POLYLINE", "LWPOLYLINE"):
        pts = [(Vec2(v.dxf.location), v.dxf.bulge) for v in e.vertices] if e.dxftype() == "POLYLINE" \
            else [(Vec2(x, y), b) for x, y, s, ee, b in e.get_points()]
        if e.is_closed:
            pts.append(pts[0])
        for (p, b), (q, _) in zip(pts, pts[1:]):
            if abs(b) > 1e-12:
                c, a0, a1, r = bulge_to_arc(p, q, b)
                arcs.append((Vec2(c), r, p, q))
            elif (p - q).magnitude > 1e-12:
                lines.append((p, q))
def dist_to_line(c, a, b):
    d = b - a
    return abs(d.x * (c.y - a.y) - d.y * (c.x - a.x)) / d.magnitude
for c, r, p, q in arcs:
    for end in (p, q):
        touching = [l for l in lines if min((end - l[0]).magnitude, (end - l[1]).magnitude) < 1e-9]
        if len(touching) != 1:
            print("end", end, "meets", len(touching), "lines"); sys.exit()
        if abs(dist_to_line(c, *touching[0]) - r) > 1e-9:
            print("not tangent at", end, dist_to_line(c, *touching[0]) - r); sys.exit()
print("ok", len(arcs))
)PY";
    FILE* f = fopen((path + ".py").c_str(), "w");
    fputs(script, f);
    fclose(f);
    std::string out = CommandOutput("/usr/bin/python3 '" + path + ".py' '" + path + "' 2>&1");
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// Written with the decimals the comparison needs (the setting allows up to 16).
struct Drawing {
    Drawing() : saved(GetCadSettings().dxfPrecision)
    {
        db.AddLayer(new CLayer("0", 7, 1));
        GetCadSettings().dxfPrecision = 12;
    }
    ~Drawing() { GetCadSettings().dxfPrecision = saved; }
    int saved;
    CDatabase db;
    QTemporaryDir dir;
    std::string Save(const char* name)
    {
        const std::string path = dir.filePath(name).toStdString();
        EXPECT_EQ(DbSaveFile(&db, path.c_str()), 1);
        return path;
    }
};

TEST(FilletDxf, CrossingLinesGiveTwoTrimmedLinesAndATangentArc)
{
    Drawing d;
    const GeoPt2 a0 = {0, 0}, a1 = {10, 0}, b0 = {3, -2}, b1 = {7, 6};
    GeoCurve* a = CrvNewLine(&a0, &a1);
    GeoCurve* b = CrvNewLine(&b0, &b1);
    GeoCurve *newA = nullptr, *newB = nullptr, *arc = nullptr;
    ASSERT_EQ(CurveFilletCurves(a, 0, b, 0, 0.5, CPt2(1, 0), CPt2(6, 4), &newA, &newB, &arc), CURVE_FILLET_DONE);
    ASSERT_TRUE(newA && newB && arc);
    for (GeoCurve* c : {newA, newB, arc})
        ASSERT_TRUE(DbAddCurve(&d.db, c, nullptr));
    CrvFree(a);
    CrvFree(b);
    EXPECT_EQ(CheckFillets(d.Save("lines.dxf")), "ok 1");
}

// The corner between the first two sides, and the one where the closed outline comes round
// (last side, first side); an open outline's middle corner.
TEST(FilletDxf, AdjacentSidesOfAPolylineBecomeOnePolylineWithTheArc)
{
    const struct {
        const char* name;
        bool closed;
        int first, second;
        CPt2 pickFirst, pickSecond;
        int members;
    } cases[] = {
        {"first corner", true, 0, 1, CPt2(5, 0), CPt2(10, 2.5), 5},
        {"closing corner", true, 3, 0, CPt2(0, 2.5), CPt2(5, 0), 5},
        {"open middle corner", false, 1, 2, CPt2(10, 2.5), CPt2(5, 5), 4},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        Drawing d;
        const GeoPt2 corners[] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}};
        GeoCurve* outline = CrvStartPline(&corners[0]);
        for (int i = 1; i < 4; ++i)
            CrvPlineAddPoint(outline, &corners[i]);
        CPline source(k.closed ? CrvPlineClose(outline) : outline);
        std::vector<CCurve*> sides;
        for (GeoListNode* n = LstHead(source.GetMembers()); n; n = LstTail(n))
            sides.push_back(static_cast<CCurve*>(LstData(n)));
        CCurve* first = sides.at(k.first);
        CCurve* second = sides.at(k.second);
        GeoCurve *newA = nullptr, *newB = nullptr, *arc = nullptr;
        ASSERT_EQ(CurveFilletCurves(first->GetCurve(), 0, second->GetCurve(), 0, 0.5, k.pickFirst, k.pickSecond,
                                    &newA, &newB, &arc),
                  CURVE_FILLET_DONE);
        GeoCurve* rebuilt = FilletRebuildPolyline(&source, first, second, newA, arc, newB);
        CrvFree(newA);
        CrvFree(newB);
        CrvFree(arc);
        ASSERT_TRUE(rebuilt);
        EXPECT_EQ(CrvIsClosed(rebuilt) != 0, k.closed);
        auto* pline = static_cast<CPline*>(DbAddCurve(&d.db, rebuilt, nullptr));
        ASSERT_TRUE(pline);
        EXPECT_EQ(pline->GetMemberCount(), k.members);
        EXPECT_EQ(CheckFillets(d.Save("outline.dxf")), "ok 1");
    }
}

// ezdxf's count of the file's LINE end points and of those on its one CIRCLE (within
// 1e-9), and whether its audit found errors.
std::string LineEndsOnCircle(const std::string& path)
{
    return CommandOutput("/usr/bin/python3 -c '\n"
                         "import sys, ezdxf\n"
                         "from ezdxf.math import Vec2\n"
                         "d = ezdxf.readfile(sys.argv[1])\n"
                         "c = [e for e in d.modelspace() if e.dxftype() == \"CIRCLE\"][0]\n"
                         "ends = [Vec2(p) for e in d.modelspace() if e.dxftype() == \"LINE\" for p in (e.dxf.start, e.dxf.end)]\n"
                         "on = [p for p in ends if abs((p - Vec2(c.dxf.center)).magnitude - c.dxf.radius) < 1e-9]\n"
                         "print(len(ends), len(on), d.audit().has_errors)\n"
                         "' '" + path + "' 2>&1");
}

// The middle of a slanted line inside a circle trimmed away: two lines whose inner ends
// lie on the circle.
TEST(TrimDxf, TheLineEndsOnTheBoundary)
{
    Drawing d;
    const GeoPt2 a0 = {0, 1}, a1 = {10, 3}, c = {5, 2.2};
    GeoCurve* line = CrvNewLine(&a0, &a1);
    GeoCurve* circle = CrvNewCircle(&c, 2);
    GeoCurve *kept = nullptr, *kept2 = nullptr;
    ASSERT_EQ(CurveTrimExtend(line, circle, CPt2(5, 2), &kept, &kept2), CURVE_EDIT_DONE);
    ASSERT_TRUE(kept && kept2);
    for (GeoCurve* k : {kept, kept2, circle})
        ASSERT_TRUE(DbAddCurve(&d.db, k, nullptr));
    CrvFree(line);
    EXPECT_EQ(LineEndsOnCircle(d.Save("trim.dxf")), "4 2 False\n");
}

// The same checks on what the commands made, clicked through the view: two lines and a
// rectangle's corner filleted, and a slanted line trimmed inside a circle.
TEST(CommandResultsDxf, FilletsAndATrimMadeThroughTheView)
{
    const int saved = GetCadSettings().dxfPrecision;
    {
        ViewHarness h;  // its settings first, then the decimals the comparison needs
        GetCadSettings().dxfPrecision = 12;
        h.Doc().AddEntity(new CLine(0.5, 1, 3, 1), 0, nullptr);
        h.Doc().AddEntity(new CLine(1.2, 0.3, 2.9, 2.8), 0, nullptr);
        h.Doc().AddEntity(NewPolyline({{4, 1}, {7, 1}, {7, 5}, {4, 5}}, true), 0, nullptr);
        h.cmd(ID_MODIFY_FILLET);
        h.click(2.5, 1);
        h.click(2.56, 2.3);
        h.click(5, 1);
        h.click(7, 3);
        h.tap(VK_ESCAPE);
        ASSERT_EQ(h.UndoList(), (std::vector<std::string>{"Fillet", "Fillet"}));
        const std::string path = h.File("fillets.dxf");
        ASSERT_EQ(DbSaveFile(&h.Doc(), path.c_str()), 1);
        EXPECT_EQ(CheckFillets(path), "ok 2");
    }
    {
        ViewHarness h;
        GetCadSettings().dxfPrecision = 12;
        h.Doc().AddEntity(new CCircle(CPt2(4, 3), 1.5), 0, nullptr);
        h.Doc().AddEntity(new CLine(1, 2, 7, 3.5), 0, nullptr);
        h.cmd(ID_MODIFY_TRIM);
        h.click(4, 4.5);
        h.click(4, 2.75);
        h.tap(VK_ESCAPE);
        ASSERT_EQ(h.UndoList(), std::vector<std::string>{"Trim/Extend"});
        const std::string path = h.File("trim.dxf");
        ASSERT_EQ(DbSaveFile(&h.Doc(), path.c_str()), 1);
        EXPECT_EQ(LineEndsOnCircle(path), "4 2 False\n");
    }
    GetCadSettings().dxfPrecision = saved;
}

}  // namespace
