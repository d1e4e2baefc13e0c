#include "glyfex/glyph_walk.h"

#include "glyfex/glyph_emit.h"
#include "glyfex/glyph_flatten.h"
#include "platform/font_outline.h"

#include <cstring>

namespace {

constexpr size_t kHeaderBytes = 16;
constexpr size_t kRecordBytes = 4;
constexpr size_t kPointBytes = 8;

struct GlyphWalk {
    const GlyphSink* sink;
    GlyphPath path;
    int level;
    int first;  // no point of the current polygon emitted yet
};

uint32_t ReadU32(const unsigned char* p)
{
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

uint16_t ReadU16(const unsigned char* p)
{
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

GlyphFixedPt ReadPoint(const unsigned char* p)
{
    return {int32_t(ReadU32(p)), int32_t(ReadU32(p + 4))};
}

// The contour's first point is its start (event 0), every later one a line to it.
int EmitPoint(GlyphWalk* w, int32_t x, int32_t y)
{
    int event = w->first ? GLYPH_EV_MOVE : GLYPH_EV_LINE;
    w->first = 0;
    return GlyphEmit(w->sink, &w->path, event, x, y);
}

int WalkLines(GlyphWalk* w, const unsigned char* points, int n)
{
    for (int i = 0; i < n; i++) {
        GlyphFixedPt p = ReadPoint(points + i * kPointBytes);
        if (!EmitPoint(w, GlyphFixedToInt(p.x), GlyphFixedToInt(p.y)))
            return 0;
    }
    return 1;
}

int EmitQuad(GlyphWalk* w, GlyphFixedPt start, GlyphFixedPt control, GlyphFixedPt end)
{
    if (w->sink->flags & GLYPH_QUADRATICS) {
        if (w->first) {
            w->first = 0;
            if (!GlyphEmit(w->sink, &w->path, GLYPH_EV_MOVE, GlyphFixedFloor(start.x), GlyphFixedFloor(start.y)))
                return 0;
        }
        w->path.ctrlX = GlyphFixedFloor(control.x);
        w->path.ctrlY = GlyphFixedFloor(control.y);
        return GlyphEmit(w->sink, &w->path, GLYPH_EV_QUAD, GlyphFixedFloor(end.x), GlyphFixedFloor(end.y));
    }
    GlyphIntPt flat[GLYPH_FLATTEN_MAX];
    int count = 0;
    GlyphFlattenQuad(flat, start, control, end, w->level, &count);
    for (int i = 0; i < count; i++)
        if (!EmitPoint(w, flat[i].x, flat[i].y))
            return 0;
    return 1;
}

// Each point is a control point; its segment ends at the midpoint of it and the next
// point, or at the next point itself when that is the record's last.
int WalkQuadratics(GlyphWalk* w, GlyphFixedPt start, const unsigned char* points, int n)
{
    for (int i = 0; i + 1 < n; i++) {
        GlyphFixedPt control = ReadPoint(points + i * kPointBytes);
        GlyphFixedPt next = ReadPoint(points + (i + 1) * kPointBytes);
        GlyphFixedPt end = (i + 2 == n) ? next : GlyphFixedMid(control, next);
        if (!EmitQuad(w, start, control, end))
            return 0;
        start = end;
    }
    return 1;
}

// Walks the records of one polygon between rec and end; 0 when the callback stopped it.
int WalkPolygon(GlyphWalk* w, GlyphFixedPt polyStart, const unsigned char* rec, const unsigned char* end)
{
    const GlyphSink* sink = w->sink;
    GlyphPath* path = &w->path;
    GlyphFixedPt segStart = polyStart;
    w->first = 1;
    while (size_t(end - rec) >= kRecordBytes) {
        uint16_t type = ReadU16(rec);
        size_t declared = ReadU16(rec + 2);
        size_t room = (size_t(end - rec) - kRecordBytes) / kPointBytes;
        int n = int(declared < room ? declared : room);
        const unsigned char* points = rec + kRecordBytes;
        int ok = 1;
        if (type == TT_PRIM_LINE)
            ok = WalkLines(w, points, n);
        else if (type == TT_PRIM_QSPLINE)
            ok = WalkQuadratics(w, segStart, points, n);
        if (!ok)
            return 0;
        if (n > 0)
            segStart = ReadPoint(points + (n - 1) * kPointBytes);
        if (declared > room)
            break;  // the record runs past its polygon
        rec = points + n * kPointBytes;
    }
    if (w->first)
        return 1;  // nothing of this polygon was reported
    int negate = (sink->flags & GLYPH_NEGATE_Y) != 0;
    if (!GlyphEmit(sink, path, GLYPH_EV_LINE, GlyphFixedFloor(polyStart.x), GlyphFixedFloor(polyStart.y)))
        return 0;
    if (!GlyphEmit(sink, path, GLYPH_EV_LINE, path->startX, negate ? -path->startY : path->startY))
        return 0;
    return GlyphEmit(sink, path, GLYPH_EV_CLOSE, path->curX, negate ? -path->curY : path->curY);
}

}  // namespace

void GlyphWalkOutline(const unsigned char* outline, size_t size, const GlyphSink* sink, int level)
{
    GlyphWalk w;
    std::memset(&w, 0, sizeof w);
    w.sink = sink;
    w.path.user = sink->user;
    w.level = level;

    size_t pos = 0;
    while (size - pos >= kHeaderBytes) {
        const unsigned char* header = outline + pos;
        size_t cb = ReadU32(header);
        if (cb < kHeaderBytes)
            break;
        size_t polyBytes = cb < size - pos ? cb : size - pos;
        if (ReadU32(header + 4) == TT_POLYGON_TYPE &&
            !WalkPolygon(&w, ReadPoint(header + 8), header + kHeaderBytes, header + polyBytes))
            break;
        pos += polyBytes;
    }
    GlyphFreePoints(&w.path);
}
