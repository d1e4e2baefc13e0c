// Horizontal scroll bars as the dialogs handle them: the window's scroll codes from a Qt bar,
// and the position a code moves to.
#pragma once
#include "platform/windef.h"

#include <functional>

class QObject;
class QScrollBar;

constexpr UINT SB_LINELEFT = 0;
constexpr UINT SB_LINERIGHT = 1;
constexpr UINT SB_PAGELEFT = 2;
constexpr UINT SB_PAGERIGHT = 3;
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;

// Line left and right move by 1, page left and right by 2, the thumb's codes to thumbPos;
// the result is held to [nMin, nMax]. False for codes that do nothing (pos unchanged).
bool HScrollPosition(UINT nSBCode, int thumbPos, int nMin, int nMax, int* pos);

// Routes the user's actions on the bar to onScroll (code, thumb position), while context
// lives, as the scroll messages of the bar's window would arrive.
void ConnectHScroll(QScrollBar* bar, QObject* context, std::function<void(UINT nSBCode, int thumbPos)> onScroll);
