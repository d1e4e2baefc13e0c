/*
 * Turns the device context's calls into QPainter calls on a printer or picture. Begin must succeed
 * first, since each drawing method goes through Prepare, which refuses an inactive painter and
 * otherwise sets the clip for that call. Coordinates arrive as 64-bit values and are clipped or
 * clamped before Qt sees them. Raster operations are ignored for shapes, and Blit accepts just
 * four of them.
 */
#include "platform/dc_painter.h"

#include "platform/dc.h"

#include <QPen>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

QPen ToQPen(const DcPenSpec& spec)
{
    QPen pen(ToQColor(spec.color));
    // Width 0 is Qt's cosmetic pen, one device pixel wide under any transform.
    pen.setWidth(spec.width > 1 ? spec.width : 0);
    if (spec.width > 1) {
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    } else {
        pen.setCapStyle(Qt::FlatCap);
    }
    // QPen counts dash lengths in pen widths: {3, 3} at width 2 means 6 on and 6 off.
    if (spec.style == PS_DOT)
        pen.setDashPattern({3, 3});
    else if (spec.style == PS_DASH)
        pen.setDashPattern({18, 6});
    else if (spec.style == PS_ALTERNATE)
        pen.setDashPattern({1, 1});
    return pen;
}

// Liang-Barsky against a box: the painter never sees coordinates far outside the page.
bool ClipSegment(double box, double& x0, double& y0, double& x1, double& y1)
{
    // t0 and t1 bound the part of the segment inside the box. With box 100, a line from x -300 to
    // 100 at y 0 has p[0] = -400 and q[0] = -200, so t0 becomes 0.5 and the line starts at x -100.
    double t0 = 0, t1 = 1;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 + box, box - x0, y0 + box, box - y0};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side: it is wholly outside if q is negative, otherwise
        // this side sets no limit.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    // The new start waits in ax and ay because the new end is still computed from the old start.
    const double ax = x0 + t0 * dx, ay = y0 + t0 * dy;
    x1 = x0 + t1 * dx, y1 = y0 + t1 * dy;
    x0 = ax, y0 = ay;
    return true;
}

int ClampInt(int64_t v)
{
    // The limit of 2^28 leaves room for the sums and differences of two clamped values to fit in
    // an int.
    return int(std::clamp<int64_t>(v, -(int64_t(1) << 28), int64_t(1) << 28));
}
}  // namespace

PainterSurface::PainterSurface(QPaintDevice* device, int technology, QSize size, int dpiX, int dpiY)
    : m_device(device), m_technology(technology), m_size(size), m_dpiX(dpiX), m_dpiY(dpiY)
{
}

PainterSurface::~PainterSurface()
{
    End();
}

bool PainterSurface::Begin()
{
    // Calling this on a running painter succeeds without restarting it.
    return m_painter.isActive() || m_painter.begin(m_device);
}

void PainterSurface::End()
{
    if (m_painter.isActive())
        m_painter.end();
}

bool PainterSurface::Prepare(const DcClip& clip)
{
    if (!m_painter.isActive())
        return false;
    // A clip equal to the whole surface is switched off instead of being set, which also clears
    // the clip of an earlier call.
    const bool whole = clip.region.rectCount() == 1 && clip.region.boundingRect() == QRect(QPoint(0, 0), m_size);
    if (whole)
        m_painter.setClipping(false);
    else
        m_painter.setClipRegion(clip.region);
    return true;
}

void PainterSurface::Polyline(const int64_t* xy, int n, const DcPenSpec& pen, const DcBackground& bk, int,
                              const DcClip& clip, int64_t*)
{
    if (n < 2 || !Prepare(clip))
        return;
    m_painter.setPen(ToQPen(pen));
    m_painter.setBackgroundMode(bk.mode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
    m_painter.setBackground(ToQColor(bk.color));
    // A 1000 x 800 surface gives a limit of 5024 on either side of zero.
    const double box = 4.0 * std::max(m_size.width(), m_size.height()) + 1024;
    const bool inside = std::all_of(xy, xy + 2 * n, [box](int64_t v) { return std::fabs(double(v)) <= box; });
    // Drawn as one polyline, so dashes and joins run on through the points; the fallback below
    // draws each segment by itself.
    if (inside) {
        std::vector<QPointF> pts(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            pts[size_t(i)] = QPointF(double(xy[2 * i]), double(xy[2 * i + 1]));
        m_painter.drawPolyline(pts.data(), n);
        return;
    }
    for (int i = 0; i + 1 < n; ++i) {
        double x0 = double(xy[2 * i]), y0 = double(xy[2 * i + 1]);
        double x1 = double(xy[2 * i + 2]), y1 = double(xy[2 * i + 3]);
        if (ClipSegment(box, x0, y0, x1, y1))
            m_painter.drawLine(QPointF(x0, y0), QPointF(x1, y1));
    }
}

void PainterSurface::FillRect(const QRect& r, COLORREF color, int, const DcClip& clip)
{
    if (!r.isEmpty() && Prepare(clip))
        m_painter.fillRect(r, ToQColor(color));
}

void PainterSurface::Ellipse(int64_t l, int64_t t, int64_t r, int64_t b, const DcPenSpec* pen,
                             const COLORREF* brush, const DcArc& arc, int, const DcClip& clip)
{
    if (!Prepare(clip))
        return;
    // The corners may come in either order. QRect includes its second corner, hence the -1: edges
    // 10 and 20 cover pixels 10 to 19.
    const QRect box = QRect(QPoint(ClampInt(std::min(l, r)), ClampInt(std::min(t, b))),
                            QPoint(ClampInt(std::max(l, r)) - 1, ClampInt(std::max(t, b)) - 1));
    m_painter.setPen(pen ? ToQPen(*pen) : QPen(Qt::NoPen));
    if (!arc.arc) {
        m_painter.setBrush(brush ? QBrush(ToQColor(*brush)) : QBrush(Qt::NoBrush));
        m_painter.drawEllipse(box);
        return;
    }
    const QPointF c = QRectF(box).center();
    // y grows downwards on the device while Qt's arc angles run counter-clockwise, so y is
    // negated.
    const double a0 = std::atan2(-(arc.sy - c.y()), arc.sx - c.x());
    const double a1 = std::atan2(-(arc.ey - c.y()), arc.ex - c.x());
    // Adding two full turns keeps the value positive before fmod: from 170 to -170 degrees is
    // -340, plus 720 is 380, which leaves 20.
    double span = std::fmod(a1 - a0 + 4 * M_PI, 2 * M_PI);
    // Start and end on the same radial mean the full ellipse, not an empty arc.
    if (span == 0)
        span = 2 * M_PI;
    // drawArc takes sixteenths of a degree: 90 degrees become 1440.
    m_painter.drawArc(box, int(std::lround(a0 * 180 / M_PI * 16)), int(std::lround(span * 180 / M_PI * 16)));
}

void PainterSurface::SetPixel(int x, int y, COLORREF color, const DcClip& clip)
{
    if (Prepare(clip))
        m_painter.fillRect(QRect(x, y, 1, 1), ToQColor(color));
}

COLORREF PainterSurface::GetPixel(int, int) const
{
    return CLR_INVALID;
}

// Copies and solid fills only: the other operations read the destination.
bool PainterSurface::Blit(int64_t dx, int64_t dy, int64_t dw, int64_t dh, const QImage* src, int64_t sx,
                          int64_t sy, int64_t sw, int64_t sh, DWORD rop, COLORREF pattern, const DcClip& clip)
{
    if (!Prepare(clip))
        return false;
    const QRect target(ClampInt(dx), ClampInt(dy), ClampInt(dw), ClampInt(dh));
    switch (rop) {
    case SRCCOPY:
        if (!src)
            return false;
        // The source rectangle is scaled to the target: 10 x 10 pixels into 20 x 20 doubles them.
        m_painter.drawImage(target, *src, QRect(ClampInt(sx), ClampInt(sy), ClampInt(sw), ClampInt(sh)));
        return true;
    case PATCOPY: m_painter.fillRect(target, ToQColor(pattern)); return true;
    case BLACKNESS: m_painter.fillRect(target, Qt::black); return true;
    case WHITENESS: m_painter.fillRect(target, Qt::white); return true;
    default: return false;
    }
}
