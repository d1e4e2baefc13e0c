// Entity records to kernel curves and back.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dxf/dxf_curve.h"
#include "dxf/dxf_entity.h"
#include "dxf/dxf_file.h"
#include "dxf/dxf_writer.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "tests/dxf/dxf_support.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

DxfEntity* Corners(int type, std::vector<GeoPt2> pts)
{
    DxfEntity* e = DxfNewEntity(type);
    for (int k = 0; k < (int)pts.size(); k++) {
        DxfEntitySetReal(e, 10 + k, 0, pts[(size_t)k].x);
        DxfEntitySetReal(e, 20 + k, 0, pts[(size_t)k].y);
    }
    return e;
}

std::vector<GeoPt2> Vertices(const GeoCurve* c)
{
    std::vector<GeoPt2> out;
    const GeoPline* pl = CrvPline(c);
    for (int i = 0; i <= PlineLastSegmentIndex(pl) + 1; i++) {
        GeoPt2 p;
        GeoParam t = {(double)i, 0};
        CrvEvalAt(c, &t, &p);
        out.push_back(p);
    }
    return out;
}

std::string Str(const std::vector<GeoPt2>& pts)
{
    std::string s;
    for (const GeoPt2& p : pts)
        s += "(" + std::to_string((int)std::lround(p.x)) + "," + std::to_string((int)std::lround(p.y)) + ")";
    return s;
}

TEST(DxfCurveRead, ArcsAndCircles)
{
    struct Case {
        double a0, a1, start, sweep;
    } cases[] = {{350, 10, 350, 20}, {45, 45, 45, 0}, {0, 270, 0, 270}};
    for (const Case& c : cases) {
        DxfEntity* e = DxfNewEntity(DXF_ARC);
        DxfEntitySetReal(e, 10, 0, 1);
        DxfEntitySetReal(e, 40, 0, 2);
        DxfEntitySetReal(e, 50, 0, c.a0);
        DxfEntitySetReal(e, 51, 0, c.a1);
        GeoCurve* k = DxfEntityToCurve(e);
        ASSERT_NE(k, nullptr);
        double sweep = -1;
        GeoPt2 s;
        ASSERT_TRUE(CrvArcSweep(k, &sweep));
        ASSERT_TRUE(CrvStartPoint(k, &s));
        EXPECT_NEAR(sweep * 180 / kPi, c.sweep, 1e-9) << c.a0;
        EXPECT_NEAR(s.x, 1 + 2 * std::cos(c.start * kPi / 180), 1e-12) << c.a0;
        EXPECT_NEAR(s.y, 2 * std::sin(c.start * kPi / 180), 1e-12) << c.a0;
        int dir = 0;
        if (c.sweep > 0) {
            ASSERT_TRUE(CrvArcDirection(k, &dir));
            EXPECT_EQ(dir, 1);
        }
        CrvFree(k);
        DxfFreeEntity(e);
    }
    DxfEntity* circle = DxfNewEntity(DXF_CIRCLE);
    DxfEntitySetReal(circle, 40, 0, 3);
    GeoCurve* k = DxfEntityToCurve(circle);
    EXPECT_TRUE(CrvIsClosed(k));
    EXPECT_NEAR(CrvLength(k), 6 * kPi, 1e-9);
    CrvFree(k);
    DxfEntitySetReal(circle, 40, 0, -3);
    EXPECT_EQ(DxfEntityToCurve(circle), nullptr);  // a negative radius is no circle
    DxfEntitySetReal(circle, 40, 0, 1e300);
    EXPECT_EQ(DxfEntityToCurve(circle), nullptr);  // nor one that could never be drawn
    DxfFreeEntity(circle);
}

TEST(DxfCurveRead, CornerEntitiesBecomePolylines)
{
    struct Case {
        const char* what;
        int type;
        std::vector<GeoPt2> corners;
        const char* vertices;
    } cases[] = {
        {"SOLID square", DXF_SOLID, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, "(0,0)(1,0)(1,1)(0,1)(0,0)"},
        {"SOLID triangle", DXF_SOLID, {{0, 0}, {4, 0}, {0, 3}, {0, 3}}, "(0,0)(4,0)(0,3)(0,0)"},
        {"TRACE like a SOLID", DXF_TRACE, {{0, 0}, {5, 0}, {0, 1}, {5, 1}}, "(0,0)(5,0)(5,1)(0,1)(0,0)"},
        {"3DFACE triangle", DXF_3DFACE, {{0, 0}, {1, 0}, {1, 1}, {1, 1}}, "(0,0)(1,0)(1,1)(0,0)"},
        {"3DFACE quad", DXF_3DFACE, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, "(0,0)(2,0)(2,2)(0,2)(0,0)"},
        {"3DFACE square", DXF_3DFACE, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, "(0,0)(10,0)(10,10)(0,10)(0,0)"},
    };
    for (const Case& c : cases) {
        DxfEntity* e = Corners(c.type, c.corners);
        GeoCurve* k = DxfEntityToCurve(e);
        ASSERT_NE(k, nullptr) << c.what;
        EXPECT_EQ(Str(Vertices(k)), c.vertices) << c.what;
        CrvFree(k);
        DxfFreeEntity(e);
    }
    DxfEntity* line = Corners(DXF_3DLINE, {{1, 2}, {3, 4}});
    GeoCurve* k = DxfEntityToCurve(line);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->type, CRV_LINE);
    CrvFree(k);
    DxfFreeEntity(line);
}

DxfEntity* Polyline(int n, int flags, double bulge)
{
    DxfEntity* p = DxfNewEntity(DXF_POLYLINE);
    DxfEntitySetInt(p, 70, 0, flags);
    GeoList* run = LstCreate();
    for (int i = 0; i < n; i++)
        LstAppend(run, DxfNewVertex(i % 2 ? i : 0, i / 2, i == 0 ? bulge : 0, 0));
    DxfSetSubEntities(p, run);
    return p;
}

TEST(DxfCurveRead, PolylinesCloseAndSplitIntoPieces)
{
    DxfEntity* closed = Polyline(4, 1, 0.5);
    GeoCurve* k = DxfEntityToCurve(closed);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(PlineVertexTotal(CrvPline(k)), 5);
    EXPECT_EQ(k->start.t, 0);
    EXPECT_EQ(k->end.t, 4);
    EXPECT_TRUE(CrvIsClosed(k));
    GeoPt2 p0, p1;
    double bulge;
    PlineGetSegment(CrvPline(k), 0, &p0, &p1, &bulge);
    EXPECT_EQ(bulge, 0.5);
    CrvFree(k);
    DxfEntitySetInt(closed, 75, 0, 5);  // curve-fitted: not ours to read
    EXPECT_EQ(DxfEntityToCurve(closed), nullptr);
    DxfFreeEntity(closed);

    DxfEntity* empty = DxfNewEntity(DXF_POLYLINE);
    EXPECT_EQ(DxfEntityToCurve(empty), nullptr);
    DxfFreeEntity(empty);

    DxfEntity* big = Polyline(2500, 0, 0);
    k = DxfEntityToCurve(big);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(PlineVertexTotal(CrvPline(k)), 2500);
    EXPECT_EQ(CrvPline(k)->first.count, DXF_PIECE_VERTICES);
    ASSERT_NE(CrvPline(k)->pieces, nullptr);
    EXPECT_EQ(CrvPline(k)->pieces->count, 2);
    EXPECT_EQ(k->end.t, 2499);
    GeoParam at = {2499, 2498};
    GeoPt2 last;
    CrvEvalAt(k, &at, &last);
    EXPECT_EQ(last.x, 2499);
    EXPECT_EQ(last.y, 1249);
    CrvFree(k);
    DxfFreeEntity(big);
}

int Count(const std::string& s, const std::string& part)
{
    int n = 0;
    for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1))
        n++;
    return n;
}

// The groups of one entity record written through DxfWriteCurve.
std::string Written(const GeoCurve* curve)
{
    std::string path = DxfTestOutput("curve.dxf");
    DxfFile* f = DxfOpen(path.c_str(), DXF_WRITE | DXF_ASCII);
    DxfEntityAttrs attrs = DxfNewEntityAttrs("C", nullptr, -1, 0, nullptr);
    EXPECT_TRUE(DxfWriteCurve(f, curve, &attrs));
    DxfClose(f);
    std::string g = DxfGroupsOf(DxfTestSlurp(path));
    size_t a = g.find("2|ENTITIES\n") + 11;
    return g.substr(a, g.rfind("0|ENDSEC") - a);
}

// "code value" pairs of written groups, values rounded to 9 decimals so that the kernel's
// last-bit differences do not show.
std::string Rounded(const std::string& groups)
{
    std::string out;
    size_t at = 0;
    for (size_t bar; (bar = groups.find('|', at)) != std::string::npos;) {
        size_t end = groups.find('\n', bar);
        std::string value = groups.substr(bar + 1, end - bar - 1);
        char* rest;
        double v = strtod(value.c_str(), &rest);
        if (*rest == 0 && rest != value.c_str()) {
            char buf[64];
            snprintf(buf, sizeof buf, "%.9g", std::fabs(v) < 1e-12 ? 0.0 : v);
            value = buf;
        }
        out += groups.substr(at, bar - at) + " " + value + "\n";
        at = end + 1;
    }
    return out;
}

TEST(DxfCurveWrite, LinesArcsAndCircles)
{
    GeoPt2 o = {0, 0}, p = {3, 4};
    GeoCurve* line = CrvNewLine(&o, &p);
    EXPECT_EQ(Written(line), "0|LINE\n8|C\n10|0.0\n20|0.0\n30|0.0\n11|3.0\n21|4.0\n31|0.0\n");
    GeoCurve* cw = CrvNewArc(&p, 1, kPi / 2, kPi / 2, -1);  // clockwise from 90 degrees
    EXPECT_EQ(Rounded(Written(cw)), "0 ARC\n8 C\n10 3\n20 4\n30 0\n40 1\n50 0\n51 90\n");
    GeoCurve* ccw = CrvNewArc(&p, 2, -kPi / 18, kPi / 9, 1);  // angles stay as the kernel gives them
    EXPECT_EQ(Rounded(Written(ccw)), "0 ARC\n8 C\n10 3\n20 4\n30 0\n40 2\n50 350\n51 370\n");
    GeoCurve* circle = CrvNewCircle(&p, 0.5);
    EXPECT_EQ(Rounded(Written(circle)), "0 CIRCLE\n8 C\n10 3\n20 4\n30 0\n40 0.5\n");
    GeoCurve* point = CrvNewCircle(&p, 0);  // degenerate: nothing written
    EXPECT_EQ(Written(point), "");
    for (GeoCurve* c : {line, cw, ccw, circle, point})
        CrvFree(c);
}

TEST(DxfCurveWrite, Polylines)
{
    GeoPt2 square[5] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    GeoCurve* closed = CrvNewPlinePts(square, 5);
    std::string g = Written(closed);
    EXPECT_EQ(g.substr(0, g.find("0|VERTEX")), "0|POLYLINE\n8|C\n66|1\n10|0.0\n20|0.0\n30|0.0\n70|1\n");
    EXPECT_EQ(Count(g, "0|VERTEX\n"), 4);
    EXPECT_EQ(Count(g, "0|SEQEND\n8|C\n"), 1);
    CrvPline(closed)->first.v[3 * 1 + 2] = 0.5;  // one bulged segment
    g = Written(closed);
    EXPECT_NE(g.find("70|3\n"), std::string::npos);
    EXPECT_EQ(Count(g, "42|0.5\n"), 1);
    CrvFree(closed);

    GeoPt2 open[3] = {{0, 0}, {2, 0}, {2, 2}};
    GeoCurve* path = CrvNewPlinePts(open, 3);
    g = Written(path);
    EXPECT_EQ(Count(g, "0|VERTEX\n"), 3);
    EXPECT_EQ(g.substr(g.rfind("0|VERTEX")), "0|VERTEX\n8|C\n10|2.0\n20|2.0\n30|0.0\n0|SEQEND\n8|C\n");
    CrvSetRange(path, 0.5, 1.5);  // only the used range is written
    g = Written(path);
    EXPECT_EQ(Count(g, "0|VERTEX\n"), 3);
    EXPECT_NE(g.find("10|1.0\n20|0.0\n"), std::string::npos);
    EXPECT_NE(g.find("10|2.0\n20|1.0\n"), std::string::npos);
    EXPECT_NE(g.find("70|0\n"), std::string::npos);
    CrvFree(path);
}

}  // namespace
