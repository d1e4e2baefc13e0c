// The outline picture of a tool for the tool list, in whole pixels with the current pen.
#include "cam/tool_library.h"

#include "kernel/geo_tol.h"
#include "platform/dc.h"

#include <cmath>

namespace {

void Polyline(CDC* dc, std::initializer_list<POINT> pts)
{
    const POINT* p = pts.begin();
    dc->MoveTo(p[0]);
    for (size_t i = 1; i < pts.size(); ++i)
        dc->LineTo(p[i]);
}

}  // namespace

void CTool::DrawSilhouette(CDC* dc, const RECT& box, double scale, double referenceHeight) const
{
    const double c = Type == TOOL_TAPERED_END_MILL ? Extra2 : Diam;
    const int w = int(c * scale);
    const int h = int(scale * (Height + referenceHeight));
    const int centre = (box.left + box.right) / 2;
    const int left = centre - w / 2, top = box.top, right = left + w, bottom = box.top + h;
    auto rectangle = [&] {
        Polyline(dc, {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}});
    };
    switch (Type) {
    case TOOL_END_MILL:
        rectangle();
        break;
    case TOOL_BALL_MILL: {
        const int l = int(scale * Diam * 0.5);
        if (l < 2) {
            rectangle();
            break;
        }
        Polyline(dc, {{left, bottom - l}, {left, top}, {right, top}, {right, bottom - l}});
        dc->Arc(left, bottom - 2 * l, right + 1, bottom, left, bottom - l, right + 1, bottom - l);
        break;
    }
    case TOOL_BULL_MILL: {
        const int l = int(scale * Extra1);
        if (l < 2) {
            rectangle();
            break;
        }
        Polyline(dc, {{right, bottom - l}, {right, top}, {left, top}, {left, bottom - l}});
        dc->Arc(left, bottom - 2 * l, left + 2 * l + 1, bottom, left, bottom - l, left + l + 1, bottom);
        Polyline(dc, {{left + l + 1, bottom}, {right - l, bottom}});
        dc->Arc(right - 2 * l, bottom - 2 * l, right + 1, bottom, right - l, bottom, right + 1, bottom - l);
        break;
    }
    case TOOL_DRILL: {
        const int p = int(bottom - scale * Diam * 0.5);
        Polyline(dc, {{left, p}, {left, top}, {right, top}, {right, p}, {centre, bottom}, {left, p}});
        break;
    }
    case TOOL_TAPERED_END_MILL: {
        const int t = int(scale * Diam * 0.5);
        double m = (Extra2 - Diam) * 0.5;
        if (std::fabs(m) > g_geoZeroTol)
            m = scale * std::tan(Extra1 * 0.0174532925199433) * m;
        const int k = int(m);
        Polyline(dc, {{left, top}, {right, top}, {right, bottom - k}, {centre + t, bottom}, {centre - t, bottom},
                      {left, bottom - k}, {left, top}});
        break;
    }
    default:
        break;
    }
}
