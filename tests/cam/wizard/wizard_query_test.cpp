// Tools > Query while the Engrave wizard shows its toolpath's entities selected and
// highlighted: the query shows only what it picks, and once it ends the wizard's highlight
// is back (the selection goes, as with every command started); a wizard that closed
// meanwhile gets none back.
#include "tests/cam/wizard/wizard_support.h"

#include "model/db_item.h"
#include "platform/resource_ids.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Each entity's selected and highlighted marks, in the drawing's order.
std::vector<int> Marks(WizardRun& run)
{
    std::vector<int> out;
    for (CDBItem* e : run.Entities())
        out.push_back((e->IsSelected() ? DB_MARK_SELECTED : 0) | (e->IsHighlighted() ? DB_MARK_HIGHLIGHTED : 0));
    return out;
}

int Selected(WizardRun& run)
{
    int n = 0;
    for (CDBItem* e : run.Entities())
        n += e->IsSelected() ? 1 : 0;
    return n;
}

TEST(EngraveQuery, TheWizardsMarksComeBackWhenQueryEnds)
{
    const struct {
        const char* name;
        std::function<void(WizardRun&)> end;  // how the query ends
        bool wizardOpen;                      // afterwards
    } rows[] = {
        {"ESC", [](WizardRun& run) { run.h.tap(VK_ESCAPE); }, true},
        {"another command", [](WizardRun& run) { run.h.cmd(ID_DRAW_POINT); run.h.tap(VK_ESCAPE); }, true},
        {"the wizard cancelled first",
         [](WizardRun& run) {
             run.Sheet()->PressCancel();
             ASSERT_TRUE(run.WaitClosed());
             run.h.tap(VK_ESCAPE);
         },
         false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        WizardRun run;
        ASSERT_TRUE(run.Open(SamplePath("NAMEPLATE.DXF")));
        ASSERT_TRUE(run.Engrave());
        run.Check(IDC_METHOD_ALL);
        ASSERT_TRUE(run.Click(IDC_DO_SELECTION));
        const std::vector<int> wizards = Marks(run);
        ASSERT_EQ(std::vector<int>(wizards.size(), DB_MARK_SELECTED | DB_MARK_HIGHLIGHTED), wizards)
            << "every entity shown selected and highlighted";

        run.h.cmd(ID_TOOLS_QUERY);
        ASSERT_EQ(run.h.CurrentCommandId(), UINT(ID_TOOLS_QUERY));
        EXPECT_EQ(Selected(run), 0) << "the wizard's marks are no selection to query";
        run.h.click(1.0, 0.69);  // a line of text
        EXPECT_EQ(Selected(run), 1) << "only what the query shows";

        r.end(run);
        EXPECT_NE(run.h.CurrentCommandId(), UINT(ID_TOOLS_QUERY));
        if (r.wizardOpen)
            EXPECT_EQ(Marks(run), std::vector<int>(wizards.size(), DB_MARK_HIGHLIGHTED));
        else
            EXPECT_EQ(run.MarkedEntities(), 0);
    }
}

}  // namespace
