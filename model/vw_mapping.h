// The world-to-window mapping under a viewport: a plain record with free functions that
// convert between world, normalised ([0, 1] across the device) and pixel coordinates and
// draw lines and tessellated curves on the device context handed to it.
//
// The world window (centre, half-axes u and v) is fitted into the device less a margin
// of 2 pixels on each side, with equal scale on both axes and y pointing up; after a
// computation the half-axes describe the whole window actually shown.
#pragma once

#include "kernel/geo_types.h"
#include "platform/windef.h"

struct GeoCurve;
struct GeoParam;

struct VwMapping {
    double forward[2][4];  // n = a x + b y + c z + d for normalised x (row 0) and y (row 1)
    double inverse[3][3];  // w = p nx + q ny + r for world x, y, z
    double pixelSize;      // about a quarter of the world length of one pixel on a square window
    double centre[3];
    double u[3];
    double v[3];
    double normRect[4];  // always (0, 0, 1, 1)
    HDC dc;
    int devWidth;
    int devHeight;
    double aspect;
};

// Pixel coordinates are clamped to this magnitude so that far-away points stay integers.
constexpr double VW_PIXEL_LIMIT = 1073741824.0;  // 2^30

// A window of w x h world units about (cx, cy) on a device of devW x devH pixels; null
// when memory or the computation fails.
VwMapping* VwCreate(double cx, double cy, double w, double h, int devW, int devH);
VwMapping* VwCreateFromAxes(const double centre[3], const double u[3], const double v[3], int devW, int devH);
void VwFree(VwMapping* m);

// Stores the device size (each at least 1) and the aspect; returns 1 (0 for a null record).
int VwStoreDeviceSize(VwMapping* m, int w, int h);
// Stores the size and recomputes; null when the computation fails.
VwMapping* VwSetDeviceSize(VwMapping* m, int w, int h);
VwMapping* VwRecompute(VwMapping* m);
// The matrices, the shown half-axes and the pixel size from centre, axes and device size;
// 0 (nothing changed) when the device or the axes cannot be mapped.
int VwComputeMapping(VwMapping* m);

// Shows box scaled by factor about its centre; extents below the pixel size count as it.
void VwFitRect(VwMapping* m, const GeoBox& box, double factor);
void VwZoomToRect(VwMapping* m, const GeoBox& box);
void VwGetCenter(const VwMapping* m, GeoPt2& out);
void VwGetSize(const VwMapping* m, double* w, double* h);
void VwGetExtents(const VwMapping* m, GeoBox& out);
// Sizes above the zero tolerance replace the current ones; the others are kept.
void VwSetSize(VwMapping* m, double w, double h);
double VwPixelSize(const VwMapping* m);

void VwGetMatrix(const VwMapping* m, double out[8]);
void VwSetMatrix(VwMapping* m, const double in[8]);
// Puts x' = xf0 x + xf1 y + xf2, y' = xf3 x + xf4 y + xf5 in front of the forward matrix;
// the inverse stays as it was.
void VwApplyTransform(VwMapping* m, const double xf[6]);

void VwWorldToNormalized(const VwMapping* m, const GeoPt2& p, double n[2]);
void VwNormalizedToPixel(const VwMapping* m, const double n[2], POINT& out);
void VwWorldToDevice(const VwMapping* m, const GeoPt2& p, POINT& out);
void VwPixelToNormalized(const VwMapping* m, const POINT& p, double n[2]);
void VwDeviceToWorld(const VwMapping* m, const POINT& p, GeoPt2& out);

// Drawing on the handle; nothing without a record or a handle.
HDC VwSetDC(VwMapping* m, HDC dc);
void VwMoveTo(VwMapping* m, const GeoPt2& p);
void VwLineTo(VwMapping* m, const GeoPt2& p);
void VwMoveToNormalized(VwMapping* m, const double n[2]);
void VwLineToNormalized(VwMapping* m, const double n[2]);
void VwMoveToPixel(VwMapping* m, const POINT& p);
void VwLineToPixel(VwMapping* m, const POINT& p);
void VwDrawLine(VwMapping* m, const GeoPt2& a, const GeoPt2& b);
void VwPolylinePixels(VwMapping* m, const POINT* pts, int n);
// The curve's range from..to (null: its own ends) tessellated to the pixel size, in
// polyline calls of at most one tessellation batch each.
int VwDrawCurve(VwMapping* m, const GeoCurve* c, const GeoParam* from, const GeoParam* to);
// The tessellation callback: user is the mapping.
int VwPolylineCallback(const GeoPt2* pts, int n, void* user);
