// Resource and command ids of the program, in one place. The numbers are fixed: menus,
// tool bars, accelerators, settings ("DLGPOS" keys, rights table) and the string table
// use them. String-table texts are looked up by their numbers (LoadString).
#pragma once

// ---------------------------------------------------------------------------------------
// Dialog results and message-box answers
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// ---------------------------------------------------------------------------------------
// Resources
constexpr unsigned IDR_MAINFRAME = 128;       // icon, menu, main tool bar, document string
constexpr unsigned IDR_TOOLBAR_DISPLAY = 129;
constexpr unsigned IDR_TOOLBAR_MODIFY = 130;
constexpr unsigned IDR_TOOLBAR_MEASURE = 131;
constexpr unsigned IDR_TOOLBAR_SNAP = 132;
constexpr unsigned IDR_TOOLBAR_DRAW = 133;
constexpr unsigned IDR_TOOLBAR_ENGRAVE = 134;
constexpr unsigned IDC_DRAW_CURSOR = 123;     // the view's own cursor
constexpr unsigned IDR_STROKE_FONT = 161;     // type "StrokeFont"
constexpr unsigned IDR_ABOUT_ANIMATION = 108;  // the About box's animation

// Control bars
constexpr unsigned AFX_IDW_TOOLBAR = 0xE800;
constexpr unsigned AFX_IDW_STATUS_BAR = 0xE801;
constexpr unsigned AFX_IDW_TOOLBAR_DRAW = 0xE806;
constexpr unsigned AFX_IDW_TOOLBAR_MODIFY = 0xE807;
constexpr unsigned AFX_IDW_TOOLBAR_SNAP = 0xE808;
constexpr unsigned AFX_IDW_TOOLBAR_DISPLAY = 0xE809;
constexpr unsigned AFX_IDW_TOOLBAR_MEASURE = 0xE80A;
constexpr unsigned AFX_IDW_TOOLBAR_ENGRAVE = 0xE80B;

// Framework strings
constexpr unsigned AFX_IDS_APP_TITLE = 57344;          // "Orvelle Engraver"
constexpr unsigned AFX_IDS_IDLEMESSAGE = 57345;        // "For Help, press F1"
constexpr unsigned AFX_IDS_OPENFILE = 61440;           // "Open"
constexpr unsigned AFX_IDS_SAVEFILE = 61441;           // "Save As"
constexpr unsigned AFX_IDS_ALLFILTER = 61442;          // "All Files (*.*)"
constexpr unsigned AFX_IDP_FAILED_TO_OPEN_DOC = 61697; // "Failed to open document."

// ---------------------------------------------------------------------------------------
// Framework commands
constexpr unsigned ID_FILE_NEW = 57600;
constexpr unsigned ID_FILE_OPEN = 57601;
constexpr unsigned ID_FILE_CLOSE = 57602;
constexpr unsigned ID_FILE_SAVE = 57603;
constexpr unsigned ID_FILE_SAVE_AS = 57604;
constexpr unsigned ID_FILE_PAGE_SETUP = 57605;
constexpr unsigned ID_FILE_PRINT_SETUP = 57606;
constexpr unsigned ID_FILE_PRINT = 57607;
constexpr unsigned ID_FILE_PRINT_DIRECT = 57608;
constexpr unsigned ID_FILE_PRINT_PREVIEW = 57609;
constexpr unsigned ID_FILE_MRU_FILE1 = 57616;  // to ID_FILE_MRU_FILE1 + 15
constexpr unsigned ID_EDIT_COPY = 57634;
constexpr unsigned ID_EDIT_PASTE = 57637;
constexpr unsigned ID_EDIT_SELECT_ALL = 57642;
constexpr unsigned ID_EDIT_UNDO = 57643;
constexpr unsigned ID_EDIT_REDO = 57644;
constexpr unsigned ID_APP_ABOUT = 57664;
constexpr unsigned ID_APP_EXIT = 57665;
constexpr unsigned ID_HELP_INDEX = 57666;
constexpr unsigned ID_HELP_FINDER = 57667;
constexpr unsigned ID_HELP = 57670;
constexpr unsigned ID_VIEW_TOOLBAR = 59392;
constexpr unsigned ID_VIEW_STATUS_BAR = 59393;

// ---------------------------------------------------------------------------------------
// The program's commands
constexpr unsigned ID_DRAW_LINE = 32770;
constexpr unsigned ID_DRAW_ARC3P = 32771;
constexpr unsigned ID_VIEW_ZOOM_BOX = 32772;
constexpr unsigned ID_VIEW_ZOOM_IN = 32773;
constexpr unsigned ID_VIEW_ZOOM_OUT = 32774;
constexpr unsigned ID_VIEW_ZOOM_ALL = 32775;
constexpr unsigned ID_VIEW_ZOOM_PREVIOUS = 32776;
constexpr unsigned ID_DRAW_ARC_RADIUS = 32777;
constexpr unsigned ID_DRAW_POINT = 32778;
constexpr unsigned ID_DRAW_RECTANGLE = 32779;
constexpr unsigned ID_DRAW_CIRCLE = 32780;
constexpr unsigned ID_VIEW_BAR_DRAW = 32781;
constexpr unsigned ID_DRAW_TEXT = 32782;
constexpr unsigned ID_VIEW_SHOW_GRID = 32783;
constexpr unsigned ID_VIEW_SHOW_ENDPOINTS = 32784;
constexpr unsigned ID_MODIFY_TRIM = 32785;
constexpr unsigned ID_MODIFY_BREAK = 32786;
constexpr unsigned ID_MODIFY_MOVE = 32787;
constexpr unsigned ID_MODIFY_ROTATE = 32788;
constexpr unsigned ID_MODIFY_SCALE = 32789;
constexpr unsigned ID_VIEW_BAR_MODIFY = 32790;
constexpr unsigned ID_MODIFY_FILLET = 32791;
constexpr unsigned ID_VIEW_PAN = 32793;
constexpr unsigned ID_VIEW_REDRAW = 32794;
constexpr unsigned ID_MODIFY_COPY = 32795;
constexpr unsigned ID_VIEW_BAR_SNAP = 32796;
constexpr unsigned ID_ENGRAVE = 32799;
constexpr unsigned ID_SNAP_ENDPOINT = 32800;
constexpr unsigned ID_SNAP_NEAR = 32801;
constexpr unsigned ID_SNAP_CENTER = 32802;
constexpr unsigned ID_SNAP_QUADRANT = 32803;
constexpr unsigned ID_SNAP_PERPENDICULAR = 32804;
constexpr unsigned ID_SNAP_INTERSECTION = 32805;
constexpr unsigned ID_SNAP_MIDPOINT = 32806;
constexpr unsigned ID_SNAP_ORTHO = 32807;
constexpr unsigned ID_SNAP_SETUP = 32808;
constexpr unsigned ID_VIEW_BAR_MEASURE = 32809;
constexpr unsigned ID_VIEW_BAR_DISPLAY = 32810;
constexpr unsigned ID_VIEW_BAR_ENGRAVE = 32811;
constexpr unsigned ID_CHOOSE_FONT = 32815;
constexpr unsigned ID_EDIT_PREFERENCES = 32816;
constexpr unsigned ID_MEASURE_DISTANCE = 32817;
constexpr unsigned ID_MEASURE_ANGLE = 32819;
constexpr unsigned ID_MODIFY_TEXT = 32820;
constexpr unsigned ID_FILE_IMPORT = 32823;
constexpr unsigned ID_MODIFY_DELETE = 32824;
constexpr unsigned ID_SNAP_SNAPS = 32825;
constexpr unsigned ID_RIGHT_EDIT_TOOL_LIBRARY = 32826;
constexpr unsigned ID_RIGHT_EDIT_MATERIAL_LIBRARY = 32827;
constexpr unsigned ID_RIGHT_SELECT_TOOL_LIBRARY = 32828;
constexpr unsigned ID_RIGHT_SELECT_POST = 32829;
constexpr unsigned ID_RIGHT_SELECT_MATERIAL_LIBRARY = 3075;
constexpr unsigned ID_ENGRAVING_SETUP = 32832;
constexpr unsigned ID_VIEW_SHOW_TEXT = 32835;
constexpr unsigned ID_UNITS_INCHES = 32836;
constexpr unsigned ID_MODIFY_MIRROR = 32837;
constexpr unsigned ID_SNAP_GRID = 32838;
constexpr unsigned ID_SNAP_POINT = 32839;
constexpr unsigned ID_UNITS_MILLIMETERS = 32840;
constexpr unsigned ID_TOOLS_UNGROUP = 32842;
constexpr unsigned ID_TOOLS_QUERY = 32843;
constexpr unsigned ID_SNAP_TANGENT = 32844;
constexpr unsigned ID_COORD_ABSOLUTE = 32846;
constexpr unsigned ID_VIEW_SHOW_STOCK = 32847;
constexpr unsigned ID_COORD_RELATIVE = 32848;
constexpr unsigned ID_COORD_POLAR = 32849;
constexpr unsigned ID_VIEW_NC_FILE = 32850;
constexpr unsigned ID_ALWAYS_ON_TOP = 32852;  // system menu
constexpr unsigned ID_MODIFY_OFFSET = 32854;
constexpr unsigned ID_MODIFY_EXPLODE = 32855;
constexpr unsigned ID_EDIT_LAYERS = 32861;
constexpr unsigned ID_FILE_GOTO_CAM = 32862;
constexpr unsigned ID_MODIFY_CHANGE_LAYER = 32865;
constexpr unsigned ID_TOOLS_TYPE = 32866;
constexpr unsigned ID_REPEAT_LAST = 32875;
constexpr unsigned ID_PAN_RIGHT = 32876;
constexpr unsigned ID_PAN_UP = 32877;
constexpr unsigned ID_PAN_DOWN = 32878;
constexpr unsigned ID_PAN_LEFT = 32879;
constexpr unsigned ID_TOOLS_GROUP = 34000;
