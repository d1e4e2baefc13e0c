// 3-D vectors, frames and boxes.
#include "kernel/g3_internal.h"

#include "kernel/geo_tol.h"

#include <algorithm>
#include <cmath>

G3Vec G3Add(const G3Vec& a, const G3Vec& b)
{
    return G3Vec{a.x + b.x, a.y + b.y, a.z + b.z};
}

G3Vec G3Sub(const G3Vec& a, const G3Vec& b)
{
    return G3Vec{a.x - b.x, a.y - b.y, a.z - b.z};
}

G3Vec G3Scale(const G3Vec& a, double s)
{
    return G3Vec{a.x * s, a.y * s, a.z * s};
}

double G3Dot(const G3Vec& a, const G3Vec& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Swapping the arguments flips the sign, and the bulge sign in G3ArcSegToPlanar depends on their
// order.
G3Vec G3Cross(const G3Vec& a, const G3Vec& b)
{
    return G3Vec{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double G3Len(const G3Vec& a)
{
    return std::sqrt(G3Dot(a, a));
}

G3Vec* G3Set(double x, double y, double z, G3Vec* out)
{
    *out = G3Vec{x, y, z};
    return out;
}

G3Vec* G3Copy(const G3Vec* src, G3Vec* dst)
{
    *dst = *src;
    return dst;
}

int G3Normalize(const G3Vec* v, G3Vec* out)
{
    const double l1 = std::fabs(v->x) + std::fabs(v->y) + std::fabs(v->z);
    // The negated comparison makes NaN fail as well; out is left alone on failure.
    if (!(l1 > g_geoZeroTol))
        return 0;
    // Dividing by the sum first brings the components to at most 1, so squaring them cannot
    // overflow: (3e200, 4e200, 0) becomes (3/7, 4/7, 0), of length 5/7, and then (0.6, 0.8, 0).
    const G3Vec s = G3Scale(*v, 1 / l1);
    *out = G3Scale(s, 1 / G3Len(s));
    return 1;
}

int G3IsOrthoPair(const G3Vec* X, const G3Vec* Y)
{
    const double xx = G3Dot(*X, *X), yy = G3Dot(*Y, *Y);
    // Scaling by the squared lengths makes the test relative, so long and short pairs are judged
    // alike. Two zero vectors pass.
    const double scale = (xx + yy) * g_geoZeroTol;
    return std::fabs(xx - yy) <= scale && std::fabs(G3Dot(*X, *Y)) <= scale;
}

int G3IsOrthonormal(const G3Vec* X, const G3Vec* Y)
{
    const double z = g_geoZeroTol;
    // A length off by e changes its square by about 2e, hence 2 * z.
    return G3IsOrthoPair(X, Y) && std::fabs(G3Dot(*X, *X) - 1) <= 2 * z &&
           std::fabs(G3Dot(*Y, *Y) - 1) <= 2 * z;
}

G3Vec G3LiftPt(const G3Frame* f, const GeoPt2* p)
{
    return G3Add(f->O, G3LiftVec(f, p));
}

// Leaves out the origin, so a bulge vector does not depend on where the frame sits.
G3Vec G3LiftVec(const G3Frame* f, const GeoPt2* v)
{
    return G3Add(G3Scale(f->X, v->x), G3Scale(f->Y, v->y));
}

// Undoes G3LiftPt when X and Y are orthonormal; the part of p off the plane is dropped.
GeoPt2 G3ProjectPt(const G3Frame* f, const G3Vec* p)
{
    const G3Vec d = G3Sub(*p, f->O);
    return GeoPt2{G3Dot(d, f->X), G3Dot(d, f->Y)};
}

void G3BoxFromPt(G3Box* box, const G3Vec& p)
{
    *box = G3Box{p.x, p.y, p.z, p.x, p.y, p.z};
}

void G3BoxAddPt(G3Box* box, const G3Vec& p)
{
    box->xmin = std::min(box->xmin, p.x);
    box->ymin = std::min(box->ymin, p.y);
    box->zmin = std::min(box->zmin, p.z);
    box->xmax = std::max(box->xmax, p.x);
    box->ymax = std::max(box->ymax, p.y);
    box->zmax = std::max(box->zmax, p.z);
}

void G3BoxUnion(G3Box* box, const G3Box& other)
{
    // Two opposite corners are enough as long as other has min <= max on each axis.
    G3BoxAddPt(box, G3Vec{other.xmin, other.ymin, other.zmin});
    G3BoxAddPt(box, G3Vec{other.xmax, other.ymax, other.zmax});
}
