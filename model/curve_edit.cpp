// Trim, extend, fillet and offset side on kernel curves.
#include "model/curve_edit.h"

#include "kernel/geo_fillet.h"
#include "kernel/geo_list.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"
#include "kernel/geo_tol.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kJoinTol = 1e-5;

struct Range {
    double a, b;
    bool Empty() const { return b - a <= g_geoZeroTol; }
};

// The hits of curve against boundary (within the ranges, or of the carriers), as values.
std::vector<GeoIsx> Hits(const GeoCurve* curve, const GeoCurve* boundary, bool carriers)
{
    std::vector<GeoIsx> hits;
    GeoList* list = LstCreate();
    if (!list)
        return hits;
    const int n = carriers ? CrvIntersectAll(curve, boundary, list) : CrvIntersect(curve, boundary, list);
    if (n > 0)
        for (GeoListNode* node = LstHead(list); node; node = LstTail(node))
            hits.push_back(*static_cast<const GeoIsx*>(LstData(node)));
    LstDestroyWith(list, MemFreeBlock);
    return hits;
}

GeoCurve* CopyWithRange(const GeoCurve* curve, double t0, double t1)
{
    GeoCurve* copy = CrvCopy(curve);
    if (copy && !CrvSetRange(copy, t0, t1)) {
        CrvFree(copy);
        return nullptr;
    }
    return copy;
}

// The parameter of the pick's foot, or of the nearer end (the end on a tie) when the foot
// falls outside the used range.
double PickParam(const GeoCurve* curve, const CPt2& pick)
{
    GeoParam p{};
    GeoPt2 foot;
    const double t0 = curve->start.t, t1 = curve->end.t;
    if (CrvProject(curve, &pick, &p, &foot) && p.t >= t0 && p.t <= t1)
        return p.t;
    GeoPt2 s, e;
    CrvStartPoint(curve, &s);
    CrvEndPoint(curve, &e);
    return GeoDist(&pick, &s) < GeoDist(&pick, &e) ? t0 : t1;
}

// Appends the segments of piece (a line, an arc or a polyline) to the polyline target.
bool AppendSegments(GeoCurve* target, const GeoCurve* piece)
{
    if (piece->type != CRV_PLINE)
        return CrvPlineAddCurve(target, piece, kJoinTol) != nullptr;
    GeoList* segments = CrvPlineExplode(piece, nullptr);
    if (!segments)
        return false;
    bool ok = true;
    for (GeoListNode* n = LstHead(segments); n && ok; n = LstTail(n))
        ok = CrvPlineAddCurve(target, static_cast<const GeoCurve*>(LstData(n)), kJoinTol) != nullptr;
    LstDestroyWith(segments, CrvFreeItem);
    return ok;
}

// The direction in which an arc about centre turning dir travels through p.
GeoPt2 ArcTravel(const GeoPt2& centre, const GeoPt2& p, int dir)
{
    const GeoPt2 r{p.x - centre.x, p.y - centre.y};
    return dir > 0 ? GeoPt2{-r.y, r.x} : GeoPt2{r.y, -r.x};
}

// How far the parameter runs forwards from a to b round a circle, whose parameter spans 2.
double Around(double a, double b)
{
    const double d = std::fmod(b - a, 2.0);
    return d < 0 ? d + 2.0 : d;
}

// Where a hit at t lies on the circle of an arc used from t0 to t1 (its parameters within
// 0 to 2): inside the arc, or outside it at fwd beyond its end and back before its start.
struct OnCircle {
    bool inside;
    double fwd, back;
};

OnCircle PlaceOnCircle(double t, double t0, double t1)
{
    const double tol = g_geoZeroTol;
    return OnCircle{t >= t0 - tol && t <= t1 + tol, Around(t1, t), Around(t, t0)};
}

// The range a filleted curve keeps at its tangent parameter t, given the direction from
// the tangent point into the arc; false when t lies outside the part that would be kept.
// An arc's range may then run past 0 or 2: the tangent point lies beyond an end on its
// circle.
bool FilletRange(const GeoCurve* curve, double t, const GeoPt2& into, Range& kept)
{
    GeoPt2 tangent;
    if (!CrvTangentAt(curve, t, &tangent))
        return false;
    const double t0 = curve->start.t, t1 = curve->end.t, tol = g_geoZeroTol;
    const bool keepBefore = GeoDot(&into, &tangent) > 0;
    if (curve->type == CRV_ARC) {
        const OnCircle at = PlaceOnCircle(t, t0, t1);
        if (at.inside)
            kept = keepBefore ? Range{t0, t} : Range{t, t1};
        else
            kept = keepBefore ? Range{t0, t1 + at.fwd} : Range{t0 - at.back, t1};
        // Outside the arc the nearer way round decides whether the point lies past the end
        // or before the start.
        return at.inside || (keepBefore ? at.fwd <= at.back : at.back < at.fwd);
    }
    if (keepBefore) {
        kept = Range{t0, t};
        return t >= t0 - tol;
    }
    kept = Range{t, t1};
    return t <= t1 + tol;
}

// A copy of curve used over kept; an arc whose range runs past its circle's 0 or 2 is made
// anew from the points there.
GeoCurve* KeptPiece(const GeoCurve* curve, const Range& kept)
{
    const double tol = g_geoZeroTol;
    if (curve->type != CRV_ARC)
        return CopyWithRange(curve, kept.a, kept.b);
    if (kept.a >= -tol && kept.b <= 2 + tol)
        return CopyWithRange(curve, std::max(kept.a, 0.0), std::min(kept.b, 2.0));
    GeoPt2 centre, start, end;
    int dir = 0;
    const GeoParam a{Around(0, kept.a), 0}, b{Around(0, kept.b), 0};
    if (!CrvArcCenter(curve, &centre) || !CrvArcDirection(curve, &dir) || !CrvEvalAt(curve, &a, &start) ||
        !CrvEvalAt(curve, &b, &end))
        return nullptr;
    return CrvNewArcCSE(&centre, &start, &end, dir);
}

bool AtEnd(const GeoCurve* curve, double t)
{
    return std::fabs(t - curve->start.t) <= g_geoZeroTol || std::fabs(t - curve->end.t) <= g_geoZeroTol;
}

bool NearMultipleOfPi(double angle)
{
    const double tol = g_geoZeroTol;
    return std::fabs(angle) <= tol || std::fabs(angle - kPi) <= tol || std::fabs(angle - 2 * kPi) <= tol;
}

// The part of curve from the crossing at parameter t to the pick's side, or null when the
// crossing is an end of it (the whole curve is that part).
GeoCurve* PickedSide(const GeoCurve* curve, double t, const CPt2& pick)
{
    const double t0 = curve->start.t, t1 = curve->end.t;
    if (t - t0 <= g_geoZeroTol || t1 - t <= g_geoZeroTol)
        return nullptr;
    return PickParam(curve, pick) > t ? CopyWithRange(curve, t, t1) : CopyWithRange(curve, t0, t);
}

}  // namespace

int CurveIsxAtEnd(const GeoCurve* curve, const GeoIsx* isx)
{
    return AtEnd(curve, isx->param1.t) ? 1 : 0;
}

int CurveIsxCompare(const GeoIsx* a, const GeoIsx* b)
{
    return a->param1.t < b->param1.t ? -1 : a->param1.t > b->param1.t ? 1 : 0;
}

GeoCurve* CurveJoin(GeoCurve* a, GeoCurve* b)
{
    GeoCurve* joined = nullptr;
    GeoPt2 start, end;
    if (a && b && CrvStartPoint(b, &start) && CrvEndPoint(a, &end)) {
        GeoPt2 centre;
        int dir = 0;
        if (a->type == CRV_ARC) {
            if (CrvArcCenter(a, &centre) && CrvArcDirection(a, &dir))
                joined = CrvNewArcCSE(&centre, &start, &end, dir);
        } else if ((joined = CrvStartPline(&start)) && !(AppendSegments(joined, b) && AppendSegments(joined, a))) {
            CrvFree(joined);
            joined = nullptr;
        }
    }
    CrvFree(a);
    CrvFree(b);
    return joined;
}

int CurveTrimExtend(const GeoCurve* curve, const GeoCurve* boundary, const CPt2& pick,
                    GeoCurve** kept, GeoCurve** kept2)
{
    *kept = *kept2 = nullptr;
    if (curve == boundary)
        return CURVE_EDIT_SELF;
    std::vector<GeoIsx> hits = Hits(curve, boundary, false);
    if (hits.empty())
        return CURVE_EDIT_NO_HIT;
    const bool closed = CrvIsClosed(curve) != 0;
    if (closed && hits.size() == 1)
        return CURVE_EDIT_CLOSED_ONCE;
    std::stable_sort(hits.begin(), hits.end(),
                     [](const GeoIsx& x, const GeoIsx& y) { return CurveIsxCompare(&x, &y) < 0; });

    const double s = PickParam(curve, pick), tol = g_geoZeroTol;
    const double t0 = curve->start.t, t1 = curve->end.t;
    const double u1 = hits.front().param1.t, un = hits.back().param1.t;
    Range first{u1, un}, second{0, 0};  // second empty unless the pick lies between hits
    size_t k = 1;
    while (k < hits.size() && s > hits[k].param1.t + tol)
        ++k;
    if (s <= u1 + tol) {
        if (!closed)
            first = Range{u1, t1};
    } else if (k < hits.size()) {
        first = Range{hits[k].param1.t, t1};
        second = Range{t0, hits[k - 1].param1.t};
    } else if (!closed) {
        first = Range{t0, un};
    }
    if (first.Empty()) {
        first = second;
        second = Range{0, 0};
    }
    if (first.Empty())
        return CURVE_EDIT_NOTHING_LEFT;

    GeoCurve* a = CopyWithRange(curve, first.a, first.b);
    GeoCurve* b = second.Empty() ? nullptr : CopyWithRange(curve, second.a, second.b);
    if (!a || (!second.Empty() && !b)) {
        CrvFree(a);
        CrvFree(b);
        return CURVE_EDIT_NO_HIT;
    }
    if (b && closed) {
        a = CurveJoin(b, a);  // the piece up to the closing point runs on into the one after it
        b = nullptr;
        if (!a)
            return CURVE_EDIT_NO_HIT;
    }
    *kept = a;
    *kept2 = b;
    return CURVE_EDIT_DONE;
}

int CurveExtendToBoundary(const GeoCurve* curve, const GeoCurve* boundary, const CPt2& pick,
                          GeoCurve** out, int whichEnd)
{
    *out = nullptr;
    if (curve == boundary)
        return CURVE_EDIT_SELF;
    if (curve->type != CRV_LINE && curve->type != CRV_ARC)
        return CURVE_EDIT_NO_HIT;
    const std::vector<GeoIsx> hits = Hits(curve, boundary, true);
    if (hits.empty())
        return CURVE_EDIT_NO_HIT;

    const double t0 = curve->start.t, t1 = curve->end.t;
    const bool line = curve->type == CRV_LINE;
    const GeoIsx* best = nullptr;
    double bestDist = 1e99;
    for (const GeoIsx& h : hits) {
        if (CurveIsxAtEnd(curve, &h))
            continue;
        if (line && ((whichEnd == CURVE_END_START && h.param1.t > t0) || (whichEnd == CURVE_END_END && h.param1.t < t1)))
            continue;
        const double d = GeoDist(&h.point, &pick);
        if (d < bestDist) {
            bestDist = d;
            best = &h;
        }
    }
    if (!best)
        return CURVE_EDIT_NOTHING_LEFT;

    const double t = best->param1.t, d = std::fabs(t - t1), c = std::fabs(t - t0);
    GeoPt2 start, end;
    CrvStartPoint(curve, &start);
    CrvEndPoint(curve, &end);
    if (line) {
        *out = d > c ? CrvNewLine(&best->point, &end) : CrvNewLine(&start, &best->point);
    } else {
        GeoPt2 mid;
        const GeoParam m{0.5 * (t0 + t1), 0};
        CrvEvalAt(curve, &m, &mid);
        // Round the circle, whose parameter spans 2 whatever the range, a hit outside the arc
        // lies either forwards from its end or backwards from its start: the nearer way moves
        // that end. A hit inside moves the end nearer to it.
        const OnCircle at = PlaceOnCircle(t, t0, t1);
        const bool moveStart = whichEnd == CURVE_END_START ||
                               (at.inside ? whichEnd != CURVE_END_END && d > c : at.back < at.fwd);
        *out = moveStart ? CrvNewArc3Pt(&best->point, &mid, &end) : CrvNewArc3Pt(&start, &mid, &best->point);
    }
    return *out ? CURVE_EDIT_DONE : CURVE_EDIT_NO_HIT;
}

int CurveFilletCurves(const GeoCurve* a, int aCircle, const GeoCurve* b, int bCircle,
                      double radius, const CPt2& pickA, const CPt2& pickB, GeoCurve** newA,
                      GeoCurve** newB, GeoCurve** arc)
{
    *newA = *newB = *arc = nullptr;
    if (radius <= g_geoZeroTol) {
        // A sharp corner: each curve that is no circle is extended or trimmed to the other.
        if (!aCircle && CurveExtendToBoundary(a, b, pickA, newA, CURVE_END_EITHER) == CURVE_EDIT_NO_HIT)
            return CURVE_FILLET_NO_CORNER;
        if (!bCircle)
            CurveExtendToBoundary(b, a, pickB, newB, CURVE_END_EITHER);
        return CURVE_FILLET_DONE;
    }

    // The solver starts from the nearest pair of end points. Curves that cross are cut for it
    // at the crossing nearest the picks to the parts picked, so that the arc lies in the corner
    // the picks name; the cut parts keep the curves' parameters.
    GeoCurve *sideA = nullptr, *sideB = nullptr;
    if (!aCircle && !bCircle) {
        const GeoIsx* nearest = nullptr;
        double best = 0;
        const std::vector<GeoIsx> hits = Hits(a, b, false);
        for (const GeoIsx& h : hits) {
            const double d = GeoDist(&h.point, &pickA) + GeoDist(&h.point, &pickB);
            if (!nearest || d < best) {
                nearest = &h;
                best = d;
            }
        }
        if (nearest) {
            sideA = PickedSide(a, nearest->param1.t, pickA);
            sideB = PickedSide(b, nearest->param2.t, pickB);
        }
    }
    GeoParam pa{}, pb{};
    GeoPt2 ta, tb, centre;
    const int found = CrvFillet(sideA ? sideA : a, sideB ? sideB : b, radius, &pa, &pb, &ta, &tb, &centre);
    CrvFree(sideA);
    CrvFree(sideB);
    if (!found)
        return CURVE_FILLET_NO_ARC;
    const GeoPt2 va{ta.x - centre.x, ta.y - centre.y}, vb{tb.x - centre.x, tb.y - centre.y};
    const int dir = GeoAngleBetween(&va, &vb) <= kPi ? 1 : -1;
    const GeoPt2 intoA = ArcTravel(centre, ta, dir);
    GeoPt2 intoB = ArcTravel(centre, tb, dir);
    GeoNeg(&intoB, &intoB);  // the arc arrives at b, so b's way into it runs backwards
    Range keepA{}, keepB{};
    if (!FilletRange(a, pa.t, intoA, keepA) || !FilletRange(b, pb.t, intoB, keepB))
        return CURVE_FILLET_OUTSIDE;

    *arc = CrvNewArcCSE(&centre, &ta, &tb, dir);
    if (!*arc)
        return CURVE_FILLET_NO_ARC;
    if (!aCircle && !AtEnd(a, pa.t))
        *newA = KeptPiece(a, keepA);
    if (!bCircle && !AtEnd(b, pb.t))
        *newB = KeptPiece(b, keepB);
    return CURVE_FILLET_DONE;
}

int CurveOffsetSide(const CPt2& point, const GeoCurve* curve, int dflt)
{
    switch (curve->type) {
    case CRV_LINE: {
        GeoPt2 start, tangent;
        if (!CrvStartPointTangent(curve, &start, &tangent))
            return dflt;
        const GeoPt2 v{point.x - start.x, point.y - start.y};
        if (GeoIsZero(&v))
            return dflt;
        const double angle = GeoAngleBetween(&tangent, &v);
        return NearMultipleOfPi(angle) ? dflt : angle > kPi ? 1 : -1;
    }
    case CRV_ARC: {
        GeoPt2 centre;
        double r = 0;
        int dir = 0;
        if (!CrvArcData(curve, &centre, &r, nullptr, nullptr, &dir))
            return dflt;
        const double dist = GeoDist(&point, &centre);
        if (std::fabs(dist - r) <= g_geoZeroTol)
            return dflt;
        const int outside = dist > r ? 1 : -1;
        return dir > 0 ? outside : -outside;
    }
    case CRV_PLINE: {
        // The side of the segment nearest the point.
        GeoParam p{};
        GeoPt2 foot;
        CrvProject(curve, &point, &p, &foot);
        GeoCurve* segment = CrvPlineSegment(curve, p.span - curve->start.span);
        const int side = segment ? CurveOffsetSide(point, segment, dflt) : dflt;
        CrvFree(segment);
        return side;
    }
    default: return dflt;
    }
}
