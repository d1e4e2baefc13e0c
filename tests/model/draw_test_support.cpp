#include "tests/model/draw_test_support.h"

#include "model/palette.h"
#include "platform/dc_image.h"

namespace {
class CountingSurface : public ImageSurface {
public:
    CountingSurface(QImage* image, CCountingDC* owner) : ImageSurface(image), m_owner(owner) {}
    void Polyline(const int64_t* xy, int n, const DcPenSpec& pen, const DcBackground& bk, int rop2,
                  const DcClip& clip, int64_t* dashPos) override
    {
        (n > 2 ? m_owner->polylines : m_owner->lines)++;
        m_owner->points += n;
        if (n > m_owner->mostPoints)
            m_owner->mostPoints = n;
        ImageSurface::Polyline(xy, n, pen, bk, rop2, clip, dashPos);
    }
    void SetPixel(int x, int y, COLORREF color, const DcClip& clip) override
    {
        ++m_owner->pixels;
        ImageSurface::SetPixel(x, y, color, clip);
    }

private:
    CCountingDC* m_owner;
};
}  // namespace

CCountingDC::CCountingDC(QImage* image)
{
    SetSurface(std::make_unique<CountingSurface>(image, this), false);
}

PixelView::PixelView() : harness(kPixelWindow, kPixelWindow)
{
    view.Attach(&harness.Window(), GeoBox{0, 0, 196, 196}, 8);
    Clear();
}

uint32_t PixelView::At(int x, int y)
{
    return harness.Window().ClientImage().pixel(x, y) & 0xFFFFFFu;
}

void PixelView::Clear()
{
    view.FillRect(nullptr, view.GetBackgroundColor());
}

uint32_t Rgb(int paletteIndex)
{
    const COLORREF c = PaletteColor(paletteIndex);
    return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}
