// Our own rasteriser for 32-bit images: lines with the Windows pixel rules, fills,
// ellipses and blits, every pixel combined with the destination through a raster
// operation exactly once per call, so that XOR drawn twice restores the image.
// Pixels are 0xffRRGGBB (QImage::Format_RGB32); colours given here are in that order.
#pragma once
#include <cstdint>

struct RasterImage {
    uint32_t* bits;
    int width;
    int height;
    int stride;  // pixels per row
};

// Half-open rectangle [left, right) x [top, bottom).
struct RasterRect {
    int left, top, right, bottom;
};

// Non-overlapping rectangles inside the image; pixels outside them are never touched.
struct RasterClip {
    const RasterRect* rects;
    int count;
};

// A styled cosmetic pen: "on" pixels out of every "period" steps (period 0: solid).
// Gap pixels get the background colour when fillGaps is set (opaque background mode).
struct RasterDash {
    int on;
    int period;
    bool fillGaps;
    uint32_t gapColor;
};

uint32_t RasterColorFromRef(uint32_t colorref);
uint32_t RasterRefFromColor(uint32_t pixel);

// Binary raster operation (the R2_ codes) of pen and destination.
uint32_t RasterRop2(int rop2, uint32_t pen, uint32_t dst);
// Ternary raster operation (the BitBlt codes) of pattern, source and destination.
uint32_t RasterRop3(uint32_t rop3, uint32_t pattern, uint32_t src, uint32_t dst);

// A one-pixel line from (x0, y0) towards (x1, y1), leaving out the end pixel.
// dashPos is the pen style position; it advances by the line's length in steps.
void RasterLine(const RasterImage& img, const RasterClip& clip, int64_t x0, int64_t y0, int64_t x1,
                int64_t y1, uint32_t color, int rop2, const RasterDash* dash, int64_t* dashPos);

// A wide line path of n points (round ends and joins): every pixel whose centre lies
// closer than width / 2 to a segment, each combined once for the whole path.
void RasterWidePath(const RasterImage& img, const RasterClip& clip, const int64_t* xy, int n,
                    int width, uint32_t color, int rop2);

void RasterFillRect(const RasterImage& img, const RasterClip& clip, const RasterRect& r,
                    uint32_t color, int rop2);

// Ellipse inscribed in r (right and bottom excluded). The outline pixels get the pen
// (when hasPen), the inside the brush (when hasBrush). With arc set, only the outline
// pixels counter-clockwise from the radial through (sx, sy) to the one through (ex, ey).
// Without a pen the outline pixels take the brush.
struct RasterEllipseStyle {
    bool hasPen;
    uint32_t pen;
    bool hasBrush;
    uint32_t brush;
    int rop2;
    bool arc;
    double sx, sy, ex, ey;
};
void RasterEllipse(const RasterImage& img, const RasterClip& clip, int64_t left, int64_t top,
                   int64_t right, int64_t bottom, const RasterEllipseStyle& style);

// The dw x dh rectangle at (dx, dy) := rop3(pattern, source, destination); the source rectangle (sw x sh at
// sx, sy in src, may be null for pattern-only operations) is scaled to the destination by
// nearest pixel; destination pixels whose source lies outside src are left alone.
void RasterBlit(const RasterImage& dst, const RasterClip& clip, int64_t dx, int64_t dy, int64_t dw,
                int64_t dh, const RasterImage* src, int64_t sx, int64_t sy, int64_t sw, int64_t sh,
                uint32_t rop3, uint32_t pattern);
