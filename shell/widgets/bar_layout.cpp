#include "shell/widgets/bar_layout.h"

#include <algorithm>

bool LayoutDockedBar(int side, SIZE recorded, const RECT& layout, RECT* bar, RECT* remaining)
{
    const LONG width = std::min(recorded.cx, layout.right - layout.left);
    const LONG height = std::min(recorded.cy, layout.bottom - layout.top);
    RECT b = layout, rest = layout;
    switch (side) {
    case kBarLeft:
        b.right = rest.left = layout.left + width;
        break;
    case kBarTop:
        b.bottom = rest.top = layout.top + height;
        break;
    case kBarRight:
        b.left = rest.right = layout.right - width;
        break;
    case kBarBottom:
        b.top = rest.bottom = layout.bottom - height;
        break;
    default:
        return false;
    }
    *bar = b;
    *remaining = rest;
    return true;
}

RECT BarBorderEdge(int side, const RECT& client, int borderWidth, int borderHeight)
{
    RECT edge = client;
    switch (side) {
    case kBarLeft:
        edge.left = client.right - borderWidth;
        break;
    case kBarTop:
        edge.top = client.bottom - borderHeight;
        break;
    case kBarRight:
        edge.right = client.left + borderWidth;
        break;
    case kBarBottom:
        edge.bottom = client.top + borderHeight;
        break;
    default:
        edge = RECT{0, 0, 0, 0};
    }
    return edge;
}
