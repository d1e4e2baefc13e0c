// Glyph outlines in the native TrueType format: polygon headers, each followed by
// line and quadratic-spline records, points as 16.16 fixed-point numbers, y upwards
// from the glyph origin on the base line. Built from FreeType's outline of the
// selected font at its height; the records keep the Windows byte layout.
#pragma once
#include "platform/windef.h"

class CFont;

struct FIXED {
    WORD fract;
    short value;
};

struct POINTFX {
    FIXED x;
    FIXED y;
};

struct MAT2 {
    FIXED eM11;
    FIXED eM12;
    FIXED eM21;
    FIXED eM22;
};

struct GLYPHMETRICS {
    UINT gmBlackBoxX;
    UINT gmBlackBoxY;
    POINT gmptGlyphOrigin;  // upper left corner of the black box
    short gmCellIncX;
    short gmCellIncY;
};

struct TTPOLYGONHEADER {
    DWORD cb;               // bytes of the header and its curve records
    DWORD dwType;           // TT_POLYGON_TYPE
    POINTFX pfxStart;
};

struct TTPOLYCURVE {
    WORD wType;             // TT_PRIM_LINE, TT_PRIM_QSPLINE or TT_PRIM_CSPLINE
    WORD cpfx;
    POINTFX apfx[1];        // cpfx points
};

static_assert(sizeof(FIXED) == 4 && sizeof(POINTFX) == 8 && sizeof(MAT2) == 16, "native layout");
static_assert(sizeof(TTPOLYGONHEADER) == 16 && sizeof(TTPOLYCURVE) == 12, "native layout");

constexpr UINT GGO_METRICS = 0;
constexpr UINT GGO_NATIVE = 2;
constexpr DWORD TT_POLYGON_TYPE = 24;
constexpr WORD TT_PRIM_LINE = 1;
constexpr WORD TT_PRIM_QSPLINE = 2;
constexpr WORD TT_PRIM_CSPLINE = 3;
constexpr DWORD GDI_ERROR = 0xFFFFFFFFu;

// The outline of one character (a Windows-1252 byte) of font in the native format.
// With no buffer or a size of 0 the size is returned; a smaller buffer gives GDI_ERROR.
// GDI_ERROR also for a font without outlines, a code the font lacks, another format or a
// matrix other than the identity. A glyph without contours (the space) gives 0.
DWORD FontGetGlyphOutline(const CFont* font, UINT ch, UINT format, GLYPHMETRICS* gm,
                          DWORD cbBuffer, void* buffer, const MAT2* mat);
// The same for the font selected into a DC.
DWORD GetGlyphOutlineA(HDC dc, UINT ch, UINT format, GLYPHMETRICS* gm,
                       DWORD cbBuffer, void* buffer, const MAT2* mat);
