/*
 * Draws lines, shapes, pixels and block transfers on a replaceable DcSurface, using the selected
 * pen, brush, raster operation, mapping and clip. Drawing calls turn logical coordinates into
 * device ones with ToDevice and hand them to the surface together with m_clip. Changing the
 * surface or the clip goes through UpdateClip, which rebuilds m_clip from both. Selected objects
 * are kept as plain pointers, so they must outlive their selection.
 */
#include "platform/dc.h"

#include "platform/dc_image.h"

#include <QImage>
#include <algorithm>
#include <vector>

// Stock objects are selected from the start, and SelectObject refuses a null pen or brush, so a
// selection can be swapped but not cleared.
CDC::CDC() : m_pen(GetStockPen(BLACK_PEN)), m_brush(GetStockBrush(WHITE_BRUSH)) {}

CDC::~CDC() = default;

void CDC::SetSurface(std::unique_ptr<DcSurface> surface, bool printing)
{
    m_surface = std::move(surface);
    m_printing = printing;
    // Must follow the change of m_surface, because the clip is bounded by the new surface's size.
    UpdateClip();
}

BOOL CDC::AttachImage(QImage* image)
{
    if (!image || image->isNull() || image->format() != QImage::Format_RGB32)
        return FALSE;
    SetSurface(std::make_unique<ImageSurface>(image), false);
    return TRUE;
}

BOOL CDC::CreateCompatibleDC(CDC*)
{
    // A memory DC starts on a 1 by 1 bitmap of its own. A non-null m_bitmap is also what lets
    // SelectObject accept other bitmaps later.
    m_defaultBitmap = std::make_unique<CBitmap>();
    if (!m_defaultBitmap->CreateCompatibleBitmap(this, 1, 1))
        return FALSE;
    m_bitmap = m_defaultBitmap.get();
    return AttachImage(&m_bitmap->Image());
}

BOOL CDC::DeleteDC()
{
    if (!m_surface)
        return FALSE;
    // The surface goes before the default bitmap, whose image it may be drawing on.
    m_surface.reset();
    m_bitmap = nullptr;
    m_defaultBitmap.reset();
    return TRUE;
}

CPen* CDC::SelectObject(CPen* pen)
{
    if (!pen)
        return nullptr;
    CPen* old = m_pen;
    m_pen = pen;
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    if (!brush)
        return nullptr;
    CBrush* old = m_brush;
    m_brush = brush;
    return old;
}

CFont* CDC::SelectObject(CFont* font)
{
    // Null is accepted here, unlike for pens and brushes, so a caller can put back a null it
    // received earlier.
    CFont* old = m_font;
    m_font = font;
    return old;
}

// Only a memory DC takes a bitmap; its image becomes the surface.
CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    if (!bitmap || !m_bitmap || bitmap->Image().isNull())
        return nullptr;
    // The first selection returns the DC's own 1 by 1 bitmap, which the caller can select back to
    // release its bitmap.
    CBitmap* old = m_bitmap;
    m_bitmap = bitmap;
    AttachImage(&bitmap->Image());
    return old;
}

CGdiObject* CDC::SelectObject(CGdiObject* object)
{
    if (auto* pen = dynamic_cast<CPen*>(object))
        return SelectObject(pen);
    if (auto* brush = dynamic_cast<CBrush*>(object))
        return SelectObject(brush);
    if (auto* bitmap = dynamic_cast<CBitmap*>(object))
        return SelectObject(bitmap);
    return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index)
{
    return SelectObject(GetStockObject(index));
}

int CDC::SetROP2(int rop2)
{
    const int old = m_rop2;
    // An unknown operation is ignored, and the return value is the current one either way.
    if (rop2 >= R2_BLACK && rop2 <= R2_WHITE)
        m_rop2 = rop2;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    const COLORREF old = m_bkColor;
    m_bkColor = color & 0xFFFFFF;
    return old;
}

int CDC::SetBkMode(int mode)
{
    const int old = m_bkMode;
    if (mode == TRANSPARENT || mode == OPAQUE)
        m_bkMode = mode;
    return old;
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    const COLORREF old = m_textColor;
    m_textColor = color & 0xFFFFFF;
    return old;
}

UINT CDC::SetTextAlign(UINT align)
{
    const UINT old = m_textAlign;
    m_textAlign = align;
    return old;
}

int CDC::SetMapMode(int mode)
{
    const int old = m_mapMode;
    if (mode == MM_TEXT || mode == MM_ANISOTROPIC)
        m_mapMode = mode;
    return old;
}

SIZE CDC::SetWindowExt(int cx, int cy)
{
    const SIZE old = m_windowExt;
    // Zero is refused because ToDevice divides by the window extent; SetViewportExt does the same
    // for DPtoLP.
    if (cx != 0 && cy != 0)
        m_windowExt = SIZE{cx, cy};
    return old;
}

POINT CDC::SetWindowOrg(int x, int y)
{
    const POINT old = m_windowOrg;
    m_windowOrg = POINT{x, y};
    return old;
}

SIZE CDC::SetViewportExt(int cx, int cy)
{
    const SIZE old = m_viewportExt;
    if (cx != 0 && cy != 0) {
        m_viewportExt = SIZE{cx, cy};
        // Until this is set, the conversions use the window extent for both sides, which gives a
        // scale of 1.
        m_viewportExtSet = true;
    }
    return old;
}

POINT CDC::SetViewportOrg(int x, int y)
{
    const POINT old = m_viewportOrg;
    m_viewportOrg = POINT{x, y};
    return old;
}

static LONG ClampLong(int64_t v)
{
    // Saturates instead of wrapping, so a far-off coordinate stays on its own side of the drawing.
    return LONG(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

POINT CDC::ToDevice(int x, int y) const
{
    if (m_mapMode == MM_TEXT)
        return POINT{x, y};
    // With window extent 100, viewport extent 200, window origin 0 and viewport origin 10, x = 25
    // becomes 25 * 200 / 100 + 10 = 60. Multiplying first, in 64 bits, keeps precision without
    // overflowing int.
    const SIZE ve = m_viewportExtSet ? m_viewportExt : m_windowExt;
    return POINT{ClampLong((int64_t(x) - m_windowOrg.x) * ve.cx / m_windowExt.cx + m_viewportOrg.x),
                 ClampLong((int64_t(y) - m_windowOrg.y) * ve.cy / m_windowExt.cy + m_viewportOrg.y)};
}

void CDC::LPtoDP(POINT* pts, int n) const
{
    for (int i = 0; pts && i < n; ++i)
        pts[i] = ToDevice(pts[i].x, pts[i].y);
}

void CDC::DPtoLP(POINT* pts, int n) const
{
    if (m_mapMode == MM_TEXT)
        return;
    // The inverse of ToDevice: in its example 60 goes back to (60 - 10) * 100 / 200 = 25. Division
    // truncates, so a shrinking map loses detail: with window extent 100, viewport extent 50 and
    // zero origins, 25 becomes 12 and returns as 24.
    const SIZE ve = m_viewportExtSet ? m_viewportExt : m_windowExt;
    for (int i = 0; pts && i < n; ++i)
        pts[i] = POINT{ClampLong((int64_t(pts[i].x) - m_viewportOrg.x) * m_windowExt.cx / ve.cx + m_windowOrg.x),
                       ClampLong((int64_t(pts[i].y) - m_viewportOrg.y) * m_windowExt.cy / ve.cy + m_windowOrg.y)};
}

bool CDC::PenDraws() const
{
    // Check this before PenSpec, which reads m_pen without testing it.
    return m_surface && m_pen && m_pen->GetSafeHandle() && m_pen->Style() != PS_NULL;
}

// Styled pens are cosmetic only, as on Windows: a wide dotted pen draws solid.
DcPenSpec CDC::PenSpec() const
{
    DcPenSpec spec{m_pen->Style(), m_pen->Width(), m_pen->Color()};
    if (spec.width > 1)
        spec.style = PS_SOLID;
    return spec;
}

POINT CDC::MoveTo(int x, int y)
{
    const POINT old = m_pos;
    m_pos = POINT{x, y};
    // A new figure starts its dash pattern afresh; LineTo passes m_dashPos by pointer so that the
    // pattern can run on over joined segments.
    m_dashPos = 0;
    return old;
}

BOOL CDC::LineTo(int x, int y)
{
    if (PenDraws()) {
        const POINT a = ToDevice(m_pos.x, m_pos.y), b = ToDevice(x, y);
        const int64_t xy[4] = {a.x, a.y, b.x, b.y};
        m_surface->Polyline(xy, 2, PenSpec(), Background(), m_rop2, m_clip, &m_dashPos);
    }
    // The position moves even when nothing was drawn, so the next segment starts where the caller
    // expects.
    m_pos = POINT{x, y};
    return TRUE;
}

BOOL CDC::Polyline(const POINT* pts, int n)
{
    if (!pts || n < 2)
        return FALSE;
    // An undrawable pen counts as success, since there is simply nothing to draw.
    if (!PenDraws())
        return TRUE;
    std::vector<int64_t> xy(size_t(2 * n));
    for (int i = 0; i < n; ++i) {
        const POINT p = ToDevice(pts[i].x, pts[i].y);
        xy[size_t(2 * i)] = p.x;
        xy[size_t(2 * i + 1)] = p.y;
    }
    // A local counter, so this call leaves the LineTo pattern, like the current position,
    // untouched.
    int64_t dash = 0;
    m_surface->Polyline(xy.data(), n, PenSpec(), Background(), m_rop2, m_clip, &dash);
    return TRUE;
}

// Outline through the pen (the path covers each edge pixel once), inside through the
// brush, both with the raster operation. Without a pen the rectangle is one pixel
// smaller at the right and bottom, as on Windows.
BOOL CDC::Rectangle(int l, int t, int r, int b)
{
    if (!m_surface)
        return FALSE;
    POINT p0 = ToDevice(l, t), p1 = ToDevice(r, b);
    // Corners may arrive swapped, from the caller or from a mapping with a negative extent.
    const int64_t left = std::min(p0.x, p1.x), right = std::max(p0.x, p1.x);
    const int64_t top = std::min(p0.y, p1.y), bottom = std::max(p0.y, p1.y);
    const bool pen = PenDraws();
    // Right and bottom are exclusive: in MM_TEXT, Rectangle(10, 10, 20, 20) puts its outline on 10
    // and 19.
    if (pen && right - left >= 2 && bottom - top >= 2) {
        const int64_t xy[10] = {left, top, right - 1, top, right - 1, bottom - 1, left, bottom - 1, left, top};
        int64_t dash = 0;
        m_surface->Polyline(xy, 5, PenSpec(), Background(), m_rop2, m_clip, &dash);
    }
    if (m_brush && m_brush->GetSafeHandle() && !m_brush->IsNull()) {
        // With a pen the same example fills the RECT from 11 to 19, inside the outline. Overlap
        // would apply the raster operation twice to edge pixels, and an inverting one would cancel
        // itself.
        const int64_t inset = pen ? 1 : 0;
        const RECT inner{ClampLong(left + inset), ClampLong(top + inset), ClampLong(right - 1),
                         ClampLong(bottom - 1)};
        m_surface->FillRect(QRectFromRECT(inner), m_brush->Color(), m_rop2, m_clip);
    }
    return TRUE;
}

BOOL CDC::Ellipse(int l, int t, int r, int b)
{
    if (!m_surface)
        return FALSE;
    const POINT p0 = ToDevice(l, t), p1 = ToDevice(r, b);
    const bool brushDraws = m_brush && m_brush->GetSafeHandle() && !m_brush->IsNull();
    const DcPenSpec pen = PenDraws() ? PenSpec() : DcPenSpec{};
    const COLORREF brush = brushDraws ? m_brush->Color() : 0;
    // The part that should not be drawn is passed as null, and a DcArc starting with false asks
    // for the full ellipse.
    m_surface->Ellipse(p0.x, p0.y, p1.x, p1.y, PenDraws() ? &pen : nullptr, brushDraws ? &brush : nullptr,
                       DcArc{false, 0, 0, 0, 0}, m_rop2, m_clip);
    return TRUE;
}

BOOL CDC::Arc(int l, int t, int r, int b, int x3, int y3, int x4, int y4)
{
    if (!m_surface)
        return FALSE;
    if (!PenDraws())
        return TRUE;
    const POINT p0 = ToDevice(l, t), p1 = ToDevice(r, b);
    const POINT s = ToDevice(x3, y3), e = ToDevice(x4, y4);
    const DcPenSpec pen = PenSpec();
    // An arc has no interior, so no brush is passed; the start and end points are converted to
    // device coordinates like the box.
    m_surface->Ellipse(p0.x, p0.y, p1.x, p1.y, &pen, nullptr,
                       DcArc{true, double(s.x), double(s.y), double(e.x), double(e.y)}, m_rop2, m_clip);
    return TRUE;
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    // The result is the requested colour, not one read back, so a clipped pixel still reports
    // success.
    if (!SetPixelV(x, y, color))
        return CLR_INVALID;
    return color & 0xFFFFFF;
}

BOOL CDC::SetPixelV(int x, int y, COLORREF color)
{
    if (!m_surface)
        return FALSE;
    const POINT p = ToDevice(x, y);
    m_surface->SetPixel(p.x, p.y, color & 0xFFFFFF, m_clip);
    return TRUE;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    if (!m_surface)
        return CLR_INVALID;
    const POINT p = ToDevice(x, y);
    // No clip is passed, so reading is not limited to the clip region as drawing is.
    return m_surface->GetPixel(p.x, p.y);
}

void CDC::FillSolidRect(const RECT* r, COLORREF color)
{
    if (!m_surface || !r)
        return;
    const POINT a = ToDevice(r->left, r->top), b = ToDevice(r->right, r->bottom);
    // The operation is fixed to R2_COPYPEN, so the one chosen with SetROP2 has no effect on solid
    // fills.
    m_surface->FillRect(QRectFromRECT(RECT{a.x, a.y, b.x, b.y}), color, R2_COPYPEN, m_clip);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    const RECT r{x, y, ClampLong(int64_t(x) + cx), ClampLong(int64_t(y) + cy)};
    FillSolidRect(&r, color);
}

void CDC::FillRect(const RECT* r, CBrush* brush)
{
    if (brush && brush->GetSafeHandle() && !brush->IsNull())
        FillSolidRect(r, brush->Color());
}

void CDC::FrameRect(const RECT* r, CBrush* brush)
{
    if (!r || r->right <= r->left || r->bottom <= r->top)
        return;
    const int64_t l = r->left, t = r->top, rr = r->right, b = r->bottom;
    // The sides leave out the corner rows, so no pixel is covered twice: for {0, 0, 10, 5} the top
    // is y 0 to 1, the bottom 4 to 5 and the sides 1 to 4. Edges are one logical unit thick, so a
    // scaling map mode thickens them.
    const int64_t edges[4][4] = {{l, t, rr, t + 1}, {l, b - 1, rr, b}, {l, t + 1, l + 1, b - 1}, {rr - 1, t + 1, rr, b - 1}};
    for (const auto& e : edges) {
        const RECT edge{ClampLong(e[0]), ClampLong(e[1]), ClampLong(e[2]), ClampLong(e[3])};
        FillRect(&edge, brush);
    }
}

void CDC::Draw3dRect(const RECT* r, COLORREF topLeft, COLORREF bottomRight)
{
    if (!r || r->right <= r->left || r->bottom <= r->top)
        return;
    const int64_t l = r->left, t = r->top, rr = r->right, b = r->bottom;
    // The first two edges stop one unit short, which gives the top right and bottom left corners
    // to the bottomRight colour.
    const int64_t edges[4][4] = {{l, t, rr - 1, t + 1}, {l, t, l + 1, b - 1}, {rr - 1, t, rr, b}, {l, b - 1, rr, b}};
    for (int i = 0; i < 4; ++i) {
        const RECT edge{ClampLong(edges[i][0]), ClampLong(edges[i][1]), ClampLong(edges[i][2]), ClampLong(edges[i][3])};
        FillSolidRect(&edge, i < 2 ? topLeft : bottomRight);
    }
}

void CDC::InvertRect(const RECT* r)
{
    if (r)
        PatBlt(r->left, r->top, r->right - r->left, r->bottom - r->top, DSTINVERT);
}

// Every other pixel of the outline inverted.
void CDC::DrawFocusRect(const RECT* r)
{
    if (!m_surface || !r)
        return;
    const POINT a = ToDevice(r->left, r->top), b = ToDevice(r->right, r->bottom);
    // Right and bottom are exclusive, so the outline runs one pixel inside them.
    const int64_t l = a.x, t = a.y, rr = int64_t(b.x) - 1, bb = int64_t(b.y) - 1;
    if (rr <= l || bb <= t)
        return;
    const int64_t xy[10] = {l, t, rr, t, rr, bb, l, bb, l, t};
    int64_t dash = 0;
    // R2_NOT inverts, and the dash counter restarts at 0 on each call, so drawing the same
    // rectangle again restores the pixels.
    m_surface->Polyline(xy, 5, DcPenSpec{PS_ALTERNATE, 0, RGB(0, 0, 0)}, DcBackground{TRANSPARENT, 0}, R2_NOT,
                        m_clip, &dash);
}

BOOL CDC::PatBlt(int x, int y, int w, int h, DWORD rop)
{
    // With no source to give, an operation that reads one makes Blit return FALSE.
    return Blit(x, y, w, h, nullptr, 0, 0, 0, 0, rop);
}

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop)
{
    return Blit(x, y, w, h, src, sx, sy, w, h, rop);
}

BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, DWORD rop)
{
    return Blit(x, y, w, h, src, sx, sy, sw, sh, rop);
}

// Whether a ternary operation reads the source: its truth table differs between S = 0 and 1.
static bool UsesSource(DWORD rop)
{
    // In the table byte, bits 2, 3, 6 and 7 are the results for S = 1; shifting by 2 lines them up
    // with those for S = 0. SRCCOPY (0xCC) compares 0x33 with 0 and needs a source; DSTINVERT
    // (0x55) compares 0x11 with 0x11 and does not.
    const unsigned t = (rop >> 16) & 0xFF;
    return ((t >> 2) & 0x33) != (t & 0x33);
}

BOOL CDC::Blit(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, DWORD rop)
{
    if (!m_surface)
        return FALSE;
    const QImage* image = nullptr;
    if (UsesSource(rop)) {
        if (!src || !src->m_surface || !(image = src->m_surface->Image()))
            return FALSE;
        // The source rectangle goes through the source DC's own mapping, which may differ from
        // this one's.
        const POINT s0 = src->ToDevice(sx, sy);
        const POINT s1 = src->ToDevice(ClampLong(int64_t(sx) + sw), ClampLong(int64_t(sy) + sh));
        sx = s0.x, sy = s0.y, sw = ClampLong(int64_t(s1.x) - s0.x), sh = ClampLong(int64_t(s1.y) - s0.y);
    }
    // Sizes come from converted corners, so a mirroring map gives a negative width or height,
    // which is passed on as it is.
    const POINT d0 = ToDevice(x, y), d1 = ToDevice(ClampLong(int64_t(x) + w), ClampLong(int64_t(y) + h));
    const COLORREF pattern = m_brush && m_brush->GetSafeHandle() && !m_brush->IsNull() ? m_brush->Color() : 0;
    return m_surface->Blit(d0.x, d0.y, int64_t(d1.x) - d0.x, int64_t(d1.y) - d0.y, image, sx, sy, sw, sh, rop,
                           pattern, m_clip)
               ? TRUE
               : FALSE;
}

void CDC::UpdateClip()
{
    if (!m_surface) {
        m_clip.Set(QRegion());
        return;
    }
    // The selected region stays in m_clipRegion and is cut to the surface only here, so it
    // survives a change to a larger surface in full.
    const QRegion bounds(0, 0, m_surface->Width(), m_surface->Height());
    m_clip.Set(m_hasClip ? m_clipRegion.intersected(bounds) : bounds);
}

int CDC::SelectClipRgn(CRgn* rgn)
{
    // Null removes the clip. The region is taken in device coordinates, whereas IntersectClipRect
    // converts its logical ones.
    m_hasClip = rgn != nullptr;
    m_clipRegion = rgn ? rgn->Region() : QRegion();
    UpdateClip();
    return RegionKind(m_clip.region);
}

int CDC::IntersectClipRect(int l, int t, int r, int b)
{
    const POINT a = ToDevice(l, t), c = ToDevice(r, b);
    const QRegion rect(QRectFromRECT(RECT{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x),
                                          std::max(a.y, c.y)}));
    // Without an earlier clip the rectangle itself becomes the clip.
    m_clipRegion = m_hasClip ? m_clipRegion.intersected(rect) : rect;
    m_hasClip = true;
    UpdateClip();
    return RegionKind(m_clip.region);
}

int CDC::GetClipBox(RECT* r) const
{
    if (!r)
        return ERROR;
    const QRect box = m_clip.region.boundingRect();
    // QRect's right() is left + width - 1, so the exclusive edge is computed from the width: a box
    // of width 100 at 0 ends at 100, not 99.
    POINT pts[2] = {{box.left(), box.top()}, {box.left() + box.width(), box.top() + box.height()}};
    if (box.isEmpty())
        pts[0] = pts[1] = POINT{0, 0};
    DPtoLP(pts, 2);
    *r = RECT{pts[0].x, pts[0].y, pts[1].x, pts[1].y};
    return RegionKind(m_clip.region);
}

int CDC::GetDeviceCaps(int index) const
{
    if (!m_surface)
        return 0;
    const DcSurface& s = *m_surface;
    switch (index) {
    case TECHNOLOGY: return s.Technology();
    case HORZRES: return s.Width();
    case VERTRES: return s.Height();
    case LOGPIXELSX: return s.DpiX();
    case LOGPIXELSY: return s.DpiY();
    // Millimetres are pixels * 25.4 / dpi in integers: 960 pixels at 96 dpi give 960 * 254 / 960 =
    // 254. The max keeps a dpi of 0 from dividing by zero.
    case HORZSIZE: return int(int64_t(s.Width()) * 254 / (10 * std::max(1, s.DpiX())));
    case VERTSIZE: return int(int64_t(s.Height()) * 254 / (10 * std::max(1, s.DpiY())));
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    default: return 0;
    }
}
