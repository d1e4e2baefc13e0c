// The bridge between entity records and kernel curves. Only X and Y take part: Z values,
// thickness and extrusion are not used when reading, and written entities lie at Z 0.
#pragma once

#include "dxf/dxf_entity.h"

struct GeoCurve;
struct GeoPline;

// Polylines read from a file are kept in pieces of at most this many vertices.
constexpr int DXF_PIECE_VERTICES = 1000;

// A new curve for a line-like or arc-like entity, or null (another type, a POLYLINE that is
// curve-fitted or has no vertex, a negative radius, a coordinate or radius beyond 1e12, memory).
GeoCurve* DxfEntityToCurve(const DxfEntity* entity);
GeoCurve* DxfLineToCurve(const DxfEntity* entity);
GeoCurve* DxfCircleToCurve(const DxfEntity* entity);
GeoCurve* DxfArcToCurve(const DxfEntity* entity);
GeoCurve* DxfTraceToCurve(const DxfEntity* entity);
GeoCurve* DxfSolidToCurve(const DxfEntity* entity);
GeoCurve* DxfFaceToCurve(const DxfEntity* entity);
GeoCurve* DxfVerticesToPolyline(const DxfEntity* polyline);

// A new entity record for a kernel line, arc, circle or polyline, or null.
DxfEntity* DxfCurveToEntity(const GeoCurve* curve);
DxfEntity* DxfNewLine(double x0, double y0, double x1, double y1);
DxfEntity* DxfNewArcOrCircle(const GeoCurve* curve);
DxfEntity* DxfNewPolyline(const GeoCurve* curve);
int DxfAddVertices(DxfEntity* polyline, const GeoPline* pline);
DxfEntity* DxfNewVertex(double x, double y, double bulge, int flags);
