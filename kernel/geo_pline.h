// Polylines: chains of bulge segments in vertex arrays (x, y, bulge per vertex; the last
// vertex has no bulge slot, so capacity k takes 3k - 1 doubles). Vertices i and i + 1 form
// segment i, seen as five doubles at v + 3i. A polyline may continue in further pieces,
// each starting with the previous piece's last vertex; one global parameter runs over all
// segments of all pieces, and a piece's base is the number of segments before it.
#pragma once

#include "kernel/geo_list.h"
#include "kernel/geo_types.h"

struct GeoPlinePiece {
    double* v;
    int count;
    int capacity;
};

struct GeoPline {
    GeoPlinePiece first;
    GeoList* pieces;  // continuation GeoPlinePiece records, or null
};

// Records and access.
GeoPline* PlineNew(int capacity, int count);
GeoPlinePiece* PieceInit(GeoPlinePiece* piece, int capacity, int count);  // null: no memory
GeoPlinePiece* PieceNew(GeoPlinePiece* piece, int capacity);  // new when piece is null
GeoPline* PlineNewPts(const GeoPt2* pts, int n);
GeoPline* PlineCopy(const GeoPline* pline);
void PlineFree(void* pline);  // NULL-safe
void PieceFreeVertices(GeoPlinePiece* piece);
// Frees a continuation piece record and its array (2-D and 3-D pieces alike): the release
// function of piece lists.
void PieceFree(void* piece);
int PieceCount(const GeoPlinePiece* piece);
int PieceCapacity(const GeoPlinePiece* piece);
int PlineVertexTotal(const GeoPline* pline);
// Index of the last segment over all pieces (vertex total - 2).
int PlineLastSegmentIndex(const GeoPline* pline);
// Segment *index of the piece, or null after reducing *index by count - 1 (for the next).
const double* PieceSegmentAt(const GeoPlinePiece* piece, int* index);
const double* PlineSegmentAt(const GeoPline* pline, int i);
int PlineGetSegment(const GeoPline* pline, int i, GeoPt2* p0, GeoPt2* p1, double* bulge);
const double* PieceLastSegment(const GeoPlinePiece* piece);
const double* PlineLastSegment(const GeoPline* pline);
GeoPlinePiece* PlineFirstPiece(const GeoPline* pline);
GeoPlinePiece* PlineLastPiece(const GeoPline* pline);
int PieceFirstVertex(const GeoPlinePiece* piece, GeoPt2* out);
int PieceLastVertex(const GeoPlinePiece* piece, GeoPt2* out);
int PlineFirstVertex(const GeoPline* pline, GeoPt2* out);
int PlineLastVertex(const GeoPline* pline, GeoPt2* out);
int PlineIsClosed(const GeoPline* pline);
void PlineSetFirstVertex(GeoPline* pline, const GeoPt2* p);

// Growth and appending, on the last piece with vertices. Each returns null (polyline as
// it was) when memory is exhausted or the append is impossible.
GeoPlinePiece* PieceGrow(GeoPlinePiece* piece, int n);
GeoPlinePiece* PieceAddVertex(GeoPlinePiece* piece, const GeoPt2* p, double bulge);
GeoPlinePiece* PieceAddPoint(GeoPlinePiece* piece, const GeoPt2* p);
GeoPline* PlineAddPoint(GeoPline* pline, const GeoPt2* p);
// Appends the segment's end with its bulge (its start taken to be the last vertex).
GeoPlinePiece* PieceAddSeg(GeoPlinePiece* piece, const double* seg);
GeoPlinePiece* PieceAddArc3Pt(GeoPlinePiece* piece, const GeoPt2* mid, const GeoPt2* end);
GeoPline* PlineAddArc3Pt(GeoPline* pline, const GeoPt2* mid, const GeoPt2* end);
// The arc leaving the last vertex along the last segment's end direction and ending at
// seg's start point; null (nothing appended) when there is none.
GeoPlinePiece* PieceAddTangentArc(GeoPlinePiece* piece, const double* seg);
// Joins the segment at whichever of its ends lies within tol of the last vertex (a
// two-vertex piece may be reversed first to make it fit); null when neither does.
GeoPlinePiece* PieceAddSegment(GeoPlinePiece* piece, const GeoPt2* start, const GeoPt2* end,
                               double bulge, double tol);
GeoPline* PlineAddSegment(GeoPline* pline, const GeoPt2* start, const GeoPt2* end,
                          double bulge, double tol);
GeoPline* PlineClose(GeoPline* pline);
// Starts a continuation piece of the given capacity (at least 2) holding the current last
// vertex; later appends go to it. Null when memory is exhausted or the polyline is empty.
GeoPlinePiece* PlineAddPiece(GeoPline* pline, int capacity);
// Writes vertex i of a piece (i < capacity) and the bulge of the segment starting there
// (ignored for the last slot of the array).
void PieceSetVertex(GeoPlinePiece* piece, int i, const GeoPt2* p, double bulge);

// Finds the piece, its base and the segment index holding t (see PlineEvalDerivs).
// Returns the piece, or null past the end; *local is t - base - index.
const GeoPlinePiece* PlineLocate(const GeoPline* pline, double t, int* base, int* index,
                                 double* local);
// A negative t evaluates at 0 and returns 0; past the last vertex the last segment runs
// on up to 1 + zero tolerance, beyond that 0. A one-vertex piece is its vertex.
int PlineEvalDerivs(const GeoPline* pline, double t, int n, GeoPt2* out);
int PlinePointTangent(const GeoPline* pline, double t, GeoPt2* point, GeoPt2* tangent);
double PieceLength(const GeoPlinePiece* piece, double a, double b, int base);
double PlineLength(const GeoPline* pline, double a, double b);
// Grows box by the covered part; filled says whether the box already holds something.
// Returns the new filled state.
int PieceBoxAdd(const GeoPlinePiece* piece, double a, double b, int base, GeoBox* box,
                int filled);
GeoBox* PlineBox(const GeoPline* pline, double a, double b, GeoBox* box);
GeoBox* PlineBoxAddLast(const GeoPline* pline, GeoBox* box);
// *dist must hold more than m on entry (the curve layer passes 1e99).
int PieceDistanceWithin(const GeoPlinePiece* piece, double a, double b, int base,
                        const GeoPt2* q, double m, double* t, double* dist);
int PlineDistanceWithin(const GeoPline* pline, double a, double b, const GeoPt2* q, double m,
                        double* t, double* dist);
int PieceProject(const GeoPlinePiece* piece, double a, double b, int base, const GeoPt2* q,
                 double* t, GeoPt2* foot);
int PlineProject(const GeoPline* pline, double a, double b, const GeoPt2* q, double* t,
                 GeoPt2* foot);
// Vertices of the part [a, b] as a new piece (or into target); null when nothing overlaps.
GeoPlinePiece* PieceSubRange(const GeoPlinePiece* piece, double a, double b, int base,
                             GeoPlinePiece* target);
// New polyline of the part [a, b]; null when out of memory or the first piece has no part.
GeoPline* PlineSubRange(const GeoPline* pline, double a, double b);

// In place, over all pieces.
void PieceTranslate(GeoPlinePiece* piece, const GeoPt2* v);
void PieceRotateCS(GeoPlinePiece* piece, const GeoPt2* centre, double c, double s);
void PieceScale(GeoPlinePiece* piece, const GeoPt2* centre, double f);
void PieceMirror(GeoPlinePiece* piece, const GeoPt2* point, const GeoPt2* normal);
void PlineTranslate(GeoPline* pline, const GeoPt2* v);
void PlineRotateCS(GeoPline* pline, const GeoPt2* centre, double c, double s);
void PlineScale(GeoPline* pline, const GeoPt2* centre, double f);
void PlineMirror(GeoPline* pline, const GeoPt2* point, const GeoPt2* normal);
// Reverses the travel in place: vertex order over all pieces, bulges negated.
void PlineReverse(GeoPline* pline);
