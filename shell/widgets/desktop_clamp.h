// Pulling a window rectangle back onto the desktop when at most a 20-pixel strip of it
// would still be on screen (or its top is above the screen, hiding the title bar).
#pragma once
#include "platform/windef.h"

void ClampRectToDesktop(RECT& rc, const RECT& desktop);
// True when rc is left alone by ClampRectToDesktop against that desktop.
bool RectOnDesktop(const RECT& rc, const RECT& desktop);
