// While the Engrave wizard holds entities in its toolpaths, no command may free them: the
// commands' states with the wizard open, while it selects and after it closed; commands
// that come by another road doing nothing; what stays on (pasting, drawing) joining a later
// toolpath; a drawing that replaces the open one closing the wizard first.
#include "tests/cam/wizard/wizard_support.h"

#include "editor/view_commands.h"
#include "kernel/geo_list.h"
#include "model/db_item.h"
#include "model/ent_curve.h"
#include "platform/cmdui.h"
#include "platform/messages.h"

namespace {

// A command added after the wizard, which knows nothing of it.
constexpr UINT ID_LATER_EDIT_COMMAND = 39990;

bool On(WizardRun& run, UINT id)
{
    CCmdUI ui(id);
    ui.DoUpdate(&run.h.Frame(), TRUE);
    return ui.m_bEnabled != FALSE;
}

// The nameplate with a record to undo and one to redo (a point drawn twice, the second
// undone) and a line on the clipboard.
void PlateWithHistory(WizardRun& run)
{
    ASSERT_TRUE(run.Open(SamplePath("NAMEPLATE.DXF")));
    run.h.cmd(ID_DRAW_POINT);
    run.h.click(7, 5);
    run.h.click(7, 4);
    run.h.tap(VK_ESCAPE);
    run.h.cmd(ID_EDIT_UNDO);
    ASSERT_FALSE(run.h.UndoList().empty());
    ASSERT_FALSE(run.h.RedoList().empty());
    // Paste drops what the drawing holds already: a line of another drawing.
    CLine line(6, 3, 7, 3.5);
    GeoList* one = LstCreate();
    LstAppend(one, &line);
    ASSERT_TRUE(run.h.View().CopyToClipboard(one));
    LstDestroy(one);
}

// The wizard open with every entity in its first toolpath.
void EngraveEverything(WizardRun& run)
{
    ASSERT_TRUE(run.Engrave());
    run.Check(IDC_METHOD_ALL);
    ASSERT_TRUE(run.Click(IDC_DO_SELECTION));
}

TEST(EngraveGuard, CommandsThatCouldFreeAToolpathsEntityAreOffWhileTheWizardIsOpen)
{
    RegisterViewCommand({ID_LATER_EDIT_COMMAND, VIEW_COMMAND_SET_TASK, VIEW_COMMAND_RECORDED,
                         [](CEtchelView&) -> CSelTask* { return nullptr; }});
    const struct {
        UINT id;
        const char* what;
        bool open, selecting;
    } rows[] = {
        {ID_EDIT_UNDO, "Undo", false, false},
        {ID_EDIT_REDO, "Redo", false, false},
        {ID_MODIFY_DELETE, "Delete", false, false},
        {ID_MODIFY_MOVE, "Move", false, false},
        {ID_MODIFY_ROTATE, "Rotate", false, false},
        {ID_MODIFY_SCALE, "Scale", false, false},
        {ID_MODIFY_MIRROR, "Mirror", false, false},
        {ID_MODIFY_BREAK, "Break", false, false},
        {ID_MODIFY_TRIM, "Trim/Extend", false, false},
        {ID_MODIFY_FILLET, "Fillet", false, false},
        {ID_MODIFY_TEXT, "Modify Text", false, false},
        {ID_MODIFY_EXPLODE, "Explode", false, false},
        {ID_TOOLS_GROUP, "Group", false, false},
        {ID_TOOLS_UNGROUP, "Ungroup", false, false},
        {ID_LATER_EDIT_COMMAND, "an edit command added later", false, false},
        {ID_ENGRAVE, "Engrave", false, false},
        {ID_EDIT_PASTE, "Paste", true, false},
        {ID_FILE_IMPORT, "Import", true, false},
        {ID_DRAW_POINT, "Point", true, false},
        {ID_DRAW_CIRCLE, "Circle", true, false},
        {ID_MODIFY_COPY, "Copy", true, true},
        {ID_MODIFY_OFFSET, "Offset", true, true},
        {ID_TOOLS_QUERY, "Query", true, true},
        {ID_MODIFY_CHANGE_LAYER, "Change Layer", true, true},
        {ID_EDIT_COPY, "Copy to Clipboard", true, true},
        {ID_VIEW_ZOOM_BOX, "Zoom Box", true, true},
        {ID_MEASURE_DISTANCE, "Measure Distance", true, true},
    };
    WizardRun run;
    PlateWithHistory(run);
    ASSERT_TRUE(run.Engrave());
    for (const auto& r : rows)
        EXPECT_EQ(On(run, r.id), r.open) << r.what << " with the wizard open";

    run.Check(IDC_METHOD_MOUSE);
    ASSERT_TRUE(run.Click(IDC_DO_SELECTION));
    for (const auto& r : rows)
        EXPECT_EQ(On(run, r.id), r.selecting) << r.what << " while the wizard selects";

    run.h.tap(VK_ESCAPE);
    run.Sheet()->PressCancel();
    ASSERT_TRUE(run.WaitClosed());
    for (const auto& r : rows)
        EXPECT_TRUE(On(run, r.id)) << r.what << " after the wizard closed";
}

TEST(EngraveGuard, RefusedCommandsSentAnywayLeaveTheToolpathWhole)
{
    WizardRun run;
    PlateWithHistory(run);
    const size_t entities = run.Entities().size();
    EngraveEverything(run);
    ASSERT_EQ(run.Text(IDC_ENTITY_COUNT), std::to_string(entities)) << "the undone point is not taken";

    // The keys and menus of these commands are off; their messages can still come.
    const std::vector<std::string> undo = run.h.UndoList(), redo = run.h.RedoList();
    run.Entities().front()->SetSelected(1);
    for (UINT id : {ID_EDIT_UNDO, ID_EDIT_REDO, ID_MODIFY_DELETE, ID_MODIFY_MOVE})
        ::SendMessage(&run.h.View(), WM_COMMAND, id, 0);
    run.h.pump();
    EXPECT_EQ(run.Entities().size(), entities);
    EXPECT_EQ(run.h.UndoList(), undo);
    EXPECT_EQ(run.h.RedoList(), redo);

    std::string diagnostics;
    EXPECT_TRUE(run.FinishAccepted("guarded.NC", &diagnostics)) << diagnostics;
    EXPECT_EQ(run.MarkedEntities(), 0);
}

TEST(EngraveGuard, WhatIsPastedOrDrawnUnderTheWizardJoinsALaterToolpath)
{
    WizardRun run;
    PlateWithHistory(run);
    const size_t before = run.Entities().size();
    EngraveEverything(run);
    ASSERT_TRUE(run.Click(ID_WIZNEXT));
    ASSERT_TRUE(run.Click(ID_WIZNEXT));
    ASSERT_TRUE(run.Click(IDC_NEW));

    // Each adds an undo record, which drops the redo list and frees the point undone
    // before the wizard opened.
    run.h.cmd(ID_EDIT_PASTE);
    run.h.cmd(ID_DRAW_CIRCLE);
    run.h.click(6, 1);
    run.h.click(6.25, 1);
    run.h.tap(VK_ESCAPE);
    EXPECT_TRUE(run.h.RedoList().empty());
    ASSERT_EQ(run.Entities().size(), before + 2);

    run.Check(IDC_METHOD_REMAINING);
    ASSERT_TRUE(run.Click(IDC_DO_SELECTION));
    EXPECT_EQ(run.Text(IDC_ENTITY_COUNT), "2");
    std::string diagnostics;
    EXPECT_TRUE(run.FinishAccepted("added.NC", &diagnostics)) << diagnostics;
    EXPECT_EQ(run.MarkedEntities(), 0);
}

TEST(EngraveGuard, ADrawingThatReplacesTheOpenOneClosesTheWizardFirst)
{
    // As a dropped file does: the document's contents go while the wizard is open, idle or
    // selecting with the mouse.
    for (bool selecting : {false, true}) {
        WizardRun run;
        ASSERT_TRUE(run.Open(SamplePath("NAMEPLATE.DXF")));
        EngraveEverything(run);
        if (selecting) {
            run.Check(IDC_METHOD_MOUSE);
            ASSERT_TRUE(run.Click(IDC_DO_SELECTION));
        }
        ASSERT_TRUE(run.Open(SamplePath("BRACKET.DXF")));
        EXPECT_EQ(run.Sheet(), nullptr) << selecting;
        EXPECT_EQ(run.MarkedEntities(), 0) << selecting;
        EXPECT_TRUE(On(run, ID_MODIFY_DELETE)) << selecting;
        run.h.cmd(ID_DRAW_POINT);
        EXPECT_EQ(run.h.CurrentCommandId(), ID_DRAW_POINT) << "the view works on";
        run.h.tap(VK_ESCAPE);
    }
}

}  // namespace
