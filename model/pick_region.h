// The region with which the database finds items: a closed four-corner polygon in world
// coordinates with the flags that say how items are caught and what happens to them.
// The editor's selection task builds it (a window, or a box around a pick point).
#pragma once

#include "model/pt2.h"

struct GeoCurve;
class CViewport;

class CPickRegion {
public:
    CPickRegion(CViewport* vp, const CPt2& c1, const CPt2& c2);
    // The square of n pixels each side of p's pixel.
    CPickRegion(CViewport* vp, const CPt2& p, int n);
    ~CPickRegion();
    CPickRegion(const CPickRegion&) = delete;
    CPickRegion& operator=(const CPickRegion&) = delete;

    // vp, no polygon, inside-only, redraw and include-group-members off, select on.
    void Init(CViewport* vp);
    // The closed polygon c1, (c2.x, c1.y), c2, (c1.x, c2.y); none when it cannot be made.
    void SetCorners(const CPt2& c1, const CPt2& c2);
    // The corners are the world points of the pixels n away from p's pixel in x and y.
    void SetAroundPoint(const CPt2& p, int n);

    GeoCurve* polygon = nullptr;  // owned
    int insideOnly = 0;           // 1: an item must lie wholly inside (a window)
    int redraw = 0;               // toggled items are redrawn through the viewport
    int includeGroupMembers = 0;  // group members are candidates themselves
    CViewport* viewport = nullptr;
    int select = 1;  // the candidates' selection is toggled

    // The viewport through which toggled items are redrawn, or null.
    CViewport* RedrawViewport() const { return redraw ? viewport : nullptr; }
};
