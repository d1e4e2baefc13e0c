#include "model/contour_chain.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "kernel/geo_pt.h"
#include "model/curve_end_index.h"

#include <new>

namespace {

GeoPt2 StartOf(const GeoCurve* curve)
{
    GeoPt2 p{0, 0};
    CrvStartPoint(curve, &p);
    return p;
}

GeoPt2 EndOf(const GeoCurve* curve)
{
    GeoPt2 p{0, 0};
    CrvEndPoint(curve, &p);
    return p;
}

// Moves curve k from curves into contour, at its front or its back, turned so that its
// touching end meets the contour. 0 (nothing moved) when memory ran out.
int MoveTouching(GeoList* curves, CurveEndIndex& index, int k, GeoList* contour, bool front, int atStart)
{
    GeoCurve* curve = index.Curve(k);
    if (!(front ? LstInsertAfter(contour, nullptr, curve) : LstAppend(contour, curve)))
        return 0;
    LstRemoveNode(curves, index.Node(k));
    index.Take(k);
    // In front the end must meet the contour's start; at the back the start its end.
    if (front == (atStart != 0))
        CrvReverse(curve);
    return 1;
}

// Grows contour from its first curve, running from start to end, until it closes or
// nothing touches its ends.
int GrowContour(GeoList* curves, CurveEndIndex& index, GeoList* contour, GeoPt2 start, GeoPt2 end)
{
    int atStart = 0;
    int k = -1;
    while (!GeoPtEqual(&start, &end) && (k = index.Find(start, &atStart)) >= 0) {
        if (!MoveTouching(curves, index, k, contour, true, atStart))
            return 0;
        start = StartOf(static_cast<GeoCurve*>(LstFirstData(contour)));
    }
    while (!GeoPtEqual(&start, &end) && (k = index.Find(end, &atStart)) >= 0) {
        if (!MoveTouching(curves, index, k, contour, false, atStart))
            return 0;
        end = EndOf(static_cast<GeoCurve*>(LstLastData(contour)));
    }
    return 1;
}

// Every curve of the index into contours, each contour started by the first curve left.
int ChainIndexed(GeoList* curves, CurveEndIndex& index, GeoList* contours)
{
    for (int first; (first = index.First()) >= 0;) {
        // The next contour most often starts at the next curve.
        index.Prefetch(first);
        index.Prefetch(first + 1);
        GeoList* contour = LstCreate();
        if (!contour || !LstAppend(contour, index.Curve(first))) {
            LstDestroy(contour);
            return 0;
        }
        if (!LstAppend(contours, contour)) {
            LstDestroy(contour);
            return 0;
        }
        LstRemoveNode(curves, index.Node(first));
        index.Take(first);
        if (!GrowContour(curves, index, contour, index.StartPoint(first), index.EndPoint(first)))
            return 0;
    }
    return 1;
}

}  // namespace

int FindCurveAtPoint(GeoList* curves, GeoListNode** node, const GeoPt2& p, int* atStart)
{
    for (GeoListNode* n = LstHead(curves); n; n = LstTail(n)) {
        const GeoCurve* curve = static_cast<const GeoCurve*>(LstData(n));
        const GeoPt2 s = StartOf(curve);
        const GeoPt2 e = EndOf(curve);
        const int touchesStart = GeoPtEqual(&s, &p);
        if (touchesStart || GeoPtEqual(&e, &p)) {
            if (node)
                *node = n;
            if (atStart)
                *atStart = touchesStart;
            return 1;
        }
    }
    return 0;
}

int ChainCurves(GeoList* curves, GeoList* contours)
{
    if (!curves || !contours)
        return 0;
    try {
        CurveEndIndex index(curves);
        return ChainIndexed(curves, index, contours);
    } catch (const std::bad_alloc&) {
        return 0;  // the index could not be built: nothing has moved
    }
}
