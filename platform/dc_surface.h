// What a device context draws on: the image back end rasterises itself, the printer
// and picture back ends hand the same calls to a QPainter. Coordinates are device
// pixels; clipping is already resolved into DcClip.
#pragma once
#include "platform/raster.h"
#include "platform/windef.h"

#include <QRegion>
#include <vector>

class QImage;
class QPainter;
class QPaintDevice;

// The effective clip of a DC: its region inside the surface, as rasteriser rectangles.
struct DcClip {
    QRegion region;
    std::vector<RasterRect> rects;
    void Set(const QRegion& r);
    RasterClip Raster() const { return RasterClip{rects.data(), int(rects.size())}; }
};

struct DcPenSpec {
    int style;  // PS_SOLID, PS_DASH, PS_DOT (PS_NULL never reaches a surface)
    int width;  // 0 and 1: one pixel
    COLORREF color;
};

struct DcBackground {
    int mode;  // TRANSPARENT or OPAQUE: fills the gaps of styled lines
    COLORREF color;
};

struct DcArc {
    bool arc;  // outline only, between the two radials
    double sx, sy, ex, ey;
};

class DcSurface {
public:
    virtual ~DcSurface() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual int DpiX() const = 0;
    virtual int DpiY() const = 0;
    virtual int Technology() const = 0;

    // xy holds n device points; dashPos carries the pen style across calls.
    virtual void Polyline(const int64_t* xy, int n, const DcPenSpec& pen, const DcBackground& bk,
                          int rop2, const DcClip& clip, int64_t* dashPos) = 0;
    virtual void FillRect(const QRect& r, COLORREF color, int rop2, const DcClip& clip) = 0;
    // hasPen/hasBrush as in RasterEllipseStyle.
    virtual void Ellipse(int64_t l, int64_t t, int64_t r, int64_t b, const DcPenSpec* pen,
                         const COLORREF* brush, const DcArc& arc, int rop2, const DcClip& clip) = 0;
    virtual void SetPixel(int x, int y, COLORREF color, const DcClip& clip) = 0;
    virtual COLORREF GetPixel(int x, int y) const = 0;
    // src null: pattern-only operations. FALSE when the operation cannot be done here.
    virtual bool Blit(int64_t dx, int64_t dy, int64_t dw, int64_t dh, const QImage* src, int64_t sx,
                      int64_t sy, int64_t sw, int64_t sh, DWORD rop, COLORREF pattern,
                      const DcClip& clip) = 0;

    // A painter for text, clipped by the caller; every Begin is matched by one End.
    virtual QPainter* BeginPainter() = 0;
    virtual void EndPainter() = 0;
    virtual QPaintDevice* Device() = 0;
    // The image drawn on, for the image back end only (a blit source).
    virtual QImage* Image() { return nullptr; }
};
