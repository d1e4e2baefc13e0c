// String-table ids of the drawing view: undo descriptions, messages and menu texts.
#pragma once

#include "platform/windef.h"

#include <string>

constexpr UINT IDS_UNDO_ZOOM_BOX = 1024;
constexpr UINT IDS_UNDO_ZOOM_IN = 1025;
constexpr UINT IDS_UNDO_ZOOM_OUT = 1026;
constexpr UINT IDS_UNDO_ZOOM_ALL = 1027;
constexpr UINT IDS_UNDO_ZOOM_PREVIOUS = 1028;
constexpr UINT IDS_UNDO_PAN = 1029;
constexpr UINT IDS_UNDO_IMPORT = 1030;
constexpr UINT IDS_REDO_FAILED = 2414;
constexpr UINT IDS_UNDO_FAILED = 2415;
constexpr UINT IDS_CLIP_NATIVE_FAILED = 2416;
constexpr UINT IDS_PASTE_FAILED = 2417;
constexpr UINT IDS_IMPORT_FAILED = 2418;
constexpr UINT IDS_IMPORT_TITLE = 2507;
constexpr UINT IDS_ENTITIES_CHANGED = 2509;
constexpr UINT IDS_UNDO_MENU = 2510;
constexpr UINT IDS_REDO_MENU = 2511;
constexpr UINT IDS_IDLE_PROMPT = 57345;
constexpr UINT IDS_MATERIALS_MISSING = 43;
constexpr UINT IDS_TOOLS_MISSING = 47;
constexpr UINT IDS_LIBRARY_MISSING = 3079;

// The string-table text with the value put in for its "%s" (the text is never a format).
std::string LoadStringWith(UINT id, const std::string& value);
