// What the drawing view needs from the application above it: the point filter and
// running snaps every task copies, the entry mode, Repeat Last, the main frame's wizard
// state and menu texts, and the shell's dialogs. The program's start-up installs the
// hooks; tests install their own. Without hooks the view keeps working on its own
// defaults (a filter and snaps of its own, no repeat, no dialogs).
#pragma once

#include "platform/windef.h"

#include <memory>
#include <string>
#include <vector>

class CDatabase;
class CFilter;
class CLayer;
class CSnap;
class CWnd;

struct ViewAppHooks {
    CFilter* (*filter)();
    CSnap* (*snaps)();
    // 0 absolute, 1 relative, 2 polar.
    int (*coordMode)();
    // The command being handled becomes the one Repeat Last repeats.
    void (*recordLastCommand)();
    // The recorded command sent to the target; 0 without one.
    int (*repeatLastCommand)(CWnd* target);
    // The recorded command's id, 0 without one.
    UINT (*lastCommand)();
    // The engraving wizard is open; it is selecting geometry.
    int (*wizardOpen)();
    int (*wizardSelecting)();
    // The main window menu's text of a command ("" when it has none).
    std::string (*menuText)(UINT id);
    // Edit Layers on the database: 0 cancelled, 1 applied, 2 applied with a layer of the
    // drawing deleted. The deleted layers go to removed, for the caller to free once no
    // undo record can point at them.
    int (*editLayers)(CDatabase* db, std::vector<std::unique_ptr<CLayer>>& removed);
    // The preferences sheet, modal over the parent.
    void (*preferences)(CWnd* parent);
    // The main frame's dialog bar shown or hidden (printing hides it).
    void (*showDialogBar)(int show);
    // The engraving wizard opened over the view (both libraries are there).
    void (*openEngravingWizard)(CWnd* view);
    // Select Layer over the database's layers with one of them offered: the layer chosen,
    // or null when cancelled.
    CLayer* (*selectLayer)(CDatabase* db, CLayer* offered);
    // The open engraving wizard closed at once, its marks released while the entities of
    // its toolpaths still live.
    void (*closeEngravingWizard)();
};

// Copies the hooks (null removes them).
void EditorInstallViewHooks(const ViewAppHooks* hooks);
// The installed hooks (every field null when none are).
const ViewAppHooks& EditorViewHooks();

// The filter and snaps of the hooks, else the editor's own (tests without an application).
CFilter& ViewAppFilter();
CSnap& ViewAppSnaps();
int ViewCoordMode();
// The engraving wizard's state through the hooks: open; selecting geometry.
int ViewWizardOpen();
int ViewWizardSelecting();
