// Graphics objects a device context selects: pens, brushes, bitmaps and regions,
// with the constants of the drawing calls that use them.
#pragma once
#include "platform/windef.h"

#include <QImage>
#include <QRegion>

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;
constexpr int PS_ALTERNATE = 8;  // every other pixel

// Binary raster operations (SetROP2): the low four bits of (code - 1) are the truth
// table of (pen, destination).
constexpr int R2_BLACK = 1;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_COPYPEN = 13;
constexpr int R2_WHITE = 16;

// Ternary raster operations (BitBlt, PatBlt): bits 16 to 23 are the truth table of
// (pattern, source, destination).
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Stock objects (fonts 10 to 17 are in platform/font.h).
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;

// Region kinds (GetClipBox, CRgn) and combination modes.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

class CDC;

class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    // Null until the object is created, as a handle would be.
    void* GetSafeHandle() const { return m_created ? const_cast<CGdiObject*>(this) : nullptr; }
    BOOL DeleteObject();

protected:
    bool m_created = false;
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);

    int Style() const { return m_style; }
    int Width() const { return m_width; }
    COLORREF Color() const { return m_color; }

private:
    int m_style = PS_SOLID;
    int m_width = 0;
    COLORREF m_color = 0;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateNullBrush();

    bool IsNull() const { return m_null; }
    COLORREF Color() const { return m_color; }

private:
    COLORREF m_color = 0;
    bool m_null = false;
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

// Every bitmap is 32 bits per pixel (QImage::Format_RGB32), whatever it is compatible with.
class CBitmap : public CGdiObject {
public:
    // A compatible bitmap starts black, as on the screen.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // Takes a copy of an image (a preview).
    BOOL CreateFromImage(const QImage& image);
    // The resource of type "Bitmap" with that id (any image format Qt reads).
    BOOL LoadBitmap(UINT nIDResource);
    int GetBitmap(BITMAP* bm) const;

    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
};

// A region is a set of non-overlapping device rectangles.
class CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(const RECT* r);
    // Combines two regions into this one; the region kind, or ERROR.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
    BOOL PtInRegion(int x, int y) const;
    BOOL RectInRegion(const RECT* r) const;
    int GetRgnBox(RECT* r) const;

    const QRegion& Region() const { return m_region; }
    void SetRegion(const QRegion& region);

private:
    QRegion m_region;
};

// Process-lifetime stock pens and brushes (built on first use); null for other ids.
CGdiObject* GetStockObject(int index);
CPen* GetStockPen(int index);
CBrush* GetStockBrush(int index);

// System colours (GetSysColor): the application palette's roles when a Qt application
// runs, the classic Windows colours otherwise.
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;
COLORREF GetSysColor(int index);

// Region helpers on RECT: coordinates are clamped so that huge rectangles stay valid.
QRect QRectFromRECT(const RECT& r);
RECT RECTFromQRect(const QRect& r);
int RegionKind(const QRegion& region);
