#include "shell/main_frame.h"

#include "shell/etchel_app.h"
#include "shell/window_placement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include <cstdio>

namespace {

constexpr int kELearningPosDefault = 230;

QList<QRect> AvailableScreens()
{
    QList<QRect> out;
    for (QScreen* s : QGuiApplication::screens())
        out << s->availableGeometry();
    return out;
}

}  // namespace

void CMainFrame::ResetWindowPos()
{
    CEtchelApp* app = GetEtchelApp();
    if (!app || app->GetProfileInt("Settings", "WindowStateVersion", 0) != 0)
        return;
    app->WriteProfileInt("Settings", "WindowStateVersion", 1);
    const int left = app->m_cmdInfo.m_bE ? app->GetProfileInt("Settings", "eLearningPos", kELearningPosDefault) : 0;
    QRect area;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry().isValid() ? screen->availableGeometry() : screen->geometry();
    char text[128];
    std::snprintf(text, sizeof text, "0,1,-1,-1,-1,-1,%d,%d,%d,%d", left, 0, area.x() + area.width(),
                  area.y() + area.height());
    app->WriteProfileString("Settings", "WindowPos", text);
}

void CMainFrame::RestoreWindowPlacement()
{
    CEtchelApp* app = GetEtchelApp();
    QMainWindow* window = GetMainWindow();
    if (!app || !window)
        return;
    ResetWindowPos();
    // A Linux launcher never asks for a maximised start: the start-up choice is normal.
    WINDOWPLACEMENT wp {};
    if (app->ReadWindowPlacement(&wp, "Settings", "WindowPos"))
        ApplyPlacement(wp, (wp.flags & WPF_RESTORETOMAXIMIZED) != 0);
    else
        window->showNormal();
}

void CMainFrame::ApplyPlacement(const WINDOWPLACEMENT& wp, bool maximised)
{
    QMainWindow* window = GetMainWindow();
    const RECT& r = wp.rcNormalPosition;
    const QRect wanted(int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top));
    const QRect placed = ClampToScreens(wanted, AvailableScreens());
    if (placed.isValid())
        window->setGeometry(placed);
    if (maximised)
        window->showMaximized();
    else
        window->showNormal();
}

bool CMainFrame::GetPlacement(WINDOWPLACEMENT* wp) const
{
    QMainWindow* window = GetMainWindow();
    if (!window || !wp)
        return false;
    const QRect normal = window->isMaximized() || window->isMinimized() ? window->normalGeometry() : window->geometry();
    if (!normal.isValid())
        return false;
    wp->length = sizeof(WINDOWPLACEMENT);
    wp->flags = 0;
    wp->showCmd = window->isMaximized() ? SW_SHOWMAXIMIZED : window->isMinimized() ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    wp->ptMinPosition = POINT{-1, -1};
    wp->ptMaxPosition = POINT{-1, -1};
    wp->rcNormalPosition = RECT{normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height()};
    return true;
}
