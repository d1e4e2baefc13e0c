#include "kernel/geo_line.h"

#include "kernel/geo_box.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_pt.h"

namespace {

MemCache s_linePool = {nullptr, 0, 0};

// Maps both end points with op.
template <class Op>
GeoLine* LineMapEnds(const GeoLine* src, GeoLine* dst, Op op)
{
    GeoPt2 p0 = LineP0(src), p1 = LineP1(src);
    op(&p0);
    op(&p1);
    return LineSet(&p0, &p1, dst);
}

}  // namespace

GeoPt2 LineP0(const GeoLine* line)
{
    return GeoPt2{line->x0, line->y0};
}

GeoPt2 LineP1(const GeoLine* line)
{
    return GeoPt2{line->x1, line->y1};
}

GeoLine* LineAlloc(void)
{
    return static_cast<GeoLine*>(MemCacheGet(&s_linePool, sizeof(GeoLine)));
}

void LineFree(void* line)
{
    MemCachePut(line, &s_linePool, nullptr);
}

GeoLine* LineNew(const GeoPt2* p0, const GeoPt2* p1)
{
    GeoLine* line = LineAlloc();
    return line ? LineSet(p0, p1, line) : nullptr;
}

GeoLine* LineCopy(const GeoLine* line)
{
    GeoLine* copy = LineAlloc();
    return copy ? LineCopyInto(line, copy) : nullptr;
}

GeoLine* LineSet(const GeoPt2* p0, const GeoPt2* p1, GeoLine* out)
{
    const GeoPt2 a = *p0, b = *p1;
    out->x0 = a.x;
    out->y0 = a.y;
    out->x1 = b.x;
    out->y1 = b.y;
    return out;
}

GeoLine* LineCopyInto(const GeoLine* src, GeoLine* dst)
{
    *dst = *src;
    return dst;
}

int LineEvalDerivs(const GeoLine* line, double t, int n, GeoPt2* out)
{
    if (n < 0)
        return 1;
    out[0] = GeoPt2{(1 - t) * line->x0 + t * line->x1, (1 - t) * line->y0 + t * line->y1};
    if (n >= 1)
        out[1] = GeoPt2{line->x1 - line->x0, line->y1 - line->y0};
    for (int k = 2; k <= n; ++k)
        out[k] = GeoPt2{0, 0};
    return 1;
}

int LinePointTangent(const GeoLine* line, double t, GeoPt2* point, GeoPt2* dir)
{
    GeoPt2 d[2];
    LineEvalDerivs(line, t, 1, d);
    if (point)
        *point = d[0];
    if (dir)
        *dir = d[1];
    return 1;
}

double LineProject(const GeoLine* line, const GeoPt2* q, GeoPt2* foot)
{
    const GeoPt2 p0 = LineP0(line), p1 = LineP1(line);
    return GeoProjectOnLine(&p0, &p1, q, foot);
}

GeoLine* LineOffset(const GeoLine* src, double d, GeoLine* dst)
{
    const GeoPt2 p0 = LineP0(src), p1 = LineP1(src);
    GeoPt2 u;
    GeoSub(&p1, &p0, &u);
    GeoUnit(&u, &u);  // a direction too short to normalise stands in as it is
    const GeoPt2 shift = {d * u.y, -d * u.x};
    return LineMapEnds(src, dst, [&](GeoPt2* p) { GeoAdd(p, &shift, p); });
}

double LineLength(const GeoLine* line, double a, double b)
{
    const GeoPt2 p0 = LineP0(line), p1 = LineP1(line);
    return GeoDist(&p0, &p1) * (b - a);
}

GeoLine* LineReverse(const GeoLine* src, GeoLine* dst)
{
    const GeoPt2 p0 = LineP0(src), p1 = LineP1(src);
    return LineSet(&p1, &p0, dst);
}

int LineGetSegment(const GeoLine* line, double a, double b, GeoPt2* p0, GeoPt2* p1, double* bulge)
{
    LineEvalDerivs(line, a, 0, p0);
    LineEvalDerivs(line, b, 0, p1);
    *bulge = 0.0;
    return 1;
}

GeoBox* LineBox(const GeoLine* line, double a, double b, GeoBox* box)
{
    GeoPt2 pa, pb;
    LineEvalDerivs(line, a, 0, &pa);
    LineEvalDerivs(line, b, 0, &pb);
    GeoBoxFromPt(box, &pa);
    return GeoBoxAddPt(box, &pb);
}

GeoLine* LineTranslate(const GeoLine* src, const GeoPt2* v, GeoLine* dst)
{
    const GeoPt2 d = *v;
    return LineMapEnds(src, dst, [&](GeoPt2* p) { GeoAdd(p, &d, p); });
}

GeoLine* LineScale(const GeoLine* src, const GeoPt2* o, double s, GeoLine* dst)
{
    const GeoPt2 off = *o;
    return LineMapEnds(src, dst, [&](GeoPt2* p) {
        GeoScale(p, s, p);
        GeoAdd(p, &off, p);
    });
}

GeoLine* LineRotateCS(const GeoLine* src, const GeoPt2* centre, double c, double s, GeoLine* dst)
{
    const GeoPt2 o = *centre;
    return LineMapEnds(src, dst, [&](GeoPt2* p) { GeoRotatePtCS(p, &o, c, s, p); });
}

GeoLine* LineMirror(const GeoLine* src, const GeoPt2* point, const GeoPt2* normal, GeoLine* dst)
{
    const GeoPt2 q = *point, n = *normal;
    return LineMapEnds(src, dst, [&](GeoPt2* p) { GeoMirrorPt(p, &q, &n, p); });
}
