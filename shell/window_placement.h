// The main window's place on the screens, and the layout of its bars, in the settings.
#pragma once
#include <QList>
#include <QRect>

class QMainWindow;

// A window rectangle brought onto the screens: no larger than the screen it lands on, and
// moved onto the nearest screen when too little of it (under 40 pixels of its title edge)
// would be visible.
QRect ClampToScreens(const QRect& rect, const QList<QRect>& screens);

// The bar layout as one text under "<name>-Summary"/"State"; a missing or broken text
// leaves the bars as they are.
void SaveBarState(QMainWindow* window, const char* name);
void LoadBarState(QMainWindow* window, const char* name);
