// The main window's menu bar, its accelerator keys and its seven tool bars as data: which
// command ids they hold, in which order, and with which keys.
#pragma once
#include "platform/windef.h"

#include <vector>

// One menu line: depth 0 opens a top-level menu, depth 1 an item in it (or a sub-menu
// when the next line is deeper), depth 2 an item of that sub-menu. Id 0 with a text is a
// sub-menu, id 0 without one a separator.
struct MenuLine {
    int depth;
    UINT id;
    const char* text;  // "&" marks the mnemonic; the key text follows a tab
};
const std::vector<MenuLine>& MainMenuLines();

// The keys of a command ("Ctrl+Z", several separated by ";").
struct Accelerator {
    UINT id;
    const char* keys;
};
const std::vector<Accelerator>& MainAccelerators();

// One tool bar: its control id, its object name, the command that shows and hides it (0
// for the framework's View > Tool Bar), and its buttons (0 a separator).
struct ToolBarSpec {
    UINT barId;
    const char* name;
    UINT toggleId;
    std::vector<UINT> buttons;
};
const std::vector<ToolBarSpec>& MainToolBars();
