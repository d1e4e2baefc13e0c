#include "platform/gdi.h"

#include "platform/resource.h"

#include <algorithm>

BOOL CGdiObject::DeleteObject()
{
    if (!m_created)
        return FALSE;
    m_created = false;
    return TRUE;
}

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    if (m_created || width < 0)
        return FALSE;
    if (style != PS_SOLID && style != PS_DASH && style != PS_DOT && style != PS_NULL &&
        style != PS_ALTERNATE)
        return FALSE;
    m_style = style;
    m_width = width;
    m_color = color & 0xFFFFFF;
    m_created = true;
    return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    if (m_created)
        return FALSE;
    m_color = color & 0xFFFFFF;
    m_null = false;
    m_created = true;
    return TRUE;
}

BOOL CBrush::CreateNullBrush()
{
    if (m_created)
        return FALSE;
    m_null = true;
    m_created = true;
    return TRUE;
}

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int width, int height)
{
    if (m_created || width <= 0 || height <= 0)
        return FALSE;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return FALSE;
    image.fill(0xFF000000u);
    m_image = image;
    m_created = true;
    return TRUE;
}

BOOL CBitmap::CreateFromImage(const QImage& image)
{
    if (m_created || image.isNull())
        return FALSE;
    m_image = image.convertToFormat(QImage::Format_RGB32);
    m_created = !m_image.isNull();
    return m_created ? TRUE : FALSE;
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    HRSRC res = FindResource(nIDResource, "Bitmap");
    QImage image;
    if (!res || !image.loadFromData(static_cast<const uchar*>(LockResource(res)), int(SizeofResource(res))))
        return FALSE;
    return CreateFromImage(image);
}

int CBitmap::GetBitmap(BITMAP* bm) const
{
    if (!m_created || !bm)
        return 0;
    bm->bmType = 0;
    bm->bmWidth = m_image.width();
    bm->bmHeight = m_image.height();
    bm->bmWidthBytes = LONG(m_image.bytesPerLine());
    bm->bmPlanes = 1;
    bm->bmBitsPixel = 32;
    bm->bmBits = nullptr;
    return int(sizeof(BITMAP));
}

// QRect keeps width as an int, so coordinates stay well inside its range.
static int ClampCoord(LONG v)
{
    constexpr LONG limit = 1 << 29;
    return int(std::clamp<LONG>(v, -limit, limit));
}

QRect QRectFromRECT(const RECT& r)
{
    const int l = ClampCoord(r.left), t = ClampCoord(r.top);
    const int rr = ClampCoord(r.right), b = ClampCoord(r.bottom);
    if (rr <= l || b <= t)
        return QRect();
    return QRect(l, t, rr - l, b - t);
}

RECT RECTFromQRect(const QRect& r)
{
    if (r.isEmpty())
        return RECT{0, 0, 0, 0};
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

int RegionKind(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    const RECT r{left, top, right, bottom};
    return CreateRectRgnIndirect(&r);
}

BOOL CRgn::CreateRectRgnIndirect(const RECT* r)
{
    if (m_created || !r)
        return FALSE;
    m_region = QRegion(QRectFromRECT(*r));
    m_created = true;
    return TRUE;
}

void CRgn::SetRegion(const QRegion& region)
{
    m_region = region;
    m_created = true;
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    if (!a || (mode != RGN_COPY && !b))
        return ERROR;
    switch (mode) {
    case RGN_AND: m_region = a->m_region.intersected(b->m_region); break;
    case RGN_OR: m_region = a->m_region.united(b->m_region); break;
    case RGN_XOR: m_region = a->m_region.xored(b->m_region); break;
    case RGN_DIFF: m_region = a->m_region.subtracted(b->m_region); break;
    case RGN_COPY: m_region = a->m_region; break;
    default: return ERROR;
    }
    m_created = true;
    return RegionKind(m_region);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return m_region.contains(QPoint(x, y)) ? TRUE : FALSE;
}

BOOL CRgn::RectInRegion(const RECT* r) const
{
    return r && m_region.intersects(QRectFromRECT(*r)) ? TRUE : FALSE;
}

int CRgn::GetRgnBox(RECT* r) const
{
    if (!r)
        return ERROR;
    *r = RECTFromQRect(m_region.boundingRect());
    return RegionKind(m_region);
}

namespace {
struct StockObjects {
    CBrush brushes[6];
    CPen pens[3];
    StockObjects()
    {
        brushes[WHITE_BRUSH].CreateSolidBrush(RGB(255, 255, 255));
        brushes[LTGRAY_BRUSH].CreateSolidBrush(RGB(192, 192, 192));
        brushes[GRAY_BRUSH].CreateSolidBrush(RGB(128, 128, 128));
        brushes[DKGRAY_BRUSH].CreateSolidBrush(RGB(64, 64, 64));
        brushes[BLACK_BRUSH].CreateSolidBrush(RGB(0, 0, 0));
        brushes[NULL_BRUSH].CreateNullBrush();
        pens[WHITE_PEN - WHITE_PEN].CreatePen(PS_SOLID, 0, RGB(255, 255, 255));
        pens[BLACK_PEN - WHITE_PEN].CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
        pens[NULL_PEN - WHITE_PEN].CreatePen(PS_NULL, 0, 0);
    }
};

StockObjects& Stock()
{
    static StockObjects stock;
    return stock;
}
}  // namespace

CPen* GetStockPen(int index)
{
    if (index < WHITE_PEN || index > NULL_PEN)
        return nullptr;
    return &Stock().pens[index - WHITE_PEN];
}

CBrush* GetStockBrush(int index)
{
    if (index < WHITE_BRUSH || index > NULL_BRUSH)
        return nullptr;
    return &Stock().brushes[index];
}

CGdiObject* GetStockObject(int index)
{
    if (CPen* pen = GetStockPen(index))
        return pen;
    return GetStockBrush(index);
}
