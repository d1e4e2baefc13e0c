// Where the user left each dialog: "DLGPOS", key = the dialog's template id in decimal,
// value "%d %d" (left and top in screen coordinates), and how a saved place is brought
// back onto a screen that exists now.
#pragma once
#include "platform/windef.h"

#include <string>

void WriteDialogPos(const std::string& templateIdText, POINT topLeft);
// True when the value holds two numbers.
bool ReadDialogPos(const std::string& templateIdText, POINT* topLeft);

// A rectangle that the 20-pixel rule keeps on some screen stays where it is; otherwise it
// is pulled onto the screen nearest to it. Screens are the available areas of Qt's screens.
void ClampToScreens(RECT& rc);
