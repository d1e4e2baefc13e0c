#include "model/ent_grid.h"

#include "model/viewport.h"
#include "platform/messages.h"
#include "platform/wnd.h"
#include "shell/settings/cad_settings.h"

#include <cmath>
#include <cstdint>

IMPLEMENT_DYNAMIC(CDBGrid, CDBItem)

namespace {
constexpr UINT kFirstKeyMessage = 256;
constexpr UINT kLastKeyMessage = 265;
constexpr WPARAM kEscape = 27;
constexpr double kFixedOne = 65536.0;

// Only an Esc is taken from the queue: any other key typed meanwhile stays for its task.
bool EscapePending(CWnd* wnd)
{
    MSG msg;
    if (!wnd || !PeekMessage(&msg, wnd, kFirstKeyMessage, kLastKeyMessage, PM_NOREMOVE) || msg.wParam != kEscape)
        return false;
    PeekMessage(&msg, wnd, kFirstKeyMessage, kLastKeyMessage, PM_REMOVE);
    return true;
}

int64_t Fixed(double v)
{
    return int64_t(v * kFixedOne);  // towards zero
}

struct GridSpan {
    double first;  // world position of the first column (row)
    double count;  // columns (rows)
};

GridSpan SpanOf(double lo, double hi, double spacing)
{
    const double i0 = std::trunc(lo / spacing);
    return GridSpan{i0 * spacing, std::trunc(hi / spacing) - i0 + 1};
}

long DrawSlow(CViewport* vp, const GridSpan& cols, const GridSpan& rows, double spacing)
{
    long dots = 0;
    for (long i = 0; i < long(cols.count); ++i)
        for (long j = 0; j < long(rows.count); ++j) {
            vp->DrawPoint(CPt2(cols.first + i * spacing, rows.first + j * spacing));
            ++dots;
            if (EscapePending(vp->GetWnd()))
                return dots;
        }
    return dots;
}

long DrawFast(CViewport* vp, GridSpan cols, GridSpan rows, double spacing)
{
    POINT p0, p1;
    vp->WorldToDevice(CPt2(cols.first, rows.first), p0);
    vp->WorldToDevice(CPt2(cols.first + cols.count * spacing, rows.first + rows.count * spacing), p1);
    const double pixelCols = double(p1.x) - p0.x + 1, pixelRows = double(p0.y) - p1.y + 1;
    if (pixelCols < cols.count)
        cols.count = pixelCols;
    if (pixelRows < rows.count)
        rows.count = pixelRows;
    CPt2 w1, w2;
    vp->DeviceToWorld(p0.x, p0.y, w1);
    vp->DeviceToWorld(p0.x + 100, p0.y - 100, w2);
    const double fx = (w2.x - w1.x) / 100, fy = (w2.y - w1.y) / 100;
    if (!(fx > 0) || !(fy > 0))
        return 0;
    int64_t x = int64_t(p0.x) * 65536 + Fixed((cols.first - w1.x) / fx);
    const int64_t y0 = int64_t(p0.y) * 65536 + Fixed((1 - (w1.y - rows.first) / fy) * -1);
    const int64_t dx = Fixed(spacing / fx), dy = Fixed(spacing / fy);
    long dots = 0;
    for (long i = 0; i < long(cols.count); ++i, x += dx) {
        int64_t y = y0;
        for (long j = 0; j < long(rows.count); ++j, y -= dy) {
            vp->SetPixelDevice(int(x >> 16), int(y >> 16));
            ++dots;
            if (EscapePending(vp->GetWnd()))
                return dots;
        }
    }
    return dots;
}
}  // namespace

CDBGrid::CDBGrid(double spacing, const GeoBox* extents) : m_spacing(spacing)
{
    SetExtents(extents);
}

void CDBGrid::SetExtents(const GeoBox* extents)
{
    m_extents = extents ? *extents : GeoBox{-100, -100, 100, 100};
}

void CDBGrid::Draw(CViewport* vp, int mode)
{
    const CCadSettings& settings = GetCadSettings();
    DrawGrid(vp, m_extents, m_spacing, settings.slowGridDraw, settings.gridColor, mode);
}

long DrawGrid(CViewport* vp, const GeoBox& extents, double spacing, int slow, int colour, int mode)
{
    if (!vp || !(spacing > 0) || !std::isfinite(spacing))
        return 0;
    auto within = [&extents](const GeoBox& b) {
        return GeoBox{std::fmax(b.xmin, extents.xmin), std::fmax(b.ymin, extents.ymin),
                      std::fmin(b.xmax, extents.xmax), std::fmin(b.ymax, extents.ymax)};
    };
    GeoBox shown;
    vp->GetWindow(shown);
    shown = within(shown);
    // A grid with less than one spacing in the window is no grid. The test is on the whole
    // window: the strip being redrawn, say along a deselected line, may be thinner than
    // one spacing and still hold grid points.
    if (!(shown.xmax >= shown.xmin) || !(shown.ymax >= shown.ymin) ||
        std::trunc((shown.xmax - shown.xmin) / spacing) < 1 || std::trunc((shown.ymax - shown.ymin) / spacing) < 1)
        return 0;
    const GeoBox area = vp->GetClipBox() ? within(*vp->GetClipBox()) : shown;
    if (!(area.xmax >= area.xmin) || !(area.ymax >= area.ymin))
        return 0;
    const GridSpan cols = SpanOf(area.xmin, area.xmax, spacing);
    const GridSpan rows = SpanOf(area.ymin, area.ymax, spacing);
    // A spacing so small that grid positions overflow cannot be drawn.
    if (!std::isfinite(cols.first + cols.count + rows.first + rows.count) || !vp->BeginDraw())
        return 0;
    const int previous = vp->SetPenFor(colour, mode);
    // More grid lines than pixels would only set the same pixels again (and may be too
    // many to count): such a grid is stepped in pixels.
    const double pixel = vp->PixelsToWorld(1);
    const bool denser = !(spacing > pixel);
    const long dots = slow && !denser ? DrawSlow(vp, cols, rows, spacing) : DrawFast(vp, cols, rows, spacing);
    vp->SetPenColor(previous);
    vp->EndDraw();
    return dots;
}
