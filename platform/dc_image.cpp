/*
 * Draws the device context's calls into a 32-bit QImage. Shapes go to the raster functions with a
 * fresh view of the pixel memory, the DC's clip and colours converted by RasterColorFromRef; other
 * painting uses a QPainter that lives from BeginPainter to EndPainter. The image is borrowed, so
 * it has to stay alive as long as the surface draws.
 */
#include "platform/dc_image.h"

#include "platform/dc.h"

#include <QPainter>

ImageSurface::ImageSurface(QImage* image) : m_image(image) {}

ImageSurface::~ImageSurface() = default;

int ImageSurface::Technology() const
{
    return DT_RASDISPLAY;
}

// bits() is asked for on every call: a copy of the image taken in between (a test's
// snapshot, the widget's blit) makes the next write detach it.
RasterImage ImageSurface::Raster()
{
    // The stride is in pixels, not bytes: 400 bytes per line give 100.
    return RasterImage{reinterpret_cast<uint32_t*>(m_image->bits()), m_image->width(),
                       m_image->height(), int(m_image->bytesPerLine() / 4)};
}

void ImageSurface::Polyline(const int64_t* xy, int n, const DcPenSpec& pen, const DcBackground& bk,
                            int rop2, const DcClip& clip, int64_t* dashPos)
{
    const RasterImage img = Raster();
    const uint32_t color = RasterColorFromRef(pen.color);
    // A wide pen leaves here, before the dash is set up: its style, the background and dashPos
    // have no effect.
    if (pen.width > 1) {
        RasterWidePath(img, clip.Raster(), xy, n, pen.width, color, rop2);
        return;
    }
    // Cosmetic styles: dots of 3 on 3 off, dashes of 18 on 6 off, alternate pixels.
    RasterDash dash{0, 0, bk.mode == OPAQUE, RasterColorFromRef(bk.color)};
    // PS_DASH draws 18 pixels of every 24. A style not listed keeps period 0, which passes no dash
    // to RasterLine below.
    if (pen.style == PS_DOT)
        dash.on = 3, dash.period = 6;
    else if (pen.style == PS_DASH)
        dash.on = 18, dash.period = 24;
    else if (pen.style == PS_ALTERNATE)
        dash.on = 1, dash.period = 2;
    const RasterClip rc = clip.Raster();
    // n points make n - 1 segments, so fewer than two draw nothing. All segments share dashPos, so
    // the pattern position can carry over a joint.
    for (int i = 0; i + 1 < n; ++i)
        RasterLine(img, rc, xy[2 * i], xy[2 * i + 1], xy[2 * i + 2], xy[2 * i + 3], color, rop2,
                   dash.period ? &dash : nullptr, dashPos);
}

void ImageSurface::FillRect(const QRect& r, COLORREF color, int rop2, const DcClip& clip)
{
    if (r.isEmpty())
        return;
    // QRect::right() is the last pixel inside, hence left + width for the excluded edge: left 10
    // and width 5 pass 15, not 14.
    RasterFillRect(Raster(), clip.Raster(),
                   RasterRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()},
                   RasterColorFromRef(color), rop2);
}

void ImageSurface::Ellipse(int64_t l, int64_t t, int64_t r, int64_t b, const DcPenSpec* pen,
                           const COLORREF* brush, const DcArc& arc, int rop2, const DcClip& clip)
{
    RasterEllipseStyle st{pen != nullptr, pen ? RasterColorFromRef(pen->color) : 0u, brush != nullptr,
                          brush ? RasterColorFromRef(*brush) : 0u, rop2, arc.arc, arc.sx, arc.sy,
                          arc.ex, arc.ey};
    RasterEllipse(Raster(), clip.Raster(), l, t, r, b, st);
}

void ImageSurface::SetPixel(int x, int y, COLORREF color, const DcClip& clip)
{
    // The clip region must lie inside the image, because the write below indexes the pixels with
    // no bounds test of its own.
    if (!clip.region.contains(QPoint(x, y)))
        return;
    RasterImage img = Raster();
    img.bits[int64_t(y) * img.stride + x] = 0xFF000000u | RasterColorFromRef(color);
}

COLORREF ImageSurface::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_image->width() || y >= m_image->height())
        return CLR_INVALID;
    return RasterRefFromColor(m_image->pixel(x, y));
}

bool ImageSurface::Blit(int64_t dx, int64_t dy, int64_t dw, int64_t dh, const QImage* src, int64_t sx,
                        int64_t sy, int64_t sw, int64_t sh, DWORD rop, COLORREF pattern,
                        const DcClip& clip)
{
    const RasterImage d = Raster();  // detach first: src may be this very image
    RasterImage s{};
    if (src) {
        if (src->format() != QImage::Format_RGB32)
            return false;
        // constBits() does not detach, so when src is this image both views address the same
        // pixels.
        s = RasterImage{reinterpret_cast<uint32_t*>(const_cast<uchar*>(src->constBits())), src->width(),
                        src->height(), int(src->bytesPerLine() / 4)};
    }
    RasterBlit(d, clip.Raster(), dx, dy, dw, dh, src ? &s : nullptr, sx, sy, sw, sh, rop,
               RasterColorFromRef(pattern));
    return true;
}

QPainter* ImageSurface::BeginPainter()
{
    // Pair each call with EndPainter: the new painter starts before an old one would be released,
    // and an image takes one painter at a time.
    m_painter = std::make_unique<QPainter>(m_image);
    return m_painter.get();
}

void ImageSurface::EndPainter()
{
    m_painter.reset();
}
