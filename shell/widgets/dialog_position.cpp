#include "shell/widgets/dialog_position.h"

#include "platform/c_locale.h"
#include "platform/winapp.h"
#include "shell/widgets/desktop_clamp.h"

#include <QGuiApplication>
#include <QScreen>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

const char kSection[] = "DLGPOS";
constexpr long kFarAway = 1000000; // beyond any screen; keeps the rectangle arithmetic in range

RECT ToRect(const QRect& r)
{
    return RECT{LONG(r.left()), LONG(r.top()), LONG(r.left() + r.width()), LONG(r.top() + r.height())};
}

// Squared distance from the rectangle's centre to the nearest point of the area.
double Distance(const RECT& rc, const RECT& area)
{
    const double cx = (rc.left + rc.right) / 2.0, cy = (rc.top + rc.bottom) / 2.0;
    const double dx = cx < area.left ? area.left - cx : cx > area.right ? cx - area.right : 0;
    const double dy = cy < area.top ? area.top - cy : cy > area.bottom ? cy - area.bottom : 0;
    return dx * dx + dy * dy;
}

} // namespace

void WriteDialogPos(const std::string& templateIdText, POINT topLeft)
{
    CWinApp* app = AfxGetApp();
    char text[32];
    FormatC(text, sizeof text, "%d %d", int(topLeft.x), int(topLeft.y));
    if (app)
        app->WriteProfileString(kSection, templateIdText.c_str(), text);
}

bool ReadDialogPos(const std::string& templateIdText, POINT* topLeft)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return false;
    const std::string text = app->GetProfileString(kSection, templateIdText.c_str(), "");
    const char* p = text.c_str();
    long xy[2];
    for (long& v : xy) {
        char* end = nullptr;
        errno = 0;
        v = std::strtol(p, &end, 10);
        // An unreadable or absurd number leaves the dialog where the framework put it.
        if (end == p || errno == ERANGE || v < -kFarAway || v > kFarAway)
            return false;
        p = end;
    }
    topLeft->x = LONG(xy[0]);
    topLeft->y = LONG(xy[1]);
    return true;
}

void ClampToScreens(RECT& rc)
{
    std::vector<RECT> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.push_back(ToRect(screen->availableGeometry()));
    if (areas.empty())
        return;
    const RECT* nearest = &areas.front();
    double best = std::numeric_limits<double>::max();
    for (const RECT& area : areas) {
        if (RectOnDesktop(rc, area))
            return;
        const double d = Distance(rc, area);
        if (d < best) {
            best = d;
            nearest = &area;
        }
    }
    ClampRectToDesktop(rc, *nearest);
}
