#include "shell/widgets/desktop_clamp.h"

namespace {
constexpr LONG kMargin = 20;

void Shift(RECT& rc, LONG dx, LONG dy)
{
    rc.left += dx;
    rc.right += dx;
    rc.top += dy;
    rc.bottom += dy;
}
} // namespace

void ClampRectToDesktop(RECT& rc, const RECT& desktop)
{
    if (rc.top >= desktop.bottom - kMargin)
        Shift(rc, 0, desktop.bottom - rc.bottom);
    else if (rc.top < desktop.top - kMargin)
        Shift(rc, 0, desktop.top - rc.top);
    if (rc.left >= desktop.right - kMargin)
        Shift(rc, desktop.right - rc.right, 0);
    else if (rc.right <= desktop.left + kMargin)
        Shift(rc, desktop.left - rc.left, 0);
}

bool RectOnDesktop(const RECT& rc, const RECT& desktop)
{
    RECT moved = rc;
    ClampRectToDesktop(moved, desktop);
    return moved.left == rc.left && moved.top == rc.top;
}
