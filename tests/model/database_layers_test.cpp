/*
 * Checks how a CDatabase keeps its layers: names that are unique apart from case, one current
 * layer with its fallbacks, replacement of the whole list, and the layer control that watches.
 * Layers go in through AddTestLayer or AddLayer, and CTestLayerUI logs its notifications as
 * strings, so a test can compare their exact order. Attaching a control writes to that log too, so
 * tests that measure a later step clear it first. A layer belongs to the database from a
 * successful add until a successful RemoveLayer hands it back.
 */
#include "db_test_entities.h"

#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/layer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

TEST(Layer, ConstructionAndNames)
{
    CLayer plain;
    EXPECT_STREQ(plain.GetName(), "");
    EXPECT_EQ(plain.GetColor(), 0);
    EXPECT_EQ(plain.IsOn(), 1);
    CLayer named(nullptr, 3, 0);
    EXPECT_STREQ(named.GetName(), "");
    EXPECT_EQ(named.IsOn(), 0);
    named.SetName("Holes");
    EXPECT_STREQ(named.GetName(), "Holes");
    named.SetName(nullptr);
    EXPECT_STREQ(named.GetName(), "");
    EXPECT_TRUE(named.IsKindOf(RUNTIME_CLASS(CLayer)));

    EXPECT_EQ(LayerNamesEqual("Outline", "OUTLINE"), 1);
    EXPECT_EQ(LayerNamesEqual("Outline", "Outlines"), 0);
    EXPECT_EQ(LayerNamesEqual(nullptr, ""), 1);
    EXPECT_EQ(LayerNamesEqual("\xC4", "\xE4"), 0);  // only ASCII letters fold
}

TEST(DatabaseLayers, NamesAreUniqueWithoutRegardToCase)
{
    CDatabase db;
    CLayer* outline = AddTestLayer(db, "Outline");
    ASSERT_NE(outline, nullptr);
    // A refused AddLayer leaves ownership with the caller, so the unique_ptr holds the layer and
    // frees it when the test ends.
    auto clash = std::make_unique<CLayer>("OUTLINE", 1, 1);
    EXPECT_EQ(db.AddLayer(clash.get()), 0);  // the caller keeps it
    EXPECT_EQ(db.AddLayer(outline), 0);
    EXPECT_EQ(db.AddLayer(nullptr), 0);
    EXPECT_EQ(db.FindLayer("outline"), outline);
    EXPECT_EQ(db.FindLayer("other"), nullptr);
    EXPECT_EQ(db.FindLayer(nullptr), nullptr);
    EXPECT_EQ(LayerNames(db), "Outline");
}

TEST(DatabaseLayers, FirstLayerBecomesCurrentRemovingCurrentFallsBackToTheFirst)
{
    CDatabase db;
    CTestLayerUI ui;
    db.SetLayerUI(&ui);
    ui.calls.clear();
    CLayer* a = AddTestLayer(db, "A");
    CLayer* b = AddTestLayer(db, "B");
    EXPECT_EQ(db.GetCurrentLayer(), a);
    // A becomes current because there was no current layer before, which adds Select(A); B only
    // joins the list, so no second Select follows.
    EXPECT_EQ(ui.calls, (Calls{"Added(A)", "Select(A)", "Added(B)"}));

    ui.calls.clear();
    EXPECT_EQ(db.RemoveLayer(a), 1);
    std::unique_ptr<CLayer> ownedA(a);  // ours again
    EXPECT_EQ(db.GetCurrentLayer(), b);
    EXPECT_EQ(ui.calls, (Calls{"Removed(A)", "Select(B)"}));

    // The pointer is still valid here because ownedA holds the layer; the call returns 0 since the
    // database no longer lists it.
    EXPECT_EQ(db.RemoveLayer(a), 0);  // not in the database
    CLayer stranger("S", 1, 1);
    EXPECT_EQ(db.RemoveLayer(&stranger), 0);
    EXPECT_EQ(db.RemoveLayer(nullptr), 0);

    ui.calls.clear();
    EXPECT_EQ(db.RemoveLayer(b), 1);
    std::unique_ptr<CLayer> ownedB(b);
    EXPECT_EQ(db.GetCurrentLayer(), nullptr);
    EXPECT_EQ(ui.calls, (Calls{"Removed(B)", "Select(null)"}));
}

TEST(DatabaseLayers, RemovingANonCurrentLayerKeepsTheCurrentOne)
{
    CDatabase db;
    CLayer* a = AddTestLayer(db, "A");
    CLayer* b = AddTestLayer(db, "B");
    EXPECT_EQ(db.RemoveLayer(b), 1);
    // RemoveLayer gave b back to the caller, so the test has to free it.
    delete b;
    EXPECT_EQ(db.GetCurrentLayer(), a);
}

TEST(DatabaseLayers, RemovingTheCurrentLayerNeverFallsBackOnItself)
{
    CDatabase db;
    CTestLayerUI ui;
    db.SetLayerUI(&ui);
    CLayer* a = AddTestLayer(db, "A");
    CLayer* off = AddTestLayer(db, "Off", 1, 0);
    ui.calls.clear();
    EXPECT_EQ(db.RemoveLayer(a), 1);
    delete a;
    // The only layer left is off: it becomes current as it is, and the control is told.
    EXPECT_EQ(db.GetCurrentLayer(), off);
    EXPECT_EQ(ui.shown, off);
}

// One row holds the state before the call, the call's arguments and what must be true afterwards.
// In SearchOnward the flags are 001, A is current and B is chosen: B is off, A is off, and the
// next layer after A that is on is C, so expected is 2.
struct CurrentLayerCase {
    const char* name;
    const char* onFlags;  // one per layer A, B, C: '1' on, '0' off
    int current;          // index of the current layer before, -1 none
    int chosen;           // index given to SetCurrentLayer
    int notify;
    int expected;         // index current afterwards
    const char* onAfter;
    Calls calls;
};

class SetCurrentLayerTable : public ::testing::TestWithParam<CurrentLayerCase> {};

TEST_P(SetCurrentLayerTable, Case)
{
    const CurrentLayerCase& c = GetParam();
    CDatabase db;
    CLayer* layers[3] = {new CLayer("A", 1, 1), new CLayer("B", 1, 1), new CLayer("C", 1, 1)};
    for (CLayer* layer : layers)
        ASSERT_EQ(db.AddLayer(layer), 1);
    // The current layer is set while all three layers are on, and the flags are applied
    // afterwards. In the other order an off layer would trigger the very fallback under test, and
    // the starting state could not be built.
    db.SetCurrentLayer(c.current < 0 ? nullptr : layers[c.current], 0);
    for (int i = 0; i < 3; ++i)
        layers[i]->SetOn(c.onFlags[i] == '1');
    if (c.current < 0) {
        // Reach "no previous layer" the way the database does: replace the layer list.
        GeoList* fresh = LstCreate();
        CLayer* copies[3];
        for (int i = 0; i < 3; ++i) {
            copies[i] = new CLayer(layers[i]->GetName(), 1, c.onFlags[i] == '1');
            LstAppend(fresh, copies[i]);
        }
        db.ReplaceLayers(fresh, nullptr);
        // ReplaceLayers has emptied the list, so this frees the list itself and not the copies.
        LstDestroy(fresh);
        // The replaced layers are no longer in the database, so the array must point at the copies
        // for the checks below.
        for (int i = 0; i < 3; ++i)
            layers[i] = copies[i];
        // ReplaceLayers with a null choice made the first layer current, so the current layer has
        // to be cleared again.
        db.SetCurrentLayer(nullptr, 0);
    }
    CTestLayerUI ui;
    db.SetLayerUI(&ui);
    ui.calls.clear();

    EXPECT_EQ(db.SetCurrentLayer(layers[c.chosen], c.notify), 1);
    EXPECT_EQ(db.GetCurrentLayer(), layers[c.expected]);
    std::string on;
    for (CLayer* layer : layers)
        on += layer->IsOn() ? '1' : '0';
    EXPECT_EQ(on, c.onAfter);
    EXPECT_EQ(ui.calls, c.calls);
}

// SearchWraps starts from C with flags 100 and chooses B: B and C are off, so the search passes
// the end of the list and stops at A, index 0. The last row asks for a notification and still
// expects an empty log.
INSTANTIATE_TEST_SUITE_P(
    DatabaseLayers, SetCurrentLayerTable,
    ::testing::Values(
        CurrentLayerCase{"OnLayerWithNotify", "111", 0, 1, 1, 1, "111", {"Select(B)"}},
        CurrentLayerCase{"OnLayerQuietly", "111", 0, 2, 0, 2, "111", {}},
        // An off layer keeps the previous one, and the control is told even when not asked.
        CurrentLayerCase{"OffKeepsPrevious", "101", 0, 1, 0, 0, "101", {"Select(A)"}},
        // The previous one is off too: the next layer on after it, round from the head.
        CurrentLayerCase{"SearchOnward", "001", 0, 1, 0, 2, "001", {"Select(C)"}},
        CurrentLayerCase{"SearchWraps", "100", 2, 1, 0, 0, "100", {"Select(A)"}},
        // All off: the fallback layer is switched on.
        CurrentLayerCase{"AllOffSwitchesFallbackOn", "000", 1, 2, 0, 1, "010", {"Select(B)"}},
        // Without a previous layer an off layer simply stays current.
        CurrentLayerCase{"NoPreviousKeepsOffLayer", "010", -1, 0, 1, 0, "010", {}}),
    [](const ::testing::TestParamInfo<CurrentLayerCase>& info) { return std::string(info.param.name); });

TEST(DatabaseLayers, NullCurrentLayerEndsAtOnce)
{
    CDatabase db;
    CTestLayerUI ui;
    AddTestLayer(db, "A");
    db.SetLayerUI(&ui);
    ui.calls.clear();
    // A notification is asked for, but a null layer returns success without the control being
    // told.
    EXPECT_EQ(db.SetCurrentLayer(nullptr, 1), 1);
    EXPECT_EQ(db.GetCurrentLayer(), nullptr);
    EXPECT_TRUE(ui.calls.empty());
}

TEST(DatabaseLayers, ReplaceLayersTakesOverTheListAndPicksTheCurrent)
{
    CDatabase db;
    AddTestLayer(db, "Old1");
    AddTestLayer(db, "Old2");
    CTestLayerUI ui;
    db.SetLayerUI(&ui);
    ui.calls.clear();

    GeoList* fresh = LstCreate();
    auto* x = new CLayer("X", 1, 1);
    auto* y = new CLayer("Y", 2, 1);
    LstAppend(fresh, x);
    LstAppend(fresh, y);
    EXPECT_EQ(db.ReplaceLayers(fresh, y), 1);
    // The layers moved to the database, but the emptied list object stays with the caller, which
    // fills it again below and destroys it at the end.
    EXPECT_EQ(fresh->count, 0);
    EXPECT_EQ(LayerNames(db), "X,Y");
    EXPECT_EQ(db.GetCurrentLayer(), y);
    EXPECT_EQ(ui.calls, (Calls{"SetLayers(2)", "Select(Y)"}));

    LstAppend(fresh, new CLayer("Z", 1, 1));
    EXPECT_EQ(db.ReplaceLayers(fresh, nullptr), 1);  // null: the first layer
    EXPECT_EQ(LayerNames(db), "Z");
    EXPECT_STREQ(db.GetCurrentLayer()->GetName(), "Z");

    EXPECT_EQ(db.ReplaceLayers(nullptr, nullptr), 1);
    EXPECT_EQ(LayerNames(db), "");
    EXPECT_EQ(db.GetCurrentLayer(), nullptr);
    LstDestroy(fresh);
}

TEST(DatabaseLayers, ObserverIsFilledOnAttachAndDetachesItself)
{
    // Held by pointer so that the test can destroy the database before its observer.
    auto db = std::make_unique<CDatabase>();
    CLayer* a = AddTestLayer(*db, "A");
    AddTestLayer(*db, "B");
    {
        CTestLayerUI ui;
        EXPECT_EQ(db->SetLayerUI(&ui), 1);
        EXPECT_EQ(ui.GetDatabase(), db.get());
        EXPECT_EQ(ui.calls, (Calls{"SetLayers(2)", "Select(A)"}));
        EXPECT_EQ(db->GetLayerUI(), &ui);
    }
    EXPECT_EQ(db->GetLayerUI(), nullptr);  // the observer's destructor detached it

    CTestLayerUI first, second;
    db->SetLayerUI(&first);
    db->SetLayerUI(&second);
    EXPECT_EQ(first.GetDatabase(), nullptr);  // replaced observers let go of the database
    EXPECT_EQ(db->SetLayerUI(nullptr), 0);
    EXPECT_EQ(db->GetLayerUI(), nullptr);
    db->SetLayerUI(&second);
    db.reset();
    EXPECT_EQ(second.GetDatabase(), nullptr);  // a database that goes first lets go of its observer
    (void)a;
}

TEST(DatabaseLayers, ChoosingALayerInTheControlMakesItCurrentQuietly)
{
    CDatabase db;
    AddTestLayer(db, "A");
    CLayer* b = AddTestLayer(db, "B");
    CTestLayerUI ui;
    EXPECT_EQ(ui.OnLayerChosen(b), 1);  // bound to nothing yet
    db.SetLayerUI(&ui);
    ui.calls.clear();
    EXPECT_EQ(ui.OnLayerChosen(b), 1);
    EXPECT_EQ(db.GetCurrentLayer(), b);
    // Telling the control about a choice it has just made itself would only echo it back, so the
    // log must stay empty.
    EXPECT_TRUE(ui.calls.empty());
}

}  // namespace
