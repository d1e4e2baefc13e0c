// Tools > Query through the command harness: what lies under a pick listed and stepped
// through with ">>"/"<<" and "+"/"-", group members with Ctrl, the box drawn around the
// one shown, every way of ending putting the image back; entities going away with the
// task (undo, delete, a new drawing) while the window shows them.
#include "tests/editor/view_harness_support.h"

#include "editor/cmd_query.h"
#include "editor/draw_line.h"
#include "editor/query_dlg.h"
#include "kernel/geo_list.h"
#include "model/ent_curve.h"
#include "model/ent_group.h"
#include "model/ent_point.h"
#include "model/layer.h"
#include "platform/resource_ids.h"
#include "tests/platform/harness_support.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const char* kPrompt = "Select entity to Query (Hit ESC to Cancel)";

CQueryDlg* Window(ViewHarness& h)
{
    auto* task = dynamic_cast<CQueryTask*>(h.View().GetCurrentTask());
    return task ? task->GetWindow() : nullptr;
}

// The shown entity's description after its "Layer:" line.
std::string Info(ViewHarness& h)
{
    const std::string& text = Window(h)->GetDescription();
    return text.substr(text.find('\n') + 1);
}

bool Enabled(ViewHarness& h, UINT id)
{
    return Window(h)->GetButton(id)->isEnabled();
}

// A click on a button of the window, as a person's.
void Press(ViewHarness& h, UINT id)
{
    Window(h)->GetButton(id)->click();
    h.pump();
}

std::vector<CDBItem*> Selected(ViewHarness& h)
{
    std::vector<CDBItem*> out;
    for (CDBItem* item : h.Live())
        if (item->IsSelected())
            out.push_back(item);
    return out;
}

CGroup* GroupOf(ViewHarness& h, std::vector<CDBEntity*> members)
{
    auto* group = new CGroup;
    GeoList* list = LstCreate();
    for (CDBEntity* m : members)
        LstAppend(list, m);
    group->AddMembers(list);
    LstDestroy(list);
    h.Doc().AddEntity(group, 0, nullptr);
    return group;
}

const char* kFirst = "Type:\tLINE\nStart:\t(1.0000,1.0000)\nEnd:\t(5.0000,1.0000)\nLength:\t4.0000";
const char* kSecond = "Type:\tLINE\nStart:\t(3.0000,1.0000)\nEnd:\t(7.0000,1.0000)\nLength:\t4.0000";

}  // namespace

TEST(QueryCommand, TwoOverlappingLinesAreSteppedThroughByButtonsAndKeys)
{
    ViewHarness h;
    CDBItem* first = h.Doc().FindById(h.Doc().AddEntity(new CLine(1, 1, 5, 1), 0, nullptr));
    CDBItem* second = h.Doc().FindById(h.Doc().AddEntity(new CLine(3, 1, 7, 1), 0, nullptr));
    h.cmd(ID_TOOLS_QUERY);
    ASSERT_TRUE(Window(h));
    EXPECT_TRUE(Window(h)->GetWindow()->isVisible());
    EXPECT_EQ(h.LastPrompt(), kPrompt);
    EXPECT_FALSE(Enabled(h, IDC_QUERY_PREVIOUS));
    EXPECT_FALSE(Enabled(h, IDC_QUERY_NEXT));

    h.click(4, 1);
    EXPECT_EQ(Window(h)->GetDescription(), std::string("Layer:\tLayer_0\n") + kFirst);
    EXPECT_EQ(Selected(h), std::vector<CDBItem*>{first});
    EXPECT_FALSE(Enabled(h, IDC_QUERY_PREVIOUS));
    EXPECT_TRUE(Enabled(h, IDC_QUERY_NEXT));
    EXPECT_EQ(h.LastPrompt(), kPrompt) << "the command repeats";

    // Each way of stepping, then what it leaves: the entity shown and which arrows work.
    const struct {
        const char* step;
        std::function<void()> act;
        CDBItem* shown;
        bool previous, next;
    } steps[] = {
        {">>", [&] { Press(h, IDC_QUERY_NEXT); }, second, true, false},
        {">> at the end", [&] { Press(h, IDC_QUERY_NEXT); }, second, true, false},
        {"<<", [&] { Press(h, IDC_QUERY_PREVIOUS); }, first, false, true},
        {"+", [&] { h.type("+"); }, second, true, false},
        {"+ at the end", [&] { h.type("+"); }, second, true, false},
        {"-", [&] { h.type("-"); }, first, false, true},
        {"- at the start", [&] { h.type("-"); }, first, false, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_EQ(Window(h)->GetShownEntity(), s.shown);
        EXPECT_EQ(Info(h), s.shown == first ? kFirst : kSecond);
        EXPECT_EQ(Selected(h), std::vector<CDBItem*>{s.shown}) << "only the one shown is selected";
        EXPECT_EQ(Enabled(h, IDC_QUERY_PREVIOUS), s.previous);
        EXPECT_EQ(Enabled(h, IDC_QUERY_NEXT), s.next);
    }
    EXPECT_EQ(h.CurrentCommandId(), ID_TOOLS_QUERY);

    // A pick on empty space leaves the window as it was.
    h.click(4, 4);
    EXPECT_EQ(Window(h)->GetShownEntity(), first);
    EXPECT_TRUE(Enabled(h, IDC_QUERY_NEXT));
    // Other characters are not the command's: a digit opens no point dialog (the harness
    // fails a dialog it has no script for).
    h.type("5");
    EXPECT_EQ(Window(h)->GetShownEntity(), first);
}

TEST(QueryCommand, CtrlQueriesTheMemberAndAPlainClickTheGroup)
{
    ViewHarness h;
    auto* member = new CLine(1, 1, 3, 1);
    CGroup* group = GroupOf(h, {member, new CLine(1, 3, 3, 3)});
    h.cmd(ID_TOOLS_QUERY);
    const struct {
        const char* name;
        UINT mods;
        CDBItem* shown;
        const char* info;
    } cases[] = {
        {"plain click", 0, group, "Type:\tGROUP\nItems:\t2"},
        {"Ctrl+click", MK_CONTROL, member, "Type:\tLINE\nStart:\t(1.0000,1.0000)\nEnd:\t(3.0000,1.0000)\nLength:\t2.0000"},
        {"plain click again", 0, group, "Type:\tGROUP\nItems:\t2"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        h.click(2, 1, k.mods);
        EXPECT_EQ(Window(h)->GetShownEntity(), k.shown);
        EXPECT_EQ(Info(h), k.info);
        EXPECT_FALSE(Enabled(h, IDC_QUERY_NEXT)) << "one entity under the pick";
    }
}

TEST(QueryCommand, DoneEscAndClosingEachPutTheImageBackAndEndTheTask)
{
    const struct {
        const char* way;
        std::function<void(ViewHarness&)> end;
    } ways[] = {
        {"Done", [](ViewHarness& h) { Press(h, IDC_QUERY_DONE); }},
        {"ESC", [](ViewHarness& h) { h.tap(VK_ESCAPE); }},
        {"closing the window", [](ViewHarness& h) { Window(h)->GetWindow()->close(); h.pump(); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        ViewHarness h;
        h.Doc().AddEntity(new CLine(1, 1, 5, 1), 0, nullptr);
        h.Doc().AddEntity(new CLine(3, 1, 7, 1), 0, nullptr);
        h.Doc().AddEntity(new CDBPoint(CPt2(2, 4)), 0, nullptr);
        h.Doc().SetModified(0);
        const size_t items = h.Live().size();
        h.RepaintAll();
        h.leaveView();
        const QImage before = h.Image();

        h.cmd(ID_TOOLS_QUERY);
        QPointer<QWidget> window = Window(h)->GetWindow();
        h.click(4, 1);
        Press(h, IDC_QUERY_NEXT);
        h.leaveView();
        const QImage shown = h.Image();
        // The box lies one pixel outside the second line's box (pixels (302, 502) to
        // (702, 502)): its top and left edges, where the first line does not reach.
        EXPECT_NE(shown.pixel(650, 501), before.pixel(650, 501));
        EXPECT_NE(shown.pixel(301, 502), before.pixel(301, 502));

        w.end(h);
        EXPECT_NE(h.CurrentCommandId(), ID_TOOLS_QUERY);
        EXPECT_EQ(h.StackDepth(), 0u);
        EXPECT_TRUE(!window || !window->isVisible());
        EXPECT_TRUE(Selected(h).empty());
        EXPECT_EQ(h.Live().size(), items) << "the box left the drawing";
        EXPECT_FALSE(h.Doc().IsModified()) << "a query changes nothing";
        h.leaveView();
        std::string why;
        EXPECT_TRUE(SameImage(before, h.Image(), &why)) << why;
    }
}

TEST(QueryCommand, APointIsBoxedOutsideItsMarker)
{
    ViewHarness h;
    h.Doc().AddEntity(new CDBPoint(CPt2(2, 4)), 0, nullptr);
    h.RepaintAll();
    h.leaveView();
    const QImage before = h.Image();
    h.cmd(ID_TOOLS_QUERY);
    h.click(2, 4);
    ASSERT_EQ(Info(h), "Type:\tPOINT\nPoint:\t(2.0000,4.0000)");
    h.leaveView();
    const QImage shown = h.Image();
    // The point's pixel is (202, 202); its marker reaches 5 pixels out, the box one more.
    EXPECT_NE(shown.pixel(196, 202), before.pixel(196, 202));
    EXPECT_NE(shown.pixel(208, 202), before.pixel(208, 202));
    EXPECT_NE(shown.pixel(202, 196), before.pixel(202, 196));
    EXPECT_EQ(shown.pixel(195, 202), before.pixel(195, 202));
    h.tap(VK_ESCAPE);
    h.leaveView();
    std::string why;
    EXPECT_TRUE(SameImage(before, h.Image(), &why)) << why;
}

TEST(QueryCommand, ALayerNameIsShownWholeAndAsPlainText)
{
    ViewHarness h;
    const std::string name = "<b>" + std::string(300, 'L') + "</b>";
    auto* layer = new CLayer(name.c_str(), 1, 1);
    h.Doc().AddLayer(layer);
    h.Doc().AddEntity(new CLine(1, 1, 5, 1), 0, layer);
    h.cmd(ID_TOOLS_QUERY);
    h.click(2, 1);
    EXPECT_EQ(Window(h)->GetDescription().substr(0, name.size() + 8), "Layer:\t" + name + "\n");
    // The window's rows: the name beside "Layer:", every character of it as it is.
    bool found = false;
    for (QLabel* label : Window(h)->GetWindow()->findChildren<QLabel*>())
        found = found || label->text() == QString::fromLatin1(name.c_str());
    EXPECT_TRUE(found);
}

TEST(QueryCommand, APreSelectionIsShownAtOnce)
{
    ViewHarness h;
    CDBItem* line = h.Doc().FindById(h.Doc().AddEntity(new CLine(1, 1, 5, 1), 0, nullptr));
    h.click(2, 1);  // selected by the idle task
    h.cmd(ID_TOOLS_QUERY);
    EXPECT_EQ(Window(h)->GetShownEntity(), line);
    EXPECT_EQ(Selected(h), std::vector<CDBItem*>{line});
}

// What ends the command while the window shows an entity that then goes: the window and
// its box go first (the sanitized build sees any use after free).
TEST(QueryCommand, EntitiesGoingAwayTakeTheWindowWithThem)
{
    const struct {
        const char* name;
        std::function<void(ViewHarness&)> act;
    } cases[] = {
        {"Undo of the drawing", [](ViewHarness& h) { h.cmd(ID_EDIT_UNDO); }},
        {"Delete of the shown (selected) line", [](ViewHarness& h) { h.cmd(ID_MODIFY_DELETE); }},
        {"a new drawing", [](ViewHarness& h) {
             h.Doc().SetModified(0);  // no question first
             h.cmd(ID_FILE_NEW);
         }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ViewHarness h;
        h.View().SetTask(CreateDrawLineTask());
        h.click(1, 1);
        h.click(5, 1);
        h.tap(VK_ESCAPE);
        ASSERT_EQ(h.UndoList(), std::vector<std::string>{"Draw Line"});
        h.cmd(ID_TOOLS_QUERY);
        h.click(3, 1);
        ASSERT_TRUE(Window(h)->GetShownEntity());
        QPointer<QWidget> window = Window(h)->GetWindow();
        k.act(h);
        EXPECT_EQ(Window(h), nullptr);
        EXPECT_TRUE(!window || !window->isVisible());
        EXPECT_TRUE(h.Live(DB_ITEM_CURVE).empty());
        h.RepaintAll();
        // A record dropped destroys the deleted line for good.
        h.View().AddUndo(nullptr);
        h.RepaintAll();
    }
}

TEST(QueryCommand, DoneEndsItUnderAPushedMeasure)
{
    ViewHarness h;
    h.Doc().AddEntity(new CLine(1, 1, 5, 1), 0, nullptr);
    h.cmd(ID_TOOLS_QUERY);
    h.click(2, 1);
    CQueryDlg* window = Window(h);
    h.cmd(ID_MEASURE_DISTANCE);
    ASSERT_EQ(h.StackDepth(), 1u);
    window->GetButton(IDC_QUERY_DONE)->click();
    h.pump();
    EXPECT_EQ(h.StackDepth(), 0u);
    EXPECT_NE(h.CurrentCommandId(), ID_TOOLS_QUERY);
    EXPECT_NE(h.CurrentCommandId(), ID_MEASURE_DISTANCE);
    EXPECT_TRUE(Selected(h).empty());
}

TEST(QueryCommand, TheWindowLeavesTheKeyboardWithTheView)
{
    ViewHarness h;
    h.cmd(ID_TOOLS_QUERY);
    QWidget* window = Window(h)->GetWindow();
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    for (QPushButton* button : window->findChildren<QPushButton*>())
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->text().toStdString();
    EXPECT_NE(QApplication::activeWindow(), window);
}
