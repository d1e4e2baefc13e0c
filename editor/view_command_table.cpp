// The commands of the view that start tasks. Each command's row gets its maker when the
// command is built.
#include "editor/view_commands.h"

#include "editor/cmd_break.h"
#include "editor/cmd_change_layer.h"
#include "editor/cmd_copy.h"
#include "editor/cmd_copy_clip.h"
#include "editor/cmd_delete.h"
#include "editor/cmd_explode.h"
#include "editor/cmd_fillet.h"
#include "editor/cmd_group.h"
#include "editor/cmd_mirror.h"
#include "editor/cmd_modify_text.h"
#include "editor/cmd_move.h"
#include "editor/cmd_offset.h"
#include "editor/cmd_query.h"
#include "editor/cmd_rotate.h"
#include "editor/cmd_scale.h"
#include "editor/cmd_trim.h"
#include "editor/cmd_ungroup.h"
#include "editor/draw_arc.h"
#include "editor/draw_circle.h"
#include "editor/draw_point.h"
#include "editor/draw_rect.h"
#include "editor/draw_text.h"
#include "editor/measure_tasks.h"
#include "editor/view_hooks.h"
#include "editor/view_pan.h"
#include "platform/resource_ids.h"

#include <vector>

namespace {

constexpr int kEdit = VIEW_COMMAND_RECORDED;
constexpr int kAdd = VIEW_COMMAND_RECORDED | VIEW_COMMAND_KEEPS_ENTITIES;
constexpr int kDraw = kAdd | VIEW_COMMAND_OFF_WHILE_PICKING;

std::vector<ViewCommand>& Table()
{
    static std::vector<ViewCommand> table = {
        {ID_DRAW_ARC3P, VIEW_COMMAND_SET_TASK, kDraw, [](CEtchelView&) { return CreateDrawArcTask(); }},
        {ID_DRAW_ARC_RADIUS, VIEW_COMMAND_SET_TASK, kDraw, [](CEtchelView&) { return CreateDrawArcRadTask(); }},
        {ID_DRAW_CIRCLE, VIEW_COMMAND_SET_TASK, kDraw, [](CEtchelView&) { return CreateDrawCircleTask(); }},
        {ID_DRAW_RECTANGLE, VIEW_COMMAND_SET_TASK, kDraw, [](CEtchelView&) { return CreateDrawRectTask(); }},
        {ID_DRAW_TEXT, VIEW_COMMAND_SET_TASK, kDraw, [](CEtchelView&) { return CreateDrawTextTask(); }},
        {ID_DRAW_POINT, VIEW_COMMAND_SET_TASK, kDraw, [](CEtchelView&) { return CreateDrawPointTask(); }},
        {ID_MODIFY_DELETE, VIEW_COMMAND_SET_TASK, kEdit, CreateDeleteTask},
        {ID_MODIFY_MOVE, VIEW_COMMAND_SET_TASK, kEdit, CreateMoveTask},
        {ID_MODIFY_ROTATE, VIEW_COMMAND_SET_TASK, kEdit, CreateRotateTask},
        {ID_MODIFY_SCALE, VIEW_COMMAND_SET_TASK, kEdit, CreateScaleTask},
        {ID_MODIFY_COPY, VIEW_COMMAND_SET_TASK, kAdd, CreateCopyTask},
        {ID_MODIFY_MIRROR, VIEW_COMMAND_SET_TASK, kEdit, CreateMirrorTask},
        {ID_MODIFY_TRIM, VIEW_COMMAND_SET_TASK, kEdit, CreateTrimTask},
        {ID_MODIFY_BREAK, VIEW_COMMAND_SET_TASK, kEdit, CreateBreakTask},
        {ID_MODIFY_FILLET, VIEW_COMMAND_SET_TASK, kEdit, CreateFilletTask},
        {ID_MODIFY_OFFSET, VIEW_COMMAND_SET_TASK, kAdd, CreateOffsetTask},
        {ID_MODIFY_TEXT, VIEW_COMMAND_SET_TASK, kEdit, [](CEtchelView&) { return CreateModifyTextTask(); }},
        {ID_MODIFY_EXPLODE, VIEW_COMMAND_SET_TASK, kEdit, CreateExplodeTask},
        {ID_MODIFY_CHANGE_LAYER, VIEW_COMMAND_SET_TASK, kAdd, CreateChangeLayerTask},
        {ID_TOOLS_GROUP, VIEW_COMMAND_SET_TASK, 0, CreateGroupTask},
        // Ungroup deletes the group, which a toolpath may hold; its record can be dropped
        // (and the group freed) while the wizard is still open.
        {ID_TOOLS_UNGROUP, VIEW_COMMAND_SET_TASK, 0, CreateUngroupTask},
        {ID_TOOLS_QUERY, VIEW_COMMAND_SET_TASK, VIEW_COMMAND_KEEPS_ENTITIES, CreateQueryTask},
        {ID_EDIT_COPY, VIEW_COMMAND_SET_TASK, VIEW_COMMAND_KEEPS_ENTITIES, CreateCopyClipTask},
        {ID_VIEW_ZOOM_BOX, VIEW_COMMAND_PUSH_TASK, 0, [](CEtchelView&) { return CreateZoomRectTask(); }},
        {ID_VIEW_PAN, VIEW_COMMAND_PUSH_TASK, 0, [](CEtchelView&) { return CreatePanTask(); }},
        {ID_MEASURE_DISTANCE, VIEW_COMMAND_PUSH_TASK, 0, [](CEtchelView&) { return CreateMeasureDistTask(); }},
        {ID_MEASURE_ANGLE, VIEW_COMMAND_PUSH_TASK, 0, [](CEtchelView&) { return CreateMeasureAngleTask(); }},
    };
    return table;
}

}  // namespace

const ViewCommand* FindViewCommand(UINT id)
{
    for (const ViewCommand& c : Table())
        if (c.id == id)
            return &c;
    return nullptr;
}

void RegisterViewCommand(const ViewCommand& command)
{
    for (ViewCommand& c : Table())
        if (c.id == command.id) {
            c = command;
            return;
        }
    Table().push_back(command);
}

bool ViewCommandEnabled(const ViewCommand& command)
{
    if (!command.make)
        return false;
    if (command.kind == VIEW_COMMAND_SET_TASK && !(command.gates & VIEW_COMMAND_KEEPS_ENTITIES) && ViewWizardOpen())
        return false;
    return !((command.gates & VIEW_COMMAND_OFF_WHILE_PICKING) && ViewWizardSelecting());
}
