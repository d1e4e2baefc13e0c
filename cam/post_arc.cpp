#include "cam/post_arc.h"

#include "cam/post_state.h"
#include "cam/post_words.h"
#include "cam/toolpath_element.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_tol.h"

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
    GeoCurve* planar = G3CurveToPlanar(curve, &origin, &ax, &ay);
    if (!planar)
        return 0;
    int dir = 0;
    *turn = CrvArcDirection(planar, &dir) && dir == -1 ? -1 : 1;
    int ok = CrvArcSweep(planar, sweep);
    CrvFree(planar);
    return ok;
}

void PostWriteArc(PostState* s, const TpArcData* arc)
{
    int plane = ArcPlane(arc->curve);
    int turn = 0;
    double sweep = 0.0;
    if (!ArcInPlane(arc->curve, plane, &turn, &sweep) || !(arc->radius >= kOutputStep) ||
        !std::isfinite(arc->radius)) {
        PostLinearMove(s, &arc->end);
        return;
    }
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

    const G3Vec& e = arc->end;
    char x[POST_WORD_MAX], y[POST_WORD_MAX], z[POST_WORD_MAX];
    const char* xw = PostXWord(e.x, x);
    const char* yw = PostYWord(e.y, y);
    const char* zw = PostZWord(e.z, z);
    if (!xw && !yw && !zw) {
        // Ends that meet at the output precision: a whole turn (or all but one) is written
        // as a full circle, a short arc not at all, since a controller would cut it as one.
        if (sweep < M_PI) {
            s->x = e.x;
            s->y = e.y;
            s->z = e.z;
            return;
        }
        g_postModal.x = e.x + 1.0;
        g_postModal.y = e.y + 1.0;
        g_postModal.z = e.z + 1.0;
        xw = PostXWord(e.x, x);
        yw = PostYWord(e.y, y);
        zw = PostZWord(e.z, z);
    }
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
