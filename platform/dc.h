// The device context: drawing state (pens, brushes, font, bitmap, raster operation,
// colours, mapping, clip) over one of three back ends: a 32-bit image with our own
// rasteriser (windows, memory bitmaps), a printer, or an SVG picture (the metafile).
#pragma once
#include "platform/dc_surface.h"
#include "platform/gdi.h"
#include "platform/windef.h"

#include <memory>

class CFont;
struct TEXTMETRIC;
class QImage;

// Mapping modes.
constexpr int MM_TEXT = 1;
constexpr int MM_ANISOTROPIC = 8;

// GetDeviceCaps indices and technologies.
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;
constexpr int DT_METAFILE = 5;

// Text alignment (SetTextAlign).
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;

// ExtTextOut options.
constexpr UINT ETO_OPAQUE = 2;
constexpr UINT ETO_CLIPPED = 4;

// DrawText formats.
constexpr UINT DT_TOP = 0x0;
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_BOTTOM = 0x8;
constexpr UINT DT_WORDBREAK = 0x10;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr UINT DT_NOCLIP = 0x100;
constexpr UINT DT_CALCRECT = 0x400;
constexpr UINT DT_NOPREFIX = 0x800;

constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Back ends. A DC without one draws nothing.
    BOOL AttachImage(QImage* image);  // draws into image, which must outlive the DC's use
    BOOL CreateCompatibleDC(CDC* reference);  // a memory DC over a 1 x 1 bitmap until one is selected
    BOOL DeleteDC();
    bool HasSurface() const { return m_surface != nullptr; }
    BOOL IsPrinting() const { return m_printing ? TRUE : FALSE; }

    // Objects: each returns the previously selected one (null for a null argument).
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectObject(CGdiObject* object);  // a pen, brush or bitmap, by its kind
    CGdiObject* SelectStockObject(int index);
    CPen* GetCurrentPen() const { return m_pen; }
    CBrush* GetCurrentBrush() const { return m_brush; }
    CFont* GetCurrentFont() const { return m_font; }  // null: the stock "System" font
    CBitmap* GetCurrentBitmap() const { return m_bitmap; }

    int SetROP2(int rop2);
    int GetROP2() const { return m_rop2; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const { return m_textAlign; }

    // Mapping: MM_TEXT, or MM_ANISOTROPIC with window and viewport extents and origins
    // (a viewport extent never set follows the window extent).
    int SetMapMode(int mode);
    int GetMapMode() const { return m_mapMode; }
    SIZE SetWindowExt(int cx, int cy);
    POINT SetWindowOrg(int x, int y);
    SIZE SetViewportExt(int cx, int cy);
    POINT SetViewportOrg(int x, int y);
    SIZE GetWindowExt() const { return m_windowExt; }
    POINT GetWindowOrg() const { return m_windowOrg; }
    void LPtoDP(POINT* pts, int n = 1) const;
    void DPtoLP(POINT* pts, int n = 1) const;

    // Lines: the end pixel is left out; Polyline draws each joint once.
    POINT MoveTo(int x, int y);
    POINT MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    POINT GetCurrentPosition() const { return m_pos; }
    BOOL Polyline(const POINT* pts, int n);
    BOOL Rectangle(int l, int t, int r, int b);
    BOOL Rectangle(const RECT* r) { return r && Rectangle(r->left, r->top, r->right, r->bottom); }
    BOOL Ellipse(int l, int t, int r, int b);
    BOOL Ellipse(const RECT* r) { return r && Ellipse(r->left, r->top, r->right, r->bottom); }
    // Counter-clockwise from the radial through (x3, y3) to the one through (x4, y4).
    BOOL Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4);
    BOOL Arc(const RECT* r, POINT start, POINT end)
    {
        return r && Arc(r->left, r->top, r->right, r->bottom, start.x, start.y, end.x, end.y);
    }

    COLORREF SetPixel(int x, int y, COLORREF color);
    BOOL SetPixelV(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;

    // Fills: right and bottom edges excluded; raster operation not applied.
    void FillRect(const RECT* r, CBrush* brush);
    void FillSolidRect(const RECT* r, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FrameRect(const RECT* r, CBrush* brush);
    void Draw3dRect(const RECT* r, COLORREF topLeft, COLORREF bottomRight);
    void InvertRect(const RECT* r);
    // Dotted outline in XOR: drawing it again removes it.
    void DrawFocusRect(const RECT* r);
    BOOL PatBlt(int x, int y, int w, int h, DWORD rop);
    BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop);
    BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, DWORD rop);

    // Clipping, in logical coordinates of MM_TEXT (device pixels).
    int SelectClipRgn(CRgn* rgn);  // null removes the clip
    int IntersectClipRect(int l, int t, int r, int b);
    int IntersectClipRect(const RECT* r) { return r ? IntersectClipRect(r->left, r->top, r->right, r->bottom) : ERROR; }
    int GetClipBox(RECT* r) const;

    // Text in the selected font (Windows-1252 bytes; n < 0: up to the terminating zero).
    BOOL TextOut(int x, int y, const char* text, int n = -1);
    // dx, when given, holds the advance of each character.
    BOOL ExtTextOut(int x, int y, UINT options, const RECT* r, const char* text, int n = -1,
                    const int* dx = nullptr);
    int DrawText(const char* text, int n, RECT* r, UINT format);
    int DrawText(const char* text, RECT* r, UINT format) { return DrawText(text, -1, r, format); }
    SIZE GetTextExtent(const char* text, int n = -1) const;
    BOOL GetTextMetrics(TEXTMETRIC* tm) const;

    int GetDeviceCaps(int index) const;

protected:
    void SetSurface(std::unique_ptr<DcSurface> surface, bool printing);
    DcSurface* Surface() const { return m_surface.get(); }

private:
    POINT ToDevice(int x, int y) const;
    void UpdateClip();
    DcPenSpec PenSpec() const;
    bool PenDraws() const;
    DcBackground Background() const { return DcBackground{m_bkMode, m_bkColor}; }
    BOOL Blit(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, DWORD rop);

    std::unique_ptr<DcSurface> m_surface;
    bool m_printing = false;
    CPen* m_pen;
    CBrush* m_brush;
    CFont* m_font = nullptr;
    CBitmap* m_bitmap = nullptr;
    std::unique_ptr<CBitmap> m_defaultBitmap;  // a memory DC's own 1 x 1 bitmap
    int m_rop2 = R2_COPYPEN;
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
    COLORREF m_textColor = RGB(0, 0, 0);
    UINT m_textAlign = TA_LEFT | TA_TOP;
    int m_mapMode = MM_TEXT;
    SIZE m_windowExt{1, 1};
    POINT m_windowOrg{0, 0};
    SIZE m_viewportExt{1, 1};
    POINT m_viewportOrg{0, 0};
    bool m_viewportExtSet = false;
    POINT m_pos{0, 0};
    int64_t m_dashPos = 0;
    bool m_hasClip = false;
    QRegion m_clipRegion;  // device pixels, when m_hasClip
    DcClip m_clip;         // effective: m_clipRegion inside the surface
};

// The Windows API form of GetTextExtent.
BOOL GetTextExtentPoint32(HDC dc, const char* text, int n, SIZE* size);
