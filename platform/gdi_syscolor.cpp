#include "platform/gdi.h"

#include <QGuiApplication>
#include <QPalette>

namespace {
struct SysColor {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    COLORREF classic;
};

const SysColor kColors[] = {
    {COLOR_WINDOW, QPalette::Active, QPalette::Base, RGB(255, 255, 255)},
    {COLOR_WINDOWFRAME, QPalette::Active, QPalette::Shadow, RGB(0, 0, 0)},
    {COLOR_WINDOWTEXT, QPalette::Active, QPalette::Text, RGB(0, 0, 0)},
    {COLOR_HIGHLIGHT, QPalette::Active, QPalette::Highlight, RGB(0, 0, 128)},
    {COLOR_HIGHLIGHTTEXT, QPalette::Active, QPalette::HighlightedText, RGB(255, 255, 255)},
    {COLOR_BTNFACE, QPalette::Active, QPalette::Button, RGB(192, 192, 192)},
    {COLOR_BTNSHADOW, QPalette::Active, QPalette::Dark, RGB(128, 128, 128)},
    {COLOR_GRAYTEXT, QPalette::Disabled, QPalette::Text, RGB(128, 128, 128)},
    {COLOR_BTNTEXT, QPalette::Active, QPalette::ButtonText, RGB(0, 0, 0)},
    {COLOR_BTNHIGHLIGHT, QPalette::Active, QPalette::Light, RGB(255, 255, 255)},
};
}  // namespace

COLORREF GetSysColor(int index)
{
    for (const SysColor& c : kColors) {
        if (c.index != index)
            continue;
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return c.classic;
        const QColor q = QGuiApplication::palette().color(c.group, c.role);
        return RGB(q.red(), q.green(), q.blue());
    }
    return 0;
}
