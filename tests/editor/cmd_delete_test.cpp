// Modify > Delete through the command harness, and with it the entity-selection task:
// picks, Shift, windows and crossings, CapsLock cycling, "A", RETURN with nothing
// selected, ESC; a pre-selection deleted at once; one undo record undone and redone.
#include "tests/editor/view_harness_support.h"

#include "model/db_item.h"
#include "model/ent_curve.h"
#include "platform/resource_ids.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const char* kSelectPrompt = "Select entities to Delete (Hit RETURN to Accept or ESC to Cancel)";

struct Drawing {
    CDBItem* a;  // (1, 1)-(3, 1)
    CDBItem* b;  // (1, 3)-(3, 3)
    CDBItem* d;  // (2.5, 2)-(5, 2), crossing the window around a and b
    CDBItem* c;  // circle about (6, 4)
};

Drawing Draw(ViewHarness& h)
{
    Drawing dr{new CLine(1, 1, 3, 1), new CLine(1, 3, 3, 3), new CLine(2.5, 2, 5, 2), new CCircle(CPt2(6, 4), 0.5)};
    for (CDBItem* e : {dr.a, dr.b, dr.d, dr.c})
        h.Doc().AddEntity(e, 0, nullptr);
    return dr;
}

std::set<CDBItem*> Deleted(const Drawing& dr)
{
    std::set<CDBItem*> out;
    for (CDBItem* e : {dr.a, dr.b, dr.d, dr.c})
        if (e->IsDeleted())
            out.insert(e);
    return out;
}

// The last count the status bar showed.
std::string LastCount(const ViewHarness& h)
{
    for (auto t = h.statusTexts.rbegin(); t != h.statusTexts.rend(); ++t)
        if (t->find(" Selected") != std::string::npos)
            return *t;
    return "";
}

struct Step {
    char kind;  // 'c' click, 's' Shift click, 't' typed text
    double x, y;
    const char* text;
};

TEST(DeleteCommand, TheSelectionRulesChooseWhatIsDeleted)
{
    const struct {
        const char* name;
        std::vector<Step> steps;
        const char* count;  // the status text before RETURN
        std::set<char> deleted;
    } cases[] = {
        {"a click picks", {{'c', 2, 1, nullptr}}, "1 Selected", {'a'}},
        {"a second click starts afresh", {{'c', 2, 1, nullptr}, {'c', 2, 3, nullptr}}, "1 Selected", {'b'}},
        {"Shift adds", {{'c', 2, 1, nullptr}, {'s', 2, 3, nullptr}}, "2 Selected", {'a', 'b'}},
        {"a Shift click on a selected one deselects it",
         {{'c', 2, 1, nullptr}, {'s', 2, 3, nullptr}, {'s', 2, 1, nullptr}},
         "1 Selected",
         {'b'}},
        {"a plain click on a selected one keeps it", {{'c', 2, 1, nullptr}, {'c', 2, 1, nullptr}}, "1 Selected", {'a'}},
        {"a window to the right takes what it encloses",
         {{'c', 0.5, 0.5, nullptr}, {'c', 3.5, 3.5, nullptr}},
         "2 Selected",
         {'a', 'b'}},
        {"a window to the left takes what it crosses too",
         {{'c', 3.5, 3.5, nullptr}, {'c', 0.5, 0.5, nullptr}},
         "3 Selected",
         {'a', 'b', 'd'}},
        {"A selects all", {{'t', 0, 0, "A"}}, "4 Selected", {'a', 'b', 'c', 'd'}},
        {"SPACE accepts as RETURN", {{'c', 6.5, 4, nullptr}, {'t', 0, 0, " "}}, "1 Selected", {'c'}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ViewHarness h;
        const Drawing dr = Draw(h);
        h.cmd(ID_MODIFY_DELETE);
        EXPECT_EQ(h.LastPrompt(), kSelectPrompt);
        EXPECT_EQ(h.CurrentCommandId(), ID_MODIFY_DELETE);
        for (const Step& s : k.steps) {
            if (s.kind == 't')
                h.type(s.text);
            else
                h.click(s.x, s.y, s.kind == 's' ? MK_SHIFT : 0);
        }
        EXPECT_EQ(LastCount(h), k.count);
        if (h.CurrentCommandId() == ID_MODIFY_DELETE)
            h.type("\r");
        std::set<CDBItem*> expected;
        for (char n : k.deleted)
            expected.insert(n == 'a' ? dr.a : n == 'b' ? dr.b : n == 'c' ? dr.c : dr.d);
        EXPECT_EQ(Deleted(dr), expected);
        EXPECT_EQ(h.CurrentCommandId(), 0u);  // the idle task again
        EXPECT_EQ(h.UndoList(), std::vector<std::string>{"Delete"});
        h.cmd(ID_EDIT_UNDO);
        EXPECT_TRUE(Deleted(dr).empty());
        h.cmd(ID_EDIT_REDO);
        EXPECT_EQ(Deleted(dr), expected);
        for (CDBItem* e : {dr.a, dr.b, dr.c, dr.d})
            EXPECT_FALSE(e->IsSelected() || e->IsHighlighted());
    }
}

TEST(DeleteCommand, NothingSelectedKeepsTheSelectionGoingAndEscDeletesNothing)
{
    ViewHarness h;
    const Drawing dr = Draw(h);
    h.cmd(ID_MODIFY_DELETE);
    h.type("A");
    h.type("A");  // all were selected: now none
    EXPECT_EQ(LastCount(h), "0 Selected");
    h.type("\r");
    EXPECT_EQ(h.CurrentCommandId(), ID_MODIFY_DELETE);
    EXPECT_EQ(h.LastPrompt(), kSelectPrompt);
    h.click(2, 1);
    h.tap(VK_ESCAPE);
    EXPECT_EQ(h.CurrentCommandId(), 0u);
    EXPECT_TRUE(Deleted(dr).empty());
    EXPECT_TRUE(h.UndoList().empty());
    EXPECT_FALSE(dr.a->IsSelected());
}

TEST(DeleteCommand, CapsLockTakesStackedEntitiesInTurn)
{
    ViewHarness h;
    CDBItem* lines[] = {new CLine(1, 1, 4, 1), new CLine(1, 1, 4, 1), new CLine(1, 1, 4, 1)};
    for (CDBItem* e : lines)
        h.Doc().AddEntity(e, 0, nullptr);
    h.cmd(ID_MODIFY_DELETE);
    h.setCapsLock(true);
    std::set<CDBItem*> seen;
    CDBItem* last = nullptr;
    for (int i = 0; i < 3; ++i) {
        h.click(2, 1);
        EXPECT_EQ(LastCount(h), "1 Selected");
        for (CDBItem* e : lines)
            if (e->IsSelected())
                seen.insert(last = e);
    }
    h.setCapsLock(false);
    EXPECT_EQ(seen.size(), 3u);
    h.type("\r");
    for (CDBItem* e : lines)
        EXPECT_EQ(e->IsDeleted() != 0, e == last);
}

TEST(DeleteCommand, APreSelectionIsDeletedAtOnce)
{
    ViewHarness h;
    const Drawing dr = Draw(h);
    h.click(2, 1);
    h.click(2, 3, MK_SHIFT);
    h.cmd(ID_MODIFY_DELETE);
    EXPECT_EQ(Deleted(dr), (std::set<CDBItem*>{dr.a, dr.b}));
    EXPECT_EQ(h.CurrentCommandId(), 0u);
    EXPECT_EQ(h.UndoList(), std::vector<std::string>{"Delete"});
    h.cmd(ID_EDIT_UNDO);
    EXPECT_TRUE(Deleted(dr).empty());
    EXPECT_EQ(h.Live().size(), 4u);
}

TEST(DeleteCommand, TheSelectionWindowLeavesTheImageAsItWas)
{
    ViewHarness h;
    Draw(h);
    h.RepaintAll();
    EXPECT_TRUE(h.XorRoundTrip([&] {
        h.cmd(ID_MODIFY_DELETE);
        h.moveTo(3.3, 4.6);
        h.click(3.3, 4.6);  // empty: the window opens
        h.moveTo(4.2, 5.1);
        h.moveTo(7.1, 5.7);
    }));
}

}  // namespace
