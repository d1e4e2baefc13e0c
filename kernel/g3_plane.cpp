// Finding the plane that holds a 3-D curve.
#include "kernel/geo_curve3.h"

#include "kernel/g3_internal.h"
#include "kernel/geo_tol.h"
#include "kernel/pline_iter.h"

#include <cmath>

namespace {

// Points fed one by one: 0 none yet, 1 a first point, 2 a second distinct point, 3 a plane
// through three points, 4 and more once points leave that plane.
struct PlaneDetector {
    int state = 0;
    G3Vec first{}, second{}, normal{};
    double d = 0;

    void Feed(const G3Vec& p)
    {
        const double tol = g_geoPointTol;
        switch (state) {
        case 0:
            first = p;
            state = 1;
            break;
        case 1:
            if (std::fabs(p.x - first.x) > tol || std::fabs(p.y - first.y) > tol ||
                std::fabs(p.z - first.z) > tol) {
                second = p;
                state = 2;
            }
            break;
        case 2: {
            const G3Vec n = G3Cross(G3Sub(second, first), G3Sub(p, first));
            // Normalizing fails while p is on the line through first and second, so the detector
            // stays in state 2 until a point off that line arrives.
            if (G3Normalize(&n, &normal)) {
                d = G3Dot(normal, first);
                // Turns the normal so that d is not negative: points on z = -2 with normal (0, 0,
                // 1) give d = -2, which becomes (0, 0, -1) and 2.
                if (d < 0) {
                    normal = G3Scale(normal, -1);
                    d = -d;
                }
                state = 3;
            }
            break;
        }
        default:
            if (std::fabs(G3Dot(normal, p) - d) > tol)
                ++state;
            break;
        }
    }
};

// normal and dist are written just for status 0, the one case that returns 1; null outputs are
// skipped.
int Report(int status, const G3Vec& n, double d, G3Vec* normal, double* dist, int* out)
{
    if (out)
        *out = status;
    if (status == 0) {
        if (normal)
            *normal = n;
        if (dist)
            *dist = d;
    }
    return status == 0;
}

}  // namespace

int G3CurvePlane(const G3Curve* curve, G3Vec* normal, double* d, int* status)
{
    switch (curve->type) {
    case CRV_LINE: return Report(1, G3Vec{}, 0, normal, d, status);
    case CRV_ARC: {
        const G3Arc* arc = static_cast<const G3Arc*>(curve->geom);
        // W points to the side the arc bulges to, so W x chord is the axis it turns
        // counter-clockwise about: (1, 0, 0) to (-1, 0, 0) with W = (0, 1, 0) gives (0, 0, 2). A
        // straight arc has a zero product and ends with status 1.
        const G3Vec cross = G3Cross(G3ArcW(arc), G3Sub(G3ArcP1(arc), G3ArcP0(arc)));
        G3Vec n;
        if (!G3Normalize(&cross, &n))
            return Report(1, G3Vec{}, 0, normal, d, status);
        return Report(0, n, G3Dot(n, G3ArcP0(arc)), normal, d, status);
    }
    case CRV_PLINE: {
        PlaneDetector det;
        PlineVisitPieces(static_cast<const G3Pline*>(curve->geom), [&](const GeoPlinePiece* piece, int) {
            for (int i = 0; i < piece->count && det.state <= 3; ++i)
                det.Feed(G3Vec{piece->v[6 * i], piece->v[6 * i + 1], piece->v[6 * i + 2]});
            // Vertices can share a plane that an arc between them leaves, so the middle points of
            // the segments are tested too.
            for (int i = 0; i + 1 < piece->count && det.state <= 3; ++i) {
                const double* seg = piece->v + 6 * i;
                const G3Vec p0 = {seg[0], seg[1], seg[2]}, w = {seg[3], seg[4], seg[5]},
                            p1 = {seg[6], seg[7], seg[8]};
                // The arc's middle point: the chord's middle plus half the chord times W.
                const G3Vec mid = G3Add(G3Scale(G3Add(p0, p1), 0.5), G3Scale(w, G3Len(G3Sub(p1, p0)) / 2));
                det.Feed(mid);
            }
            return false;
        });
        // Status 1 when the points fix no plane (too few, or collinear), 0 when they all kept to
        // it, 2 once one left it.
        const int st = det.state <= 2 ? 1 : det.state == 3 ? 0 : 2;
        return Report(st, det.normal, det.d, normal, d, status);
    }
    default:
        if (status)
            *status = 1;
        return 0;
    }
}
