#include "platform/dc_surface.h"

void DcClip::Set(const QRegion& r)
{
    region = r;
    rects.clear();
    rects.reserve(size_t(r.rectCount()));
    for (const QRect& q : r)
        rects.push_back(RasterRect{q.left(), q.top(), q.left() + q.width(), q.top() + q.height()});
}
