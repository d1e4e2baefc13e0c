/*
 * Saves and restores the global tolerances around each test and builds random polylines whose x
 * grows with every vertex.
 */
#include "kernel_support.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_tol.h"

void TolGuard::SetUp()
{
    point_ = g_geoPointTol;
    zero_ = g_geoZeroTol;
    fine_ = g_geoFineTol;
}

void TolGuard::TearDown()
{
    g_geoPointTol = point_;
    g_geoZeroTol = zero_;
    g_geoFineTol = fine_;
}

GeoCurve* RandomPline(Rng& r, int n, int piece)
{
    GeoPt2 p = r.Pt(20);
    GeoCurve* c = CrvStartPline(&p);
    for (int i = 1; i < n; ++i) {
        if (piece && i % piece == 0)
            PlineAddPiece(CrvPline(c), piece + 1);
        const GeoPt2 q = {p.x + r.Uniform(0.5, 3), p.y + r.Uniform(-2, 2)};
        // Int(0, 2) gives 0 one time in three, so about a third of the segments are straight.
        CrvPlineAddSegment(c, &p, &q, r.Int(0, 2) ? r.Uniform(-1.2, 1.2) : 0, 1e-9);
        p = q;
    }
    return c;
}
