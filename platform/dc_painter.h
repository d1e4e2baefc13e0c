// The vector back end shared by the printer and the picture: the DC's calls become
// QPainter calls on a paint device. Raster operations are not carried over: printing
// and pictures draw in the pen's colour and never use XOR.
#pragma once
#include "platform/dc_surface.h"

#include <QPainter>
#include <QSize>

class PainterSurface : public DcSurface {
public:
    PainterSurface(QPaintDevice* device, int technology, QSize size, int dpiX, int dpiY);
    ~PainterSurface() override;

    bool Begin();  // starts the painter on the device
    void End();
    bool Active() const { return m_painter.isActive(); }
    QPainter& Painter() { return m_painter; }

    int Width() const override { return m_size.width(); }
    int Height() const override { return m_size.height(); }
    int DpiX() const override { return m_dpiX; }
    int DpiY() const override { return m_dpiY; }
    int Technology() const override { return m_technology; }

    void Polyline(const int64_t* xy, int n, const DcPenSpec& pen, const DcBackground& bk, int rop2,
                  const DcClip& clip, int64_t* dashPos) override;
    void FillRect(const QRect& r, COLORREF color, int rop2, const DcClip& clip) override;
    void Ellipse(int64_t l, int64_t t, int64_t r, int64_t b, const DcPenSpec* pen, const COLORREF* brush,
                 const DcArc& arc, int rop2, const DcClip& clip) override;
    void SetPixel(int x, int y, COLORREF color, const DcClip& clip) override;
    COLORREF GetPixel(int x, int y) const override;
    bool Blit(int64_t dx, int64_t dy, int64_t dw, int64_t dh, const QImage* src, int64_t sx, int64_t sy,
              int64_t sw, int64_t sh, DWORD rop, COLORREF pattern, const DcClip& clip) override;

    QPainter* BeginPainter() override { return Active() ? &m_painter : nullptr; }
    void EndPainter() override {}
    QPaintDevice* Device() override { return m_device; }

private:
    // Sets the clip on the painter; false when the painter is not drawing.
    bool Prepare(const DcClip& clip);

    QPaintDevice* m_device;
    int m_technology;
    QSize m_size;
    int m_dpiX, m_dpiY;
    QPainter m_painter;
};
