// Trim/Extend and Fillet on a polyline that sits inside a group, through the command
// harness: the edited polyline leaves its group while the edit stands and takes its place
// again when it is undone, so the group never holds a dead member; the edit's record
// dropped done or undone frees exactly what can no longer come back, also after the group
// was dissolved meanwhile (the sanitized build reports a record that frees too early).
#include "tests/editor/curve_command_support.h"
#include "tests/editor/view_harness_support.h"

#include "kernel/geo_list.h"
#include "model/db_item.h"
#include "model/ent_curve.h"
#include "model/ent_group.h"
#include "model/ent_pline.h"
#include "platform/resource_ids.h"
#include "shell/settings/cad_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The polyline (1, 1)-(2, 1)-(2, 2)-(3, 2) grouped with the line (5, 1)-(6, 1), and a
// free wall at x = 2.5 for Trim's boundary.
struct Drawing {
    explicit Drawing(ViewHarness& h) : h(h)
    {
        h.Doc().AddEntity(new CLine(2.5, 0.5, 2.5, 5.5), 0, nullptr);
        pline = NewPolyline({{1, 1}, {2, 1}, {2, 2}, {3, 2}}, false);
        h.Doc().AddEntity(pline, 0, nullptr);
        line = new CLine(5, 1, 6, 1);
        h.Doc().AddEntity(line, 0, nullptr);
        group = new CGroup;
        h.Doc().AddEntity(group, 0, nullptr);
        GeoList* members = LstCreate();
        LstAppend(members, pline);
        LstAppend(members, line);
        group->AddMembers(members);
        LstDestroy(members);
        h.RepaintAll();
    }
    std::vector<CDBEntity*> Members() const
    {
        std::vector<CDBEntity*> out;
        for (GeoListNode* n = LstHead(group->GetMembers()); n; n = LstTail(n))
            out.push_back(static_cast<CDBEntity*>(LstData(n)));
        return out;
    }
    // Items the drawing still keeps although they are out of it.
    int DeletedItems() const
    {
        int n = 0;
        for (GeoListNode* node = LstHead(h.Doc().GetItems()); node; node = LstTail(node))
            n += static_cast<CDBItem*>(LstData(node))->IsDeleted();
        return n;
    }
    ViewHarness& h;
    CPline* pline;
    CLine* line;
    CGroup* group;
};

// A command with its two picks (Trim's boundary and target, Fillet's two segments), ended
// with ESC.
struct Edit {
    const char* name;
    UINT command;
    CPt2 first, second;
    std::vector<std::string> after;  // the free entities afterwards ("other" the group); empty: not checked
};

const Edit kEdits[] = {
    {"Trim/Extend", ID_MODIFY_TRIM, CPt2(2.5, 5), CPt2(2.8, 2),
     {"line 2.5,0.5 2.5,5.5", "other", "pline open [line 1,1 2,1] [line 2,1 2,2] [line 2,2 2.5,2]"}},
    {"Fillet", ID_MODIFY_FILLET, CPt2(1.5, 1), CPt2(2, 1.5), {}},
};

void RunEdit(ViewHarness& h, const Edit& e)
{
    h.cmd(e.command);
    h.click(e.first.x, e.first.y);
    h.click(e.second.x, e.second.y);
    h.tap(VK_ESCAPE);
}

TEST(GroupedPolylineEdits, TheEditedPolylineLeavesItsGroupUntilTheEditIsUndone)
{
    for (const Edit& e : kEdits) {
        SCOPED_TRACE(e.name);
        ViewHarness h;
        Drawing d(h);
        const std::vector<std::string> before = Shapes(h);
        RunEdit(h, e);
        ASSERT_EQ(h.UndoList(), std::vector<std::string>{e.name});
        EXPECT_TRUE(d.pline->IsDeleted());
        EXPECT_EQ(d.Members(), std::vector<CDBEntity*>{d.line}) << "the dead polyline is no member";
        EXPECT_EQ(d.pline->GetGroupId(), 0);
        if (!e.after.empty()) {
            EXPECT_EQ(Shapes(h), e.after);
        }
        const std::vector<std::string> after = Shapes(h);
        for (int round = 0; round < 2; ++round) {
            h.cmd(ID_EDIT_UNDO);
            EXPECT_EQ(Shapes(h), before);
            EXPECT_EQ(d.Members(), (std::vector<CDBEntity*>{d.pline, d.line})) << "back in its place";
            EXPECT_EQ(d.pline->GetGroupId(), d.group->GetId());
            h.cmd(ID_EDIT_REDO);
            EXPECT_EQ(Shapes(h), after);
            EXPECT_EQ(d.Members(), std::vector<CDBEntity*>{d.line});
        }
    }
}

// The record falls off the undo list done, or off the redo list undone, after the group
// was ungrouped (and that undone again) or with the group standing.
TEST(GroupedPolylineEdits, DroppedRecordsFreeOnlyWhatCanNoLongerComeBack)
{
    for (const Edit& e : kEdits) {
        for (bool ungroup : {false, true}) {
            for (bool undone : {false, true}) {
                SCOPED_TRACE(std::string(e.name) + (ungroup ? ", ungrouped" : "") + (undone ? ", undone" : ", done"));
                ViewHarness h;
                GetCadSettings().maxUndoEvents = 2;
                Drawing d(h);
                RunEdit(h, e);
                if (undone)
                    h.cmd(ID_EDIT_UNDO);
                if (ungroup) {
                    h.cmd(ID_TOOLS_UNGROUP);
                    h.click(5.5, 1);
                    h.tap(VK_ESCAPE);
                }
                // The edit's record goes, off the undo list or off the redo list; Ungroup's stays.
                h.cmd(ID_DRAW_POINT);
                h.click(7.5, 5.5);
                if (!ungroup)
                    h.click(7.5, 4.5);
                h.tap(VK_ESCAPE);
                const std::vector<std::string> kept =
                    ungroup ? std::vector<std::string>{"UnGroup", "Draw Point"}
                            : std::vector<std::string>{"Draw Point", "Draw Point"};
                ASSERT_EQ(h.UndoList(), kept);
                EXPECT_TRUE(h.RedoList().empty());
                EXPECT_EQ(d.DeletedItems(), ungroup ? 1 : 0) << "nothing dead is kept but the dissolved group";
                const std::vector<CDBItem*> plines = h.Live(DB_ITEM_PLINE);
                ASSERT_EQ(plines.size(), 1u);
                EXPECT_EQ(plines[0] == d.pline, undone);
                if (!ungroup) {
                    EXPECT_EQ(d.Members().size(), undone ? 2u : 1u);
                    continue;
                }
                // The group back as the user dissolved it.
                h.cmd(ID_EDIT_UNDO);
                h.cmd(ID_EDIT_UNDO);
                ASSERT_TRUE(h.UndoList().empty());
                EXPECT_FALSE(d.group->IsDeleted());
                EXPECT_EQ(d.Members(),
                          undone ? (std::vector<CDBEntity*>{d.pline, d.line}) : std::vector<CDBEntity*>{d.line});
                EXPECT_EQ(d.DeletedItems(), 1) << "the point undone";
            }
        }
    }
}

}  // namespace
