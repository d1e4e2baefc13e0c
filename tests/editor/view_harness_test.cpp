// The harness itself: a click lands on its world point, typing reaches a real Enter Point
// dialog the way a person's typing would, and the XOR check tells a band that erased what
// it drew from one that left a trace.
#include "editor/dlg_value_point.h"
#include "model/viewport.h"
#include "platform/dc.h"
#include "platform/gdi.h"
#include "tests/editor/view_harness_support.h"

#include <gtest/gtest.h>

namespace {

class CTwoPoints : public CSelPointTask {
public:
    explicit CTwoPoints(std::vector<CPt2>* taken) : CSelPointTask(2, 0), m_taken(taken) {}
    void AcceptPoint(const CPt2& p, BOOL typed) override
    {
        m_taken->push_back(p);
        CSelPointTask::AcceptPoint(p, typed);
    }
    void BeginStep1() override { Resume(); }
    void BeginStep2() override { Resume(); }
    BOOL Execute() override { return TRUE; }

private:
    std::vector<CPt2>* m_taken;
};

}  // namespace

TEST(ViewHarnessSelf, ClicksLandOnTheirWorldPointAtAHundredPixelsAUnit)
{
    ViewHarness h;
    const POINT p = ViewHarness::Pixel(3.25, 1.5);
    CPt2 w;
    h.View().GetViewRecord()->DeviceToWorld(p.x, p.y, w);
    EXPECT_NEAR(w.x, 3.25, 1e-12);
    EXPECT_NEAR(w.y, 1.5, 1e-12);
    std::vector<CPt2> taken;
    h.View().SetTask(new CTwoPoints(&taken));
    h.click(3.25, 1.5);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_NEAR(taken[0].x, 3.25, 1e-12);
    EXPECT_NEAR(taken[0].y, 1.5, 1e-12);
}

TEST(ViewHarnessSelf, TypingGoesIntoTheRealDialogThatTheFirstCharacterOpens)
{
    HarnessOptions options;
    options.realDialogs = true;
    ViewHarness h(options);
    std::vector<CPt2> taken;
    h.View().SetTask(new CTwoPoints(&taken));
    h.moveTo(4, 4);
    h.type("3,4\r");
    h.type("-1.5,2\r");
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].x, 3);
    EXPECT_EQ(taken[0].y, 4);
    EXPECT_EQ(taken[1].x, -1.5);
    EXPECT_EQ(taken[1].y, 2);
}

TEST(ViewHarnessSelf, TheXorCheckSeesATraceLeftBehind)
{
    ViewHarness h;
    std::vector<CPt2> taken;
    h.View().SetTask(new CTwoPoints(&taken));
    EXPECT_TRUE(h.XorRoundTrip([&] {
        h.moveTo(2, 2);
        h.moveTo(3, 2.5);
    }));
    // A band that draws once and never erases.
    h.View().SetTask(new CTwoPoints(&taken));
    EXPECT_FALSE(h.XorRoundTrip([&] {
        CDC* dc = h.View().GetDC();
        dc->SetROP2(R2_NOT);
        dc->MoveTo(10, 10);
        dc->LineTo(200, 120);
        h.View().ReleaseDC(dc);
    }));
}
