// Draw > Line on the task host (a real window, one world unit a pixel): chained lines from
// clicked points, each handed to the view as one undo record that gives back the point
// before, the same point twice refused, a running end-point snap, and the rubber line
// erasing exactly what it drew.
#include "editor/draw_line.h"

#include "kernel/geo_curve.h"
#include "model/ent_curve.h"
#include "model/layer.h"
#include "model/undo.h"
#include "platform/messages.h"
#include "tests/editor/task_host_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Segment {
    CPt2 start, end;
};

class LineCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        layer = new CLayer("Layer_0", 0, 1);
        host.db.AddLayer(layer);
        host.db.SetCurrentLayer(layer, 0);
        // The view's part: it takes every undo record the command hands over.
        CTestWnd* window = host.pv.harness.TestWindow();
        auto route = window->onMessage;
        window->onMessage = [this, route](const CTestWnd::Logged& m) -> LRESULT {
            if (m.message == WM_ADD_UNDO) {
                undo.emplace_back(reinterpret_cast<CUndo*>(m.lParam));
                return 0;
            }
            return route(m);
        };
        host.stack->SetTask(CreateDrawLineTask());
    }
    void TearDown() override { host.stack->SetTask(nullptr); }
    CDrawLine* Task() { return dynamic_cast<CDrawLine*>(host.stack->GetCurrentTask()); }
    std::vector<Segment> Lines()
    {
        std::vector<Segment> out;
        for (GeoListNode* n = LstHead(host.db.GetItems()); n; n = LstTail(n)) {
            auto* line = dynamic_cast<CLine*>(static_cast<CDBItem*>(LstData(n)));
            if (!line || line->IsDeleted())
                continue;
            GeoPt2 a {}, b {};
            CrvStartPoint(line->GetCurve(), &a);
            CrvEndPoint(line->GetCurve(), &b);
            out.push_back({CPt2(a), CPt2(b)});
            EXPECT_EQ(line->GetLayer(), layer);
        }
        return out;
    }
    // The last point the view was given by an undo or redo: valid flag and point.
    std::pair<WPARAM, CPt2> LastBasePoint()
    {
        const auto given = host.pv.harness.TestWindow()->Of(WM_SET_BASE_POINT);
        if (given.empty())
            return {2, CPt2()};
        const auto& m = given.back();
        return {m.wParam, m.lParam ? *reinterpret_cast<const CPt2*>(m.lParam) : CPt2()};
    }

    TaskViewHost host;
    CLayer* layer = nullptr;
    std::vector<std::unique_ptr<CUndo>> undo;
};

bool At(const CPt2& p, double x, double y)
{
    return p.x == x && p.y == y;
}

}  // namespace

TEST_F(LineCommand, ClickedPointsChainAndEachLineIsOneUndoRecord)
{
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(Task()->GetCommandId(), 32770u);
    EXPECT_EQ(host.LastPrompt(), "Select Start Point of Line");
    host.ClickAt(10, 10);
    EXPECT_EQ(host.LastPrompt(), "Select End Point of Line");
    host.ClickAt(50, 40);
    EXPECT_EQ(Task()->GetStep(), 2) << "the next line starts at once";
    EXPECT_TRUE(At(Task()->GetBand().GetAnchor(), 50, 40));
    EXPECT_EQ(host.LastPrompt(), "Select End Point of Line");
    host.ClickAt(50, 10);

    const std::vector<Segment> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(At(lines[0].start, 10, 10) && At(lines[0].end, 50, 40));
    EXPECT_TRUE(At(lines[1].start, 50, 40) && At(lines[1].end, 50, 10));
    ASSERT_EQ(undo.size(), 2u);
    for (const auto& record : undo)
        EXPECT_EQ(record->GetDescription(), "Draw Line");

    // Undoing the second line takes only it away and gives its start back as the last point;
    // redoing it gives its end.
    ASSERT_TRUE(undo[1]->Undo());
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_EQ(LastBasePoint().first, 1u);
    EXPECT_TRUE(At(LastBasePoint().second, 50, 40));
    ASSERT_TRUE(undo[1]->Redo());
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_TRUE(At(LastBasePoint().second, 50, 10));
    // The first line had no last point before it.
    ASSERT_TRUE(undo[0]->Undo());
    EXPECT_EQ(LastBasePoint().first, 0u);
}

TEST_F(LineCommand, TheSamePointTwiceAddsNothingAndWaitsThere)
{
    host.ClickAt(20, 20);
    host.ClickAt(20, 20);
    EXPECT_EQ(host.pv.harness.Ui().MessageTexts(),
              std::vector<std::string>{"Can't add LINE with the same\nstart and end point."});
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(undo.empty());
    ASSERT_NE(Task(), nullptr);
    EXPECT_EQ(Task()->GetStep(), 2);
    EXPECT_TRUE(At(Task()->PointAt(1), 20, 20));
    host.ClickAt(60, 20);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(At(Lines()[0].start, 20, 20));
}

TEST_F(LineCommand, ARunningEndPointSnapGivesTheExactEnd)
{
    host.db.AddEntity(new CLine(5, 5, 40.37, 30.61), 0, nullptr);
    host.snaps.SetEnabled(TRUE);
    host.snaps.SetEndPoint(TRUE);
    host.snaps.SetAperture(5);
    host.stack->SetTask(CreateDrawLineTask());  // a task takes the snaps when it starts
    host.ClickAt(42, 29);  // a pixel beside the end, not on it
    host.ClickAt(90, 80);
    const std::vector<Segment> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(At(lines[1].start, 40.37, 30.61));
}

TEST_F(LineCommand, TheRubberLineErasesWhatItDrew)
{
    host.pv.Clear();
    host.MoveTo(150, 150);
    const QImage before = host.pv.harness.Image();
    host.ClickAt(30, 30);
    for (int x = 40; x < 160; x += 17)
        host.MoveTo(x, 20 + x / 2);
    EXPECT_NE(CountNot(host.pv.harness.Image(), Rgb(host.pv.view.GetBackgroundColor())), 0);
    host.pv.harness.Tap(VK_ESCAPE);
    host.MoveTo(150, 150);
    std::string why;
    EXPECT_TRUE(SameImage(before, host.pv.harness.Image(), &why)) << why;
}

namespace {

// The standard task as the arc and circle commands use it: two points, done after them.
class CTwoPoints : public CStandard {
public:
    CTwoPoints() : CStandard(2, 0) {}
    BOOL Execute() override { return FALSE; }
    const CSelBkProcLine& Band() const { return m_line; }
};

}  // namespace

TEST_F(LineCommand, TheStandardTaskShowsItsRubberLineFromTheFirstPointOnly)
{
    host.pv.Clear();
    host.MoveTo(150, 150);
    const QImage before = host.pv.harness.Image();
    auto* task = new CTwoPoints;
    host.stack->SetTask(task);
    host.ClickAt(20, 20);
    EXPECT_TRUE(At(task->Band().GetAnchor(), 20, 20));
    host.MoveTo(120, 60);
    const uint32_t background = Rgb(host.pv.view.GetBackgroundColor());
    EXPECT_GT(CountNot(host.pv.harness.Image(), background), CountNot(before, background) + 50)
        << "the rubber line from (20, 20) to the cursor";
    host.ClickAt(120, 60);
    EXPECT_NE(host.stack->GetCurrentTask(), task) << "done after its two points";
    host.MoveTo(150, 150);
    EXPECT_TRUE(SameImage(before, host.pv.harness.Image()));
}
