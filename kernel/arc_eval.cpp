// Evaluation, measures and boxes of arc curves.
#include "kernel/geo_arc.h"

#include "kernel/arc_range.h"
#include "kernel/geo_box.h"
#include "kernel/geo_bulge.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"

#include <cmath>

namespace {

const double kPi = 3.14159265358979323846;

GeoPt2 ArcPoint(const GeoArc* arc)
{
    GeoPt2 c;
    ArcCenter(arc->seg, &c);
    return c;
}

// Signed sweep of the range, summed over its pieces.
double ArcSignedSweep(const GeoArc* arc, double a, double b)
{
    ArcRangePiece pieces[2];
    const int n = ArcRangePieces(arc, a, b, pieces);
    double sweep = 0.0;
    for (int i = 0; i < n; ++i)
        sweep += ArcBulgeToSweep(ArcSubBulge(pieces[i].seg[ARC_B], pieces[i].a, pieces[i].b));
    return sweep;
}

}  // namespace

int ArcEvalDerivs(const GeoArc* arc, double t, int n, GeoPt2* out)
{
    if (arc->degenerate) {
        out[0] = ArcPoint(arc);
        for (int k = 1; k <= n; ++k)
            out[k] = GeoPt2{0, 0};
        return 1;
    }
    double comp[5], local;
    const double* seg = ArcLocate(arc, t, comp, &local);
    return ArcEvalN(seg, local, n, out);
}

int ArcPointTangent(const GeoArc* arc, double t, GeoPt2* point, GeoPt2* tangent)
{
    if (arc->degenerate) {
        if (point)
            *point = ArcPoint(arc);
        if (tangent)
            *tangent = GeoPt2{0, 0};
        return 1;
    }
    double comp[5], local;
    const double* seg = ArcLocate(arc, t, comp, &local);
    return ArcEval(seg, local, point, tangent);
}

double ArcLength(const GeoArc* arc, double a, double b)
{
    if (arc->degenerate)
        return 0.0;
    const double tol = g_geoPointTol;
    if (std::fabs(a) <= tol && std::fabs(b - 1) <= tol)
        return ArcLengthFull(arc->seg);
    ArcRangePiece pieces[2];
    const int n = ArcRangePieces(arc, a, b, pieces);
    double len = 0.0;
    for (int i = 0; i < n; ++i) {
        const ArcRangePiece& p = pieces[i];
        if (p.a == 0.0 && p.b == 1.0) {
            len += ArcLengthFull(p.seg);
        } else {
            double sub[5];
            len += ArcLengthFull(ArcSub(p.seg, p.a, p.b, sub));
        }
    }
    return len;
}

double ArcSweep(const GeoArc* arc, double a, double b)
{
    const double z = g_geoZeroTol;
    if (std::fabs(a) <= z && std::fabs(b - 1) <= z)
        return std::fabs(ArcBulgeToSweep(arc->seg[ARC_B]));
    if (std::fabs(a) <= z && std::fabs(b - 2) <= z)
        return 2 * kPi;
    return std::fabs(ArcSignedSweep(arc, a, b));
}

double ArcSweepOf(const GeoArc* arc, double a, double b)
{
    return arc->degenerate ? 0.0 : ArcSweep(arc, a, b);
}

int ArcGetSegment(const GeoArc* arc, double a, double b, GeoPt2* p0, GeoPt2* p1, double* bulge)
{
    if (arc->degenerate)
        return 0;
    const double sweep = ArcSignedSweep(arc, a, b);
    if (std::fabs(sweep) >= 2 * kPi - g_geoZeroTol)
        return 0;  // a whole turn is no single segment
    ArcPointTangent(arc, a, p0, nullptr);
    ArcPointTangent(arc, b, p1, nullptr);
    *bulge = std::tan(sweep / 4);
    return 1;
}

GeoBox* ArcBox(const GeoArc* arc, double a, double b, GeoBox* box)
{
    if (arc->degenerate) {
        const GeoPt2 c = ArcPoint(arc);
        return GeoBoxFromPt(box, &c);
    }
    // Each piece exactly, rather than the whole circle once the range passes 1.
    ArcRangePiece pieces[2];
    const int n = ArcRangePieces(arc, a, b, pieces);
    for (int i = 0; i < n; ++i) {
        if (i == 0)
            ArcBoxRange(pieces[i].seg, pieces[i].a, pieces[i].b, box);
        else
            ArcBoxAdd(pieces[i].seg, pieces[i].a, pieces[i].b, box);
    }
    if (n == 0) {
        GeoPt2 p;
        ArcPointTangent(arc, a, &p, nullptr);
        GeoBoxFromPt(box, &p);
    }
    return box;
}
