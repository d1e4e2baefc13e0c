/*
 * Builds curves for the kernel tests and turns kernel results into plain values. The builders wrap
 * each new curve in a CurvePtr, which frees it through CrvFree, and both intersect wrappers end in
 * TakeRecords, which copies the records and frees the list. DistanceToCurve works from EvalAt
 * samples and splits a polyline into its segments first, so its figure does not come from
 * CrvProject.
 */
#include "curve_check_support.h"

#include "kernel/geo_bulge.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"

#include <cmath>

namespace {
const double kPi = 3.14159265358979323846;
}

CurvePtr Line(double x0, double y0, double x1, double y1)
{
    const GeoPt2 a = {x0, y0}, b = {x1, y1};
    return CurvePtr(CrvNewLine(&a, &b));
}

CurvePtr Circle(double cx, double cy, double r)
{
    const GeoPt2 c = {cx, cy};
    return CurvePtr(CrvNewCircle(&c, r));
}

CurvePtr Pline(const std::vector<GeoPt2>& pts, const std::vector<double>& bulges)
{
    // pts must hold at least one point. If the start fails, the loop is skipped and the result is
    // an empty CurvePtr.
    GeoCurve* c = CrvStartPline(&pts[0]);
    for (size_t i = 1; c && i < pts.size(); ++i) {
        // bulges[i - 1] bends the segment from pts[i - 1] to pts[i]; surplus bulges are ignored.
        const double b = i - 1 < bulges.size() ? bulges[i - 1] : 0.0;
        GeoPt2 last;
        CrvEndPoint(c, &last);
        if (!CrvPlineAddSegment(c, &last, &pts[i], b, 1e-9)) {
            CrvFree(c);
            return nullptr;
        }
    }
    return CurvePtr(c);
}

CurvePtr RandomCurve(Rng& rng, int kind)
{
    if (kind == 0) {
        const GeoPt2 a = rng.Pt(10), b = rng.Pt(10);
        return CurvePtr(CrvNewLine(&a, &b));
    }
    if (kind == 1) {
        const GeoPt2 c = rng.Pt(8);
        const double r = rng.Uniform(0.5, 8);
        const bool full = rng.Int(0, 3) == 0;
        const double sweep = full ? 2 * kPi : rng.Uniform(0.2, 6.0);
        CurvePtr arc(CrvNewArc(&c, r, rng.Uniform(0, 2 * kPi), sweep, rng.Int(0, 1) ? 1 : -1));
        if (arc && rng.Int(0, 2) == 0) {
            // A range of its own, sometimes reaching onto the complement.
            const double e = arc->end.t;
            // Keeps t0 below t1: a full circle ends at 2, giving 0 to 0.8 and 1.2 to 2, a part arc
            // ends at 1, giving 0 to 0.4 and 0.6 to 1.6.
            const double t0 = rng.Uniform(0, e * 0.4), t1 = rng.Uniform(e * 0.6, full ? 2.0 : 1.6);
            CrvSetRange(arc.get(), t0, t1);
        }
        return arc;
    }
    const int n = rng.Int(3, 8);
    std::vector<GeoPt2> pts;
    std::vector<double> bulges;
    for (int i = 0; i < n; ++i) {
        pts.push_back(rng.Pt(10));
        bulges.push_back(rng.Int(0, 2) == 0 ? 0.0 : rng.Uniform(-1.5, 1.5));
    }
    // The extra closing point brings the last bulge into use, which otherwise has no segment.
    if (rng.Int(0, 3) == 0)
        pts.push_back(pts[0]);
    return Pline(pts, bulges);
}

std::vector<GeoIsx> TakeRecords(GeoList* list)
{
    std::vector<GeoIsx> out;
    for (GeoListNode* n = LstHead(list); n; n = LstTail(n))
        out.push_back(*static_cast<GeoIsx*>(LstData(n)));
    // The records were copied above, so the list and its blocks can go; the caller must not use
    // list again.
    LstDestroyWith(list, MemFreeBlock);
    return out;
}

std::vector<GeoIsx> Intersect(const GeoCurve* a, const GeoCurve* b, int* result)
{
    GeoList* list = LstCreate();
    const int n = CrvIntersect(a, b, list);
    if (result)
        *result = n;
    return TakeRecords(list);
}

std::vector<GeoIsx> IntersectAll(const GeoCurve* a, const GeoCurve* b, int* result)
{
    GeoList* list = LstCreate();
    const int n = CrvIntersectAll(a, b, list);
    if (result)
        *result = n;
    return TakeRecords(list);
}

GeoPt2 EvalAt(const GeoCurve* c, double t)
{
    const GeoParam p = {t, 0};
    GeoPt2 out = {NAN, NAN};
    CrvEvalAt(c, &p, &out);
    return out;
}

double DistanceToCurve(const GeoCurve* c, const GeoPt2& q)
{
    if (c->type == CRV_PLINE) {
        // Segment by segment: the distance is not unimodal across a sharp vertex.
        GeoList* parts = CrvPlineExplode(c, nullptr);
        double best = 1e99;
        for (GeoListNode* n = LstHead(parts); n; n = LstTail(n))
            best = std::fmin(best, DistanceToCurve(static_cast<GeoCurve*>(LstData(n)), q));
        LstDestroyWith(parts, CrvFreeItem);
        return best;
    }
    const double a = c->start.t, b = c->end.t;
    const int steps = 600;
    double best = 1e99, bestT = a;
    for (int i = 0; i <= steps; ++i) {
        const double t = a + (b - a) * i / steps;
        const GeoPt2 p = EvalAt(c, t);
        const double d = GeoDist(&p, &q);
        if (d < best) {
            best = d;
            bestT = t;
        }
    }
    // Refine by golden-section search around the best sample.
    double lo = std::fmax(a, bestT - (b - a) / steps), hi = std::fmin(b, bestT + (b - a) / steps);
    // Each pass keeps about 0.618 of the bracket, so 80 passes shrink it by a factor near 2e-17,
    // past what a double resolves.
    for (int i = 0; i < 80; ++i) {
        const double m1 = lo + (hi - lo) * 0.382, m2 = lo + (hi - lo) * 0.618;
        const GeoPt2 p1 = EvalAt(c, m1), p2 = EvalAt(c, m2);
        if (GeoDist(&p1, &q) < GeoDist(&p2, &q))
            hi = m2;
        else
            lo = m1;
        const GeoPt2 pm = EvalAt(c, (lo + hi) / 2);
        // fmin keeps the sampled best if the search does no better.
        best = std::fmin(best, GeoDist(&pm, &q));
    }
    return best;
}
