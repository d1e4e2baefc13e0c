// The pictures of the tool-bar buttons: 24 x 21 pixels, drawn from a few strokes per
// command so that they scale with the bar and need no bitmap files.
#pragma once
#include "platform/windef.h"

class QIcon;
class QImage;

constexpr int kToolButtonWidth = 24;
constexpr int kToolButtonHeight = 21;

QImage ToolButtonImage(UINT nID);
QIcon ToolButtonIcon(UINT nID);
