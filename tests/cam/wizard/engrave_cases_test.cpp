// The Engrave wizard's selection rules, toolpath list and refusals, each through the real
// sheet over the shipped nameplate on the command harness's view.
#include "tests/cam/wizard/wizard_support.h"

#include "cam/cam_info.h"
#include "cam/tool_library.h"
#include "editor/sel_point_task.h"
#include "kernel/geo_list.h"
#include "model/db_item.h"
#include "tests/cam/cam_support.h"

#include <QFile>

namespace {

// Inside each text line's box: the two stroke-font lines and the TrueType one.
const std::tuple<double, double, UINT> kTextClicks[] = {{1.0, 0.39, 0}, {1.0, 0.69, MK_SHIFT}, {1.0, 1.05, MK_SHIFT}};

// Toolpath 1 holds the three text lines; the summary shows.
void TextAsFirstToolpath(WizardRun& run)
{
    ASSERT_TRUE(run.Open(SamplePath("NAMEPLATE.DXF")));
    ASSERT_TRUE(run.Engrave());
    run.PickWithMouse({std::begin(kTextClicks), std::end(kTextClicks)});
    ASSERT_EQ(run.Text(IDC_ENTITY_COUNT), "3");
    ASSERT_TRUE(run.Click(ID_WIZNEXT));
    ASSERT_TRUE(run.Click(ID_WIZNEXT));
    ASSERT_EQ(run.Sheet()->GetActiveIndex(), CEngravingPropSheet::PAGE_SUMMARY);
}

// The wizard opened with every entity as the first toolpath, on the cutting parameters.
void AllToCutParams(WizardRun& run)
{
    ASSERT_TRUE(run.Engrave());
    run.Check(IDC_METHOD_ALL);
    ASSERT_TRUE(run.Click(IDC_DO_SELECTION));
    ASSERT_TRUE(run.Click(ID_WIZNEXT));
}

int Used(const WizardRun& run)
{
    int used = 0;
    for (CDBItem* e : run.Entities())
        used += (e->GetFlags() & DB_FLAG_TOOLPATH) ? 1 : 0;
    return used;
}

TEST(EngraveSelection, EachWayOfChoosingTakesOnlyWhatItMay)
{
    const struct {
        const char* what;
        std::function<void(WizardRun&)> choose;
        const char* count;
    } cases[] = {
        {"remaining with the text used", [](WizardRun& r) { r.Check(IDC_METHOD_REMAINING); r.Click(IDC_DO_SELECTION); }, "8"},
        {"all takes the used text too", [](WizardRun& r) { r.Check(IDC_METHOD_ALL); r.Click(IDC_DO_SELECTION); }, "11"},
        {"a window over used and unused",
         [](WizardRun& r) {
             r.Check(IDC_METHOD_MOUSE);
             r.Click(IDC_DO_SELECTION);
             r.h.drag(4.5, 2.0, -0.01, -0.01);
             r.h.type("\r");
         },
         "8"},
        {"a click on a used text", [](WizardRun& r) { r.PickWithMouse({{1.0, 0.39, 0}}); }, "0"},
    };
    for (const auto& c : cases) {
        WizardRun run;
        TextAsFirstToolpath(run);
        ASSERT_TRUE(run.Click(IDC_NEW));
        c.choose(run);
        run.h.pump();
        EXPECT_TRUE(run.SheetVisible()) << c.what;
        EXPECT_EQ(run.Text(IDC_ENTITY_COUNT), c.count) << c.what;
    }
}

TEST(EngraveSelection, ClickOnAUsedLineOpensNoWindowAndRemainingOfAllUsedIsNothing)
{
    WizardRun run;
    TextAsFirstToolpath(run);
    ASSERT_TRUE(run.Click(IDC_NEW));
    run.Check(IDC_METHOD_MOUSE);
    ASSERT_TRUE(run.Click(IDC_DO_SELECTION));
    run.h.click(1.0, 0.39);
    auto* task = dynamic_cast<CSelPointTask*>(run.h.View().GetCurrentTask());
    ASSERT_TRUE(task);
    EXPECT_EQ(task->GetStep(), 1) << "no window starts on a used entity";
    run.h.drag(4.5, 2.0, -0.01, -0.01);
    run.h.type("\r");
    ASSERT_EQ(run.Text(IDC_ENTITY_COUNT), "8");
    EXPECT_EQ(Used(run), 11);

    // A third toolpath finds nothing remaining.
    ASSERT_TRUE(run.Click(ID_WIZNEXT));
    ASSERT_TRUE(run.Click(ID_WIZNEXT));
    ASSERT_TRUE(run.Click(IDC_NEW));
    run.Check(IDC_METHOD_REMAINING);
    ASSERT_TRUE(run.Click(IDC_DO_SELECTION));
    EXPECT_EQ(run.Text(IDC_ENTITY_COUNT), "0");
}

TEST(EngraveSelection, EscapeBringsTheSheetBackWithTheOldSelection)
{
    WizardRun run;
    TextAsFirstToolpath(run);
    ASSERT_TRUE(run.Click(ID_WIZBACK));
    ASSERT_TRUE(run.Click(ID_WIZBACK));
    ASSERT_EQ(run.Sheet()->GetActiveIndex(), CEngravingPropSheet::PAGE_SELECT_GEOMETRY);
    run.Check(IDC_METHOD_MOUSE);
    ASSERT_TRUE(run.Click(IDC_DO_SELECTION));
    run.h.click(0.25, 0.1875 + 0.0);  // on a hole
    run.h.type("\x1b");
    run.h.pump();
    EXPECT_TRUE(run.SheetVisible());
    EXPECT_EQ(run.Text(IDC_ENTITY_COUNT), "3");
    EXPECT_EQ(Used(run), 3) << "the old selection stays this toolpath's";
    EXPECT_TRUE(run.Enabled(ID_WIZNEXT));
}

TEST(EngraveSheet, ToolpathsAreNumberedOnAndNoRemovedOneBecomesCurrent)
{
    WizardRun run;
    TextAsFirstToolpath(run);
    CEngravingPropSheet* sheet = run.Sheet();
    ASSERT_TRUE(run.Click(IDC_NEW));
    EXPECT_EQ(sheet->GetCurrentToolpath()->m_name, "Toolpath #2");
    ASSERT_TRUE(run.Click(ID_WIZNEXT));  // no geometry: told, and on since another toolpath exists
    EXPECT_EQ(run.h.MessageTexts().back(), "No geometry was selected.");
    ASSERT_TRUE(run.Click(ID_WIZNEXT));
    ASSERT_EQ(sheet->GetActiveIndex(), CEngravingPropSheet::PAGE_SUMMARY);
    CEngravingInfo* second = sheet->GetCurrentToolpath();
    run.ChooseToolpathRow(1);
    ASSERT_TRUE(run.Click(IDC_DELETE));
    EXPECT_EQ(sheet->SetCurrentToolpath(second), 0);
    EXPECT_EQ(sheet->GetCurrentToolpath(), sheet->GetToolpaths().front().get());
    ASSERT_TRUE(run.Click(IDC_NEW));
    EXPECT_EQ(sheet->GetCurrentToolpath()->m_name, "Toolpath #3");

    // Cancel releases every mark.
    run.Sheet()->PressCancel();
    EXPECT_TRUE(run.WaitClosed());
    EXPECT_EQ(run.MarkedEntities(), 0);
}

TEST(EngraveSheet, DeletingEveryToolpathLeavesOnlyCancel)
{
    WizardRun run;
    TextAsFirstToolpath(run);
    run.ChooseToolpathRow(0);
    ASSERT_TRUE(run.Click(IDC_DELETE));
    for (UINT id : {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, UINT(IDC_DELETE)})
        EXPECT_FALSE(run.Enabled(id)) << id;
    EXPECT_TRUE(run.Enabled(IDCANCEL));
    EXPECT_EQ(run.Sheet()->GetCurrentToolpath(), nullptr);
    EXPECT_EQ(Used(run), 0);
}

TEST(EngraveGenerate, DeletingTheCurrentToolpathThenFinishWritesTheRest)
{
    WizardRun run;
    TextAsFirstToolpath(run);
    ASSERT_TRUE(run.Click(IDC_NEW));
    run.Check(IDC_METHOD_REMAINING);
    ASSERT_TRUE(run.Click(IDC_DO_SELECTION));
    ASSERT_TRUE(run.Click(ID_WIZNEXT));
    ASSERT_TRUE(run.Click(ID_WIZNEXT));
    run.ChooseToolpathRow(1);
    ASSERT_TRUE(run.Click(IDC_DELETE));
    std::string diagnostics;
    EXPECT_TRUE(run.FinishAccepted("text.NC", &diagnostics)) << diagnostics;
    EXPECT_EQ(run.MarkedEntities(), 0);
}

TEST(EngraveGenerate, CancelInTheSavePromptWritesNothingAndCloses)
{
    WizardRun run;
    TextAsFirstToolpath(run);
    ASSERT_TRUE(run.Click(ID_WIZNEXT));
    run.h.Ui().CancelNextFile();
    ASSERT_TRUE(run.Click(ID_WIZFINISH));
    EXPECT_TRUE(run.WaitClosed());
    EXPECT_FALSE(run.h.Cam().m_ncWritten);
    EXPECT_EQ(run.MarkedEntities(), 0);
    EXPECT_TRUE(run.h.MessageTexts().empty()) << testing::PrintToString(run.h.MessageTexts());
}

TEST(EngraveCutParams, ValuesThatWouldCutWronglyKeepThePage)
{
    const struct {
        UINT control;
        const char* value;
        const char* message;
    } cases[] = {
        {IDC_SPINDLE, "100", "Spindle speed must be between 1000 and 20000."},
        {IDC_RAPID_HEIGHT, "0", "The rapid height must lie above the top of stock."},
        {IDC_DEPTH_INCREMENT, "0", "The depth increment must be greater than 0."},
        {IDC_FEED, "0", "The feed rate must be greater than 0."},
        {IDC_TOP_OF_STOCK, "x", "Please enter a number."},
    };
    for (const auto& c : cases) {
        WizardRun run;
        ASSERT_TRUE(run.Open(SamplePath("NAMEPLATE.DXF")));
        run.h.Cam().Init();
        run.h.Cam().m_machine.minSpindle = 1000;
        run.h.Cam().m_machine.maxSpindle = 20000;
        ASSERT_NO_FATAL_FAILURE(AllToCutParams(run));
        run.Check(IDC_AUTOMATIC, false);
        run.SetText(c.control, c.value);
        run.Click(ID_WIZNEXT);
        EXPECT_EQ(run.Sheet()->GetActiveIndex(), CEngravingPropSheet::PAGE_CUT_PARAMS) << c.value;
        ASSERT_FALSE(run.h.MessageTexts().empty()) << c.message;
        EXPECT_EQ(run.h.MessageTexts().back(), c.message);
    }
}

// Feeds show the one decimal that the NC program states, and keep the value behind their
// text: the computed one while the text stands as shown, the typed one once it is changed.
TEST(EngraveCutParams, FeedsShowOneDecimalAndKeepTheValueBehindTheText)
{
    WizardRun run;
    ASSERT_TRUE(run.Open(SamplePath("NAMEPLATE.DXF")));
    CCamInfo& cam = run.h.Cam();
    cam.Init();
    cam.SetUnits(0);
    // Every tool at the top speed: 2 teeth x 0.001 in x 20500 rpm = 41 in/min, a third of it to plunge.
    cam.m_machine.minSpindle = 1000;
    cam.m_machine.maxSpindle = 20500;
    cam.m_machine.feedFactor = 1;
    cam.m_machine.plungeDivisor = 3;
    cam.m_currentMaterial.metric = 0;
    cam.m_currentMaterial.advance = 0.001;
    cam.m_currentMaterial.carbideSpeed = cam.m_currentMaterial.hssSpeed = 1e6;
    for (int slot = 1; slot < cam.m_toolLib.GetToolCount(); ++slot)
        if (CTool* tool = cam.m_toolLib.GetTool(slot))
            tool->Teeth = 2;
    ASSERT_NO_FATAL_FAILURE(AllToCutParams(run));
    EXPECT_EQ(run.Text(IDC_FEED), "41.0");
    EXPECT_EQ(run.Text(IDC_PLUNGE), "13.7");
    EXPECT_EQ(run.Text(IDC_SPINDLE), "20500");
    ASSERT_TRUE(run.Click(ID_WIZNEXT));
    ASSERT_EQ(run.Sheet()->GetActiveIndex(), CEngravingPropSheet::PAGE_SUMMARY);
    const CEngravingInfo* toolpath = run.Sheet()->GetCurrentToolpath();
    EXPECT_DOUBLE_EQ(toolpath->m_feed, 41.0);
    EXPECT_DOUBLE_EQ(toolpath->m_plungeFeed, 41.0 / 3);

    // Back to the page: the feed typed, the plunge rate left as shown.
    ASSERT_TRUE(run.Click(ID_WIZBACK));
    run.Check(IDC_AUTOMATIC, false);
    run.SetText(IDC_FEED, "12.34");
    EXPECT_EQ(run.Text(IDC_PLUNGE), "13.7");
    ASSERT_TRUE(run.Click(ID_WIZNEXT));
    ASSERT_EQ(run.Sheet()->GetActiveIndex(), CEngravingPropSheet::PAGE_SUMMARY);
    EXPECT_EQ(toolpath->m_feed, 12.34);
    EXPECT_DOUBLE_EQ(toolpath->m_plungeFeed, 41.0 / 3);

    // Reviewed once more and left: both values come back as they were, not cut to whole ones.
    ASSERT_TRUE(run.Click(ID_WIZBACK));
    EXPECT_EQ(run.Text(IDC_FEED), "12.3");
    EXPECT_EQ(run.Text(IDC_PLUNGE), "13.7");
    ASSERT_TRUE(run.Click(ID_WIZNEXT));
    EXPECT_EQ(toolpath->m_feed, 12.34);
    EXPECT_DOUBLE_EQ(toolpath->m_plungeFeed, 41.0 / 3);
    EXPECT_TRUE(run.h.MessageTexts().empty()) << testing::PrintToString(run.h.MessageTexts());
}

TEST(EngraveCutParams, NoToolInTheLibraryIsRefused)
{
    WizardRun run;
    ASSERT_TRUE(run.Open(SamplePath("NAMEPLATE.DXF")));
    CCamInfo& cam = run.h.Cam();
    cam.Init();
    for (int slot = 1; slot < cam.m_toolLib.GetToolCount(); ++slot)
        if (CTool* tool = cam.m_toolLib.GetTool(slot))
            tool->Type = 0;
    ASSERT_NO_FATAL_FAILURE(AllToCutParams(run));
    run.Check(IDC_AUTOMATIC, false);
    run.SetText(IDC_SPINDLE, "10000");
    run.Click(ID_WIZNEXT);
    EXPECT_EQ(run.Sheet()->GetActiveIndex(), CEngravingPropSheet::PAGE_CUT_PARAMS);
    ASSERT_FALSE(run.h.MessageTexts().empty());
    EXPECT_EQ(run.h.MessageTexts().back(), "Tarnwick Error, Invalid tool!");
}

}  // namespace
