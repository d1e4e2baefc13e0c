// The extents and curve sinks of the text layout.
#include "kernel/geo_box.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "kernel/geo_tol.h"
#include "model/pt2.h"
#include "model/text_arc.h"
#include "model/text_layout.h"

#include <cmath>

namespace {

struct ExtentsTarget {
    GeoBox* box;
    bool afterMove;  // the move's point joins the box only when a stroke follows it
};

int TextExtentsSink(TextLayoutRec* t, const GeoPt2* p, int isMove)
{
    ExtentsTarget* target = static_cast<ExtentsTarget*>(t->user);
    if (isMove) {
        target->afterMove = true;
        return 1;
    }
    if (target->afterMove) {
        GeoBoxAddPt(target->box, &t->last);
        target->afterMove = false;
    }
    switch (t->segState) {
    case TEXT_SEG_CONTROL:
        t->segStart = t->last;
        return 1;
    case TEXT_SEG_QUAD:
        AddArcExtremePoints(t->segStart, QuadMidPoint(t->segStart, t->last, *p), *p, *target->box);
        break;
    case TEXT_SEG_ARC:
        AddArcExtremePoints(t->segStart, t->last, *p, *target->box);
        break;
    default:
        break;
    }
    GeoBoxAddPt(target->box, p);
    return 1;
}

// A line when the three points lie in a row, else the arc through them.
GeoCurve* ArcOrLine(const GeoPt2& start, const GeoPt2& mid, const GeoPt2& end)
{
    const GeoPt2 chord = {end.x - start.x, end.y - start.y};
    const GeoPt2 toEnd = {end.x - mid.x, end.y - mid.y};
    const double cross = chord.x * toEnd.y - chord.y * toEnd.x;
    if (!(std::fabs(cross) > g_geoZeroTol))
        return CrvNewLine(&start, &end);
    return CrvNewArc3Pt(&start, &mid, &end);
}

}  // namespace

int TextCurveSink(TextLayoutRec* t, const GeoPt2* p, int isMove)
{
    if (isMove)
        return 1;
    GeoCurve* curve = nullptr;
    switch (t->segState) {
    case TEXT_SEG_LINE:
        curve = CrvNewLine(&t->last, p);
        break;
    case TEXT_SEG_CONTROL:
        t->segStart = t->last;
        return 1;
    case TEXT_SEG_QUAD:
        curve = ArcOrLine(t->segStart, QuadMidPoint(t->segStart, t->last, *p), *p);
        break;
    case TEXT_SEG_ARC:
        curve = ArcOrLine(t->segStart, t->last, *p);
        break;
    default:
        return 1;
    }
    if (!curve)
        return 1;
    if (!LstAppend(static_cast<GeoList*>(t->user), curve)) {
        CrvFree(curve);
        return 0;
    }
    return 1;
}

void TextComputeExtents(const CFontAttr* font, double widthFactor, double height, double angle, int mirror,
                        const CPt2& insertion, const char* text, CViewport* vp, GeoBox& box)
{
    GeoBoxFromPt(&box, &insertion);
    ExtentsTarget target = {&box, false};
    TextLayout(widthFactor, height, angle, mirror, insertion, text, vp, TextExtentsSink, &target, font);
}

void TextToCurves(const CFontAttr* font, double widthFactor, double height, double angle, int mirror,
                  const CPt2& insertion, const char* text, CViewport* vp, GeoList* curves)
{
    if (curves)
        TextLayout(widthFactor, height, angle, mirror, insertion, text, vp, TextCurveSink, curves, font);
}
