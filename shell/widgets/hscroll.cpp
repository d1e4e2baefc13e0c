#include "shell/widgets/hscroll.h"

#include <QScrollBar>

#include <algorithm>

bool HScrollPosition(UINT nSBCode, int thumbPos, int nMin, int nMax, int* pos)
{
    int next = *pos;
    switch (nSBCode) {
    case SB_LINELEFT: next -= 1; break;
    case SB_LINERIGHT: next += 1; break;
    case SB_PAGELEFT: next -= 2; break;
    case SB_PAGERIGHT: next += 2; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = thumbPos; break;
    default: return false;
    }
    *pos = std::clamp(next, nMin, nMax);
    return true;
}

void ConnectHScroll(QScrollBar* bar, QObject* context, std::function<void(UINT nSBCode, int thumbPos)> onScroll)
{
    QObject::connect(bar, &QAbstractSlider::actionTriggered, context, [bar, onScroll](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: onScroll(SB_LINELEFT, 0); break;
        case QAbstractSlider::SliderSingleStepAdd: onScroll(SB_LINERIGHT, 0); break;
        case QAbstractSlider::SliderPageStepSub: onScroll(SB_PAGELEFT, 0); break;
        case QAbstractSlider::SliderPageStepAdd: onScroll(SB_PAGERIGHT, 0); break;
        case QAbstractSlider::SliderMove: onScroll(SB_THUMBTRACK, bar->sliderPosition()); break;
        default: break;
        }
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, context,
                     [bar, onScroll] { onScroll(SB_THUMBPOSITION, bar->sliderPosition()); });
}
