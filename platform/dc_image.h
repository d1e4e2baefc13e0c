// The image back end: our rasteriser on a 32-bit QImage, text through a QPainter on it.
#pragma once
#include "platform/dc_surface.h"

#include <QImage>
#include <memory>

// Holds a plain pointer to the caller's image and never frees it. The size is read from the image
// on each call, so it is not cached here; the image must not be null.
class ImageSurface : public DcSurface {
public:
    explicit ImageSurface(QImage* image);
    ~ImageSurface() override;

    int Width() const override { return m_image->width(); }
    int Height() const override { return m_image->height(); }
    // The resolution is fixed at 96 and does not come from the image's own setting.
    int DpiX() const override { return 96; }
    int DpiY() const override { return 96; }
    int Technology() const override;

    void Polyline(const int64_t* xy, int n, const DcPenSpec& pen, const DcBackground& bk, int rop2,
                  const DcClip& clip, int64_t* dashPos) override;
    void FillRect(const QRect& r, COLORREF color, int rop2, const DcClip& clip) override;
    void Ellipse(int64_t l, int64_t t, int64_t r, int64_t b, const DcPenSpec* pen, const COLORREF* brush,
                 const DcArc& arc, int rop2, const DcClip& clip) override;
    void SetPixel(int x, int y, COLORREF color, const DcClip& clip) override;
    COLORREF GetPixel(int x, int y) const override;
    // False when the source is not Format_RGB32; nothing is drawn then.
    bool Blit(int64_t dx, int64_t dy, int64_t dw, int64_t dh, const QImage* src, int64_t sx, int64_t sy,
              int64_t sw, int64_t sh, DWORD rop, COLORREF pattern, const DcClip& clip) override;

    QPainter* BeginPainter() override;
    void EndPainter() override;
    QPaintDevice* Device() override { return m_image; }
    QImage* Image() override { return m_image; }

private:
    // The view is good only until the image detaches or is replaced, so take one per call and do
    // not store it.
    RasterImage Raster();

    QImage* m_image;
    // Null except between BeginPainter and EndPainter.
    std::unique_ptr<QPainter> m_painter;
};
