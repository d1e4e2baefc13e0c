// State of one tessellation call and the generators that fill its batch (internal).
#pragma once

#include "kernel/geo_tess.h"

struct TesState {
    GeoPt2 pts[TES_BATCH];
    int count;
    GeoParam cursor;  // where the next batch starts
    double tol;       // chord tolerance
    bool clipped;
    GeoBox lineBox;   // clipped mode: window centre +- size / 2
    GeoBox segBox;    // clipped mode: window centre +- size
    double limit;     // clipped mode: longest Manhattan chord kept whole
};

// Writes p (non-finite points are skipped); false when the batch was already full.
bool TesPut(TesState* st, const GeoPt2* p);
// The batch ends at local parameter u of seg: its last point becomes P(u) exactly, the
// point the next batch starts from, so the two batches join without a rounding gap.
void TesPinLast(TesState* st, const double* seg, double u);
// A line's point at t, P0 and P1 exactly at the ends so joined lines meet exactly.
GeoPt2 TesLinePoint(const GeoLine* line, double t);
inline bool TesFull(const TesState* st)
{
    return st->count >= TES_BATCH;
}

// Each generator fills the batch from the cursor towards t1 and returns 1 when it wrote
// its whole range, 0 when the batch ended early (cursor then says where to go on).
int TesLine(TesState* st, const GeoLine* line, double t1);
int TesLineClipped(TesState* st, const GeoLine* line, double t1);
// A bulge segment over local [a, b], its parameters offset by span.
int TesArcSeg(TesState* st, const double* seg, double a, double b, int span);
int TesArcSegClipped(TesState* st, const double* seg, double a, double b, int span);
// Arcs (split at the complement) and polylines (walked over their pieces), either mode.
int TesArc(TesState* st, const GeoArc* arc, double t1);
int TesPline(TesState* st, const GeoPline* pline, double t1);
