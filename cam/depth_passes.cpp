#include "cam/depth_passes.h"

#include "cam/toolpath_element.h"
#include "cam/toolpath_params.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_tol.h"
#include "model/contour_chain.h"

#include <algorithm>
#include <cmath>

namespace {

// The approach clearance of the builder is 0.07 inch; in a millimetre job the same
// distance, never above the rapid height.
void SetApproachClearance(const ToolpathParams* p, TpBuilder* b)
{
    double clearance = p->metric ? 0.07 * 25.4 : 0.07;
    const double room = p->rapidHeight - p->topOfStock;
    if (room > 0.0)
        clearance = std::min(clearance, room);
    b->approachClearance = clearance;
}

// Polylines become their segments, so that the chaining sees lines and arcs only.
int ExplodePolylines(GeoList* curves)
{
    for (GeoListNode* n = LstHead(curves); n;) {
        GeoListNode* next = LstTail(n);
        GeoCurve* c = (GeoCurve*)LstData(n);
        if (c && c->type == CRV_PLINE) {
            GeoList* pieces = CrvPlineExplode(c, nullptr);
            if (!pieces)
                return 0;
            GeoListNode* at = n;
            for (GeoListNode* p = LstHead(pieces); p; p = LstTail(p))
                at = LstInsertAfter(curves, at, LstData(p));
            LstDestroy(pieces);
            LstRemoveNode(curves, n);
            CrvFree(c);
        }
        n = next;
    }
    return 1;
}

}  // namespace

std::vector<double> EngraveLevels(const ToolpathParams* p)
{
    std::vector<double> levels;
    const double inc = p->depthIncrement;
    const double top = p->topOfStock;
    const double final = p->finalDepth;
    // A negative finish amount would cut below the final depth.
    const double finish = final + std::max(p->finishAmount, 0.0);
    if (!(inc > 0.0) || !std::isfinite(top) || !std::isfinite(final) || !std::isfinite(finish))
        return levels;
    const double span = std::max(top, finish) - std::min(final, finish);
    if (span / inc > ENGRAVE_MAX_LEVELS)
        return levels;
    // Levels are counted from a base rather than summed, so that rounding never adds a
    // sliver level just above the final depth.
    bool pending = p->finishPass != 0;
    double base = top;
    int k = 0;
    const double tol = g_geoZeroTol;
    for (;;) {
        double z = base - ++k * inc;
        bool last = false;
        if (pending) {
            if (z <= finish + tol) {
                z = finish;
                pending = false;
                base = z;
                k = 0;
            }
        } else if (z <= final + tol) {
            z = final;
            last = true;
        }
        levels.push_back(z);
        if (last || levels.size() > size_t(ENGRAVE_MAX_LEVELS))
            break;
    }
    return levels;
}

int EmitContourPass(const GeoList* contour, TpBuilder* b, GeoList* out)
{
    GeoPt2 s;
    if (!CrvStartPoint((const GeoCurve*)LstFirstData(contour), &s))
        return 1;
    if (std::fabs(s.x - b->position.x) > g_geoZeroTol || std::fabs(s.y - b->position.y) > g_geoZeroTol) {
        TpAppend(out, TpMakeRetract(b));
        TpAppend(out, TpMakeRapid(b, s.x, s.y));
        TpAppend(out, TpMakeRapidPlunge(b, b->topOfStock + b->approachClearance));
    }
    TpAppend(out, TpMakePlunge(b, b->cuttingLevel));
    for (GeoListNode* n = LstHead(contour); n; n = LstTail(n)) {
        const GeoCurve* c = (const GeoCurve*)LstData(n);
        GeoPt2 start, end;
        if (!CrvStartPoint(c, &start))
            continue;
        if (c->type == CRV_ARC)
            TpAppend(out, TpMakeArc(b, c));
        else if (c->type == CRV_LINE && CrvEndPoint(c, &end))
            TpAppend(out, TpMakeLinear(b, end.x, end.y));
    }
    return 1;
}

int MakeEngravePasses(GeoList* curves, const ToolpathParams* params, GeoList* out)
{
    const std::vector<double> levels = EngraveLevels(params);
    if (levels.empty() || !curves || curves->count == 0)
        return 0;
    GeoList* contours = LstCreate();
    if (!contours)
        return 0;
    if (!ExplodePolylines(curves) || !ChainCurves(curves, contours)) {
        FreeListOfLists(contours);
        return 0;
    }
    TpBuilder b;
    TpInitBuilder(params, &b);
    SetApproachClearance(params, &b);
    bool first = true;
    for (GeoListNode* n = LstHead(contours); n; n = LstTail(n)) {
        const GeoList* contour = (const GeoList*)LstData(n);
        GeoList* list = TpNewList();
        if (!list)
            break;
        if (first)
            TpAddJobStart(list, 0.0, 0.0, &b);
        first = false;
        for (double z : levels) {
            b.cuttingLevel = z;
            EmitContourPass(contour, &b, list);
        }
        if (list->count > 0)
            TpAppend(list, TpMakeRetract(&b));
        if (!LstAppend(out, list))
            TpFreeElementList(list);
    }
    FreeListOfLists(contours);
    return 1;
}

void FreeListOfLists(GeoList* contours)
{
    for (GeoListNode* n = LstHead(contours); n; n = LstTail(n))
        LstDestroyWith((GeoList*)LstData(n), CrvFreeItem);
    LstDestroy(contours);
}
