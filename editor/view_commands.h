// The command registry of the drawing view: for each command that starts a task, how the
// task joins the stack (it replaces every task, or it is pushed over the current one),
// when the command is off, and the function that makes the task. A command whose task is
// not built yet has no maker: it is shown, disabled. Commands register in one table
// (editor/view_command_table.cpp); tests may add their own.
#pragma once

#include "platform/windef.h"

class CEtchelView;
class CSelTask;

enum ViewCommandKind {
    VIEW_COMMAND_SET_TASK = 0,   // draw and edit commands
    VIEW_COMMAND_PUSH_TASK = 1,  // transparent commands over the current task
};

// Gates of a command. The engraving wizard holds entities in its toolpaths, so a command
// that sets a task is off while the wizard is open unless it keeps every entity alive and
// in place (it only adds entities, or changes none): a command added later is off there
// without knowing of the wizard. Pushed commands (zoom, pan, measure) change no entity.
enum {
    VIEW_COMMAND_RECORDED = 0x1,          // Repeat Last repeats it
    VIEW_COMMAND_KEEPS_ENTITIES = 0x2,    // on while the engraving wizard is open
    VIEW_COMMAND_OFF_WHILE_PICKING = 0x4, // disabled while the wizard selects geometry
};

// The new task, given the view (a command with a pre-selection takes it from the view);
// null when it cannot be made.
typedef CSelTask* (*ViewTaskMaker)(CEtchelView& view);

struct ViewCommand {
    UINT id;
    int kind;
    int gates;
    ViewTaskMaker make;
};

// The command of that id, or null.
const ViewCommand* FindViewCommand(UINT id);
// Adds a command, or replaces the one of its id.
void RegisterViewCommand(const ViewCommand& command);
// Whether the command is on in the current wizard state.
bool ViewCommandEnabled(const ViewCommand& command);
