#include "shell/window_placement.h"

#include "platform/winapp.h"

#include <QByteArray>
#include <QMainWindow>

#include <algorithm>
#include <string>

namespace {
constexpr int kVisibleEdge = 40;

std::string SummarySection(const char* name)
{
    return std::string(name) + "-Summary";
}

// Squared distance between the rectangles' centres.
long long Distance(const QRect& a, const QRect& b)
{
    const long long dx = a.center().x() - b.center().x(), dy = a.center().y() - b.center().y();
    return dx * dx + dy * dy;
}
}  // namespace

QRect ClampToScreens(const QRect& rect, const QList<QRect>& screens)
{
    if (screens.isEmpty() || !rect.isValid())
        return rect;
    // The title edge: the top strip, by which the user moves the window.
    const QRect title(rect.left(), rect.top(), rect.width(), std::min(rect.height(), kVisibleEdge));
    const QRect* home = nullptr;
    for (const QRect& s : screens) {
        const QRect seen = s.intersected(title);
        if (seen.width() >= std::min(kVisibleEdge, rect.width()) && seen.height() > 0) {
            home = &s;
            break;
        }
    }
    QRect out = rect;
    const QRect* target = home;
    if (!target) {
        target = &screens.front();
        for (const QRect& s : screens)
            if (Distance(s, rect) < Distance(*target, rect))
                target = &s;
    }
    out.setWidth(std::min(out.width(), target->width()));
    out.setHeight(std::min(out.height(), target->height()));
    if (!home) {
        out.moveLeft(std::clamp(out.left(), target->left(), target->right() - out.width() + 1));
        out.moveTop(std::clamp(out.top(), target->top(), target->bottom() - out.height() + 1));
    } else if (out.top() < target->top()) {
        out.moveTop(target->top());
    }
    return out;
}

void SaveBarState(QMainWindow* window, const char* name)
{
    CWinApp* app = AfxGetApp();
    if (!app || !window)
        return;
    const QByteArray state = window->saveState().toBase64();
    app->WriteProfileString(SummarySection(name).c_str(), "State", state.constData());
}

void LoadBarState(QMainWindow* window, const char* name)
{
    CWinApp* app = AfxGetApp();
    if (!app || !window)
        return;
    const std::string text = app->GetProfileString(SummarySection(name).c_str(), "State", "");
    if (!text.empty())
        window->restoreState(QByteArray::fromBase64(QByteArray::fromStdString(text)));
}
