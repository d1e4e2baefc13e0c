// Top-level windows of other programs, found by their window class (the class part of
// X11's WM_CLASS), shown and brought to the front. Only an X11 session has such windows
// to find; elsewhere (offscreen, Wayland) nothing is ever found.
#pragma once
#include <cstdint>
#include <string>

struct ForeignWindow {
    uint32_t id = 0;
    bool visible = false;    // mapped (or only minimised)
    bool minimized = false;
    bool maximized = false;
};

// The first top-level window of that class; false when there is none.
bool AfxFindForeignWindow(const std::string& windowClass, ForeignWindow* out);
// Restores a minimised window, keeps a maximised one so, and brings it to the front.
void AfxBringForeignWindowToFront(const ForeignWindow& window);
