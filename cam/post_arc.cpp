#include "cam/post_arc.h"

#include "cam/post_state.h"
#include "cam/post_words.h"
#include "cam/toolpath_element.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_tol.h"

#include <algorithm>
#include <cmath>

static const double kOutputStep = 0.0001;  // the resolution of X, Y, Z, I, J and K

static int ArcPlane(const G3Curve* curve)
{
    G3Vec normal;
    double offset = 0.0;
    int status = 0;
    if (!G3CurvePlane(curve, &normal, &offset, &status))
        return POST_PLANE_XY;
    G3Vec n;
    if (!G3Normalize(&normal, &n))
        return POST_PLANE_XY;
    if (std::fabs(std::fabs(n.x) - 1.0) <= g_geoZeroTol)
        return POST_PLANE_YZ;
    if (std::fabs(std::fabs(n.y) - 1.0) <= g_geoZeroTol)
        return POST_PLANE_XZ;
    return POST_PLANE_XY;
}

// The arc as the G code of its plane sees it (looking down the third axis: G17 Z, G18 Y,
// G19 X): turn -1 clockwise, 1 counter-clockwise, and its sweep. 0 when the arc cannot be
// projected into the plane.
static int ArcInPlane(const G3Curve* curve, int plane, int* turn, double* sweep)
{
    G3Vec origin = {0, 0, 0};
    G3Vec ax = {1, 0, 0}, ay = {0, 1, 0};
    if (plane == POST_PLANE_YZ) {
        ax = G3Vec{0, 1, 0};
        ay = G3Vec{0, 0, 1};
    } else if (plane == POST_PLANE_XZ) {
        // Z then X: the frame X, Z would look from -Y and swap G2 and G3.
        ax = G3Vec{0, 0, 1};
        ay = G3Vec{1, 0, 0};
    }
    int dir = 0;
    if (!G3ArcInFrame(curve, &origin, &ax, &ay, &dir, sweep))
        return 0;
    *turn = dir == -1 ? -1 : 1;
    return 1;
}

namespace {

// The axes of a plane as the G code of its plane sees them (first, second) and the third.
struct PlaneAxes {
    int u, v, w;
};

PlaneAxes AxesOf(int plane)
{
    if (plane == POST_PLANE_YZ)
        return PlaneAxes{1, 2, 0};
    if (plane == POST_PLANE_XZ)
        return PlaneAxes{2, 0, 1};
    return PlaneAxes{0, 1, 2};
}

double Axis(const G3Vec& p, int axis)
{
    return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
}

G3Vec WithAxes(const PlaneAxes& a, double u, double v, double w)
{
    double c[3];
    c[a.u] = u;
    c[a.v] = v;
    c[a.w] = w;
    return G3Vec{c[0], c[1], c[2]};
}

// The smallest radius kept as an arc, in the job's units. A controller refuses a radius
// below 0.00005 inch (0.00127 mm) as a zero radius, and radii at the two ends that differ
// by more than 0.0005 inch (0.005 mm) and 0.1 %. The written start, end and centre each
// round by half an output step per axis, so the radii it reads stay within three steps of
// the arc's own: above the zero radius, and far inside the slack between the ends.
double SmallestArcRadius(int metric)
{
    return (metric ? 0.00127 : 0.00005) + 3 * kOutputStep;
}

// The arc as straight moves whose chords stay within a quarter output step of it, so that
// with the rounding of their ends they keep within the output step.
void WriteChords(PostState* s, const TpArcData* arc, const PlaneAxes& a, int turn, double sweep)
{
    const G3Vec start = {s->x, s->y, s->z};
    const double cu = Axis(arc->centre, a.u), cv = Axis(arc->centre, a.v);
    const double r = std::hypot(Axis(start, a.u) - cu, Axis(start, a.v) - cv);
    const double sag = kOutputStep / 4;
    const double most = r > sag ? 2 * std::acos(1 - sag / r) : 2 * M_PI;
    const int n = std::min(256, std::max(1, (int)std::ceil(sweep / most)));
    const double a0 = std::atan2(Axis(start, a.v) - cv, Axis(start, a.u) - cu);
    const double w0 = Axis(start, a.w), w1 = Axis(arc->end, a.w);
    for (int k = 1; k < n; ++k) {
        const double f = double(k) / n, angle = a0 + turn * sweep * f;
        const G3Vec p = WithAxes(a, cu + r * std::cos(angle), cv + r * std::sin(angle), w0 + (w1 - w0) * f);
        // A point the words cannot tell from the last one written is passed over.
        if (PostAxisDue(p.x, g_postModal.x) || PostAxisDue(p.y, g_postModal.y) || PostAxisDue(p.z, g_postModal.z))
            PostLinearMove(s, &p);
    }
    PostLinearMove(s, &arc->end);
}

}  // namespace

void PostWriteArc(PostState* s, const TpArcData* arc)
{
    int plane = ArcPlane(arc->curve);
    int turn = 0;
    double sweep = 0.0;
    if (!ArcInPlane(arc->curve, plane, &turn, &sweep) || !std::isfinite(arc->radius)) {
        PostLinearMove(s, &arc->end);
        return;
    }
    const PlaneAxes axes = AxesOf(plane);
    const G3Vec from = {s->x, s->y, s->z};
    const double radius = std::hypot(Axis(from, axes.u) - Axis(arc->centre, axes.u),
                                     Axis(from, axes.v) - Axis(arc->centre, axes.v));
    const G3Vec& e = arc->end;
    const bool ends = PostAxisDue(e.x, g_postModal.x) || PostAxisDue(e.y, g_postModal.y) ||
                      PostAxisDue(e.z, g_postModal.z);
    if (!ends && sweep < M_PI) {
        // Ends that meet at the output precision: a short arc is not written at all, since
        // a controller would cut it as a full circle.
        s->x = e.x;
        s->y = e.y;
        s->z = e.z;
        return;
    }
    if (!(radius >= SmallestArcRadius(s->metric))) {
        WriteChords(s, arc, axes, turn, sweep);
        return;
    }
    if (!ends) {
        // A whole turn (or all but one) is written as a full circle with every end word.
        g_postModal.x = e.x + 1.0;
        g_postModal.y = e.y + 1.0;
        g_postModal.z = e.z + 1.0;
    }
    char x[POST_WORD_MAX], y[POST_WORD_MAX], z[POST_WORD_MAX];
    const char* xw = PostXWord(e.x, x);
    const char* yw = PostYWord(e.y, y);
    const char* zw = PostZWord(e.z, z);
    s->feed = s->linearFeed;
    double cx = arc->centre.x, cy = arc->centre.y, cz = arc->centre.z;
    if (s->arcIncremental) {
        cx -= s->x;
        cy -= s->y;
        cz -= s->z;
    }
    char i1[POST_WORD_MAX], i2[POST_WORD_MAX];
    const char* centre1 = plane == POST_PLANE_YZ ? PostLetterNumber('J', cy, 4, i1)
                                                 : PostLetterNumber('I', cx, 4, i1);
    const char* centre2 = plane == POST_PLANE_XY ? PostLetterNumber('J', cy, 4, i2)
                                                 : PostLetterNumber('K', cz, 4, i2);
    char g[POST_WORD_MAX];
    if (plane != s->lastPlane) {
        // The plane word is not a motion code: the modal G stays as it is.
        static const char* const kPlaneWords[] = {"G17", "G18", "G19"};
        PostWriteBlock(s, &kPlaneWords[plane], 1);
    }
    char f[POST_WORD_MAX];
    const char* words[] = {PostGCode(turn < 0 ? 2 : 3, g), xw, yw, zw, centre1, centre2,
                           PostFWord(s->feed, f)};
    PostWriteBlock(s, words, 7);
    s->lastPlane = plane;
    s->x = e.x;
    s->y = e.y;
    s->z = e.z;
}
