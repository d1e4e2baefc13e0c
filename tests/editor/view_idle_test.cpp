// The idle task through the real view on real entities: picking and boxes, the press on a
// selection that starts Move or Copy from the press point, Repeat Last on RETURN and
// SPACE, ESC, Select All, the context menu's model and the base point undo leaves.
#include "editor/view_commands.h"
#include "kernel/geo_list.h"
#include "model/ent_curve.h"
#include "model/ent_group.h"
#include "model/layer.h"
#include "model/undo_draw.h"
#include "platform/resource_ids.h"
#include "tests/editor/view_harness_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The command a test starts: logs the points it is given.
struct PointLog {
    UINT command = 0;
    std::vector<CPt2> points;
    int starts = 0;
};
PointLog g_points;

class CPointSpy : public CSelPointTask {
public:
    explicit CPointSpy(UINT id) : CSelPointTask(2, 0), m_id(id) { ++g_points.starts; g_points.command = id; }
    void OnPoint(const CPt2& p) override { g_points.points.push_back(p); }
    void BeginStep1() override { Resume(); }
    BOOL Execute() override { return TRUE; }
    UINT GetCommandId() override { return m_id; }

private:
    UINT m_id;
};

template <UINT Id>
CSelTask* MakeSpy(CEtchelView&)
{
    return new CPointSpy(Id);
}

class IdleTask : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_points = PointLog();
        for (UINT id : {ID_MODIFY_MOVE, ID_MODIFY_COPY, ID_MODIFY_DELETE})
            saved.push_back(*FindViewCommand(id));
        RegisterViewCommand({ID_MODIFY_MOVE, VIEW_COMMAND_SET_TASK, VIEW_COMMAND_RECORDED, MakeSpy<ID_MODIFY_MOVE>});
        RegisterViewCommand({ID_MODIFY_COPY, VIEW_COMMAND_SET_TASK, VIEW_COMMAND_RECORDED, MakeSpy<ID_MODIFY_COPY>});
        RegisterViewCommand({ID_MODIFY_DELETE, VIEW_COMMAND_SET_TASK, VIEW_COMMAND_RECORDED, MakeSpy<ID_MODIFY_DELETE>});
        a = Line(1, 1, 3, 1);
        b = Line(1, 3, 3, 3);
        c = Line(5, 1, 5, 4);
    }
    void TearDown() override
    {
        for (const ViewCommand& c : saved)
            RegisterViewCommand(c);
    }
    CLine* Line(double x1, double y1, double x2, double y2)
    {
        auto* l = new CLine(x1, y1, x2, y2);
        h.Doc().AddEntity(l, 0, nullptr);
        return l;
    }
    std::vector<bool> Selected() const { return {a->IsSelected() != 0, b->IsSelected() != 0, c->IsSelected() != 0}; }
    bool IdleCurrent() { return h.View().GetCurrentTask() == &h.View().GetIdleTask(); }

    ViewHarness h;
    std::vector<ViewCommand> saved;
    CLine *a = nullptr, *b = nullptr, *c = nullptr;
};

}  // namespace

TEST_F(IdleTask, ClicksAndBoxesSelectLikeTheSelectionTask)
{
    struct Step {
        const char* what;
        std::function<void(ViewHarness&)> act;
        std::vector<bool> selected;  // a, b, c afterwards
    };
    const Step steps[] = {
        {"a click on an entity selects only it", [](ViewHarness& h) { h.click(2, 1); }, {true, false, false}},
        {"another click moves the selection", [](ViewHarness& h) { h.click(2, 3); }, {false, true, false}},
        {"Shift adds", [](ViewHarness& h) { h.click(5, 2, MK_SHIFT); }, {false, true, true}},
        {"Shift on a selected one removes it", [](ViewHarness& h) { h.click(2, 3, MK_SHIFT); }, {false, false, true}},
        {"a click on empty space deselects all", [](ViewHarness& h) { h.click(7, 5); }, {false, false, false}},
        {"a window to the right takes what it encloses", [](ViewHarness& h) { h.drag(0.5, 0.5, 3.5, 3.5); },
         {true, true, false}},
        {"a crossing to the left takes what it touches", [](ViewHarness& h) { h.drag(5.5, 2, 2, 0.5); },
         {true, false, true}},
        {"ESC deselects everything", [](ViewHarness& h) { h.tap(VK_ESCAPE); }, {false, false, false}},
        {"Select All", [](ViewHarness& h) { h.cmd(ID_EDIT_SELECT_ALL); }, {true, true, true}},
    };
    for (const Step& s : steps) {
        s.act(h);
        EXPECT_EQ(Selected(), s.selected) << s.what;
        EXPECT_TRUE(IdleCurrent()) << s.what;
    }
    EXPECT_EQ(h.LastPrompt(), "For Help, press F1");
}

TEST_F(IdleTask, CapsLockCyclesThroughStackedEntities)
{
    CLine* under = Line(1, 1, 3, 1);  // on top of a
    h.setCapsLock(true);
    h.click(2, 1);
    const bool first = a->IsSelected() != under->IsSelected();
    h.click(2, 1);
    EXPECT_TRUE(first);
    EXPECT_NE(a->IsSelected(), under->IsSelected());
    h.setCapsLock(false);
}

TEST_F(IdleTask, PressOnTheSelectionStartsMoveOrCopyAtThePressPoint)
{
    for (UINT mods : {0u, UINT(MK_CONTROL)}) {
        g_points = PointLog();
        h.View().SetTask(nullptr);
        h.click(2, 1);
        ASSERT_TRUE(a->IsSelected());
        h.press(2.02, 1.01, mods);
        h.release(2.02, 1.01, mods);
        const UINT expected = mods ? ID_MODIFY_COPY : ID_MODIFY_MOVE;
        EXPECT_EQ(h.CurrentCommandId(), expected);
        ASSERT_EQ(g_points.points.size(), 1u);
        EXPECT_NEAR(g_points.points[0].x, 2.02, 1e-12);
        EXPECT_NEAR(g_points.points[0].y, 1.01, 1e-12);
        EXPECT_EQ(h.LastCommand(), expected);
    }
}

TEST_F(IdleTask, ReturnAndSpaceRepeatTheLastCommand)
{
    h.cmd(ID_MODIFY_DELETE);
    EXPECT_EQ(g_points.starts, 1);
    h.tap(VK_ESCAPE);
    ASSERT_TRUE(IdleCurrent());
    h.tap(VK_RETURN);
    EXPECT_EQ(g_points.starts, 2);
    EXPECT_EQ(h.CurrentCommandId(), ID_MODIFY_DELETE);
    h.tap(VK_ESCAPE);
    h.tap(VK_SPACE);
    EXPECT_EQ(g_points.starts, 3);
    // The prompt history of the ESC: the idle prompt again.
    EXPECT_EQ(h.prompts.back(), "For Help, press F1");
}

TEST_F(IdleTask, ContextMenuOnEmptySpaceWithoutHistoryIsTheFixedList)
{
    h.rclick(7, 5);
    ASSERT_EQ(h.Ui().Menus().size(), 1u);
    std::vector<UINT> ids;
    for (const MenuItem& item : h.Ui().Menus()[0])
        ids.push_back(item.id);
    EXPECT_EQ(ids, std::vector<UINT>({ID_VIEW_ZOOM_BOX, ID_VIEW_ZOOM_ALL, ID_VIEW_ZOOM_PREVIOUS, 0, ID_EDIT_SELECT_ALL,
                                      ID_TOOLS_QUERY, ID_EDIT_PREFERENCES, 0, ID_FILE_SAVE}));
}

TEST_F(IdleTask, ContextMenuWithASelectionOffersWhatEveryEntityOffersAndTheHistory)
{
    h.View().AddUndo(new CTestUndo);
    h.cmd(ID_MODIFY_DELETE);  // recorded, the Repeat item needs a menu text to show
    h.tap(VK_ESCAPE);
    h.click(2, 1);
    h.click(5, 2, MK_SHIFT);
    h.rclick(7, 5);
    ASSERT_EQ(h.Ui().Menus().size(), 1u);
    const std::vector<MenuItem>& menu = h.Ui().Menus()[0];
    std::vector<UINT> ids;
    for (const MenuItem& item : menu)
        ids.push_back(item.id);
    const std::vector<UINT> expected = {ID_EDIT_UNDO, 0, ID_MODIFY_TRIM, ID_MODIFY_OFFSET, ID_MODIFY_DELETE,
                                        ID_MODIFY_MOVE, ID_MODIFY_COPY, ID_TOOLS_GROUP, 0, ID_VIEW_ZOOM_BOX,
                                        ID_VIEW_ZOOM_ALL, ID_VIEW_ZOOM_PREVIOUS, 0, ID_EDIT_SELECT_ALL, ID_TOOLS_QUERY,
                                        ID_EDIT_PREFERENCES, 0, ID_FILE_SAVE};
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(menu[0].text, "&Undo Draw Line");
}

TEST_F(IdleTask, ContextMenuOnAGroupedEntityShowsItsLinesAndItsGroupsAndNoCommands)
{
    GeoList* members = LstCreate();
    LstAppend(members, b);
    h.Doc().RemoveEntity(b);
    auto* group = new CGroup;
    group->AddMembers(members);
    LstDestroy(members);
    h.Doc().AddEntity(group, 0, nullptr);
    h.rclick(2, 3);
    ASSERT_EQ(h.Ui().Menus().size(), 1u);
    const std::vector<MenuItem>& menu = h.Ui().Menus()[0];
    std::string lineInfo, groupInfo;
    b->GetInfoText(1, lineInfo);
    group->GetInfoText(1, groupInfo);
    size_t separators = 0, commands = 0;
    std::string shown;
    for (const MenuItem& item : menu) {
        separators += item.IsSeparator();
        commands += item.id != 0;
        if (!item.IsSeparator()) {
            EXPECT_FALSE(item.IsEnabled()) << item.text;
            shown += item.text + "\n";
        }
    }
    EXPECT_EQ(separators, 1u);
    EXPECT_EQ(commands, 0u);
    const std::string layer = std::string("Layer:\t") + b->GetLayer()->GetName() + "\n";
    EXPECT_EQ(shown, layer + lineInfo + "\n" + groupInfo + "\n");
}

TEST_F(IdleTask, ContextMenuOnAnEntityOpensWithItsOwnLayerNamedWhole)
{
    const std::string longName(200, 'L');
    const struct {
        CLine* line;
        std::string layer;
        CPt2 at;
    } cases[] = {{a, "Walls", {2, 1}}, {c, "", {5, 2}}, {b, longName, {2, 3}}};
    for (const auto& k : cases) {
        auto* layer = new CLayer(k.layer.c_str(), 3, 1);
        ASSERT_TRUE(h.Doc().AddLayer(layer));
        k.line->SetLayer(layer);
    }
    for (const auto& k : cases) {
        const size_t shown = h.Ui().Menus().size();
        h.rclick(k.at.x, k.at.y);
        ASSERT_EQ(h.Ui().Menus().size(), shown + 1);
        const std::vector<MenuItem>& menu = h.Ui().Menus().back();
        std::string info;
        k.line->GetInfoText(1, info);
        ASSERT_GE(menu.size(), 2u) << k.layer;
        EXPECT_EQ(menu[0].text, "Layer:\t" + k.layer);
        EXPECT_FALSE(menu[0].IsEnabled());
        EXPECT_EQ(menu[1].text + "\n", info.substr(0, info.find('\n') + 1)) << k.layer;
    }
}

TEST_F(IdleTask, UndoingADrawnLineLeavesItsStartForTheNextCommand)
{
    auto* drawn = new CLine(4, 4, 6, 5);
    h.Doc().AddEntity(drawn, 0, nullptr);
    h.View().AddUndo(new CUndoDraw(1019, drawn, &h.Doc(), h.View().GetViewRecord(), CPt2(4, 4), 1, CPt2(6, 5), 1));
    h.cmd(ID_EDIT_UNDO);
    EXPECT_TRUE(drawn->IsDeleted());
    EXPECT_EQ(h.statusTexts.back(), "Draw Line Undone.");
    h.cmd(ID_MODIFY_DELETE);  // the idle task stops and hands its point on
    CPt2 reference;
    ASSERT_TRUE(h.ReferencePoint(&reference));
    EXPECT_EQ(reference.x, 4);
    EXPECT_EQ(reference.y, 4);
}
