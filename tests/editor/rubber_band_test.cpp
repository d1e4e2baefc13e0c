// The rubber bands on a headless view whose world units are pixels, driven by the cursor
// steps a task makes (erase with the old points, store, draw with the new): every band
// leaves the image exactly as it found it once erased, the cross-hair and the pick box
// have their sizes, and the texts go out on drawing calls only.
#include "editor/coordinate_readout.h"
#include "editor/edit_values.h"
#include "editor/offset_band.h"
#include "editor/pick_size.h"
#include "editor/rubber_band_figures.h"

#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/database.h"
#include "model/ent_curve.h"
#include "model/ent_pline.h"
#include "model/ent_point.h"
#include "platform/winapp.h"
#include "shell/settings/cad_settings.h"
#include "tests/model/draw_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The main window as the bands see it: it logs the hover messages and the read-out.
class TestFrame : public CTestWnd, public CCoordinateReadout {
public:
    void SetCoordinates(const CPt2& p) override { coordinates.push_back(p); }
    std::vector<CPt2> coordinates;
};

class Bands : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.m_pMainWnd = &frame;
        g_xorPenColor = 15;
        g_crosshairStyle = 2;
        g_snapAperture = 5;
        // Something under the feedback, in several colours.
        db.AddEntity(new CLine(10, 30, 180, 160), 0, nullptr);
        db.AddEntity(new CCircle(CPt2(100, 100), 40), 0, nullptr);
        db.AddEntity(new CDBPoint(CPt2(60, 150)), 0, nullptr);
        pv.view.DrawDatabase(&db, nullptr);
        state.m_pView = &pv.view;
        pv.harness.TestWindow()->onMessage = [this](const CTestWnd::Logged& m) -> LRESULT {
            if (m.message == WM_STATUS_TEXT)
                statusTexts.push_back(reinterpret_cast<const char*>(m.lParam));
            return 0;
        };
    }
    void TearDown() override
    {
        app.m_pMainWnd = nullptr;
        g_crosshairStyle = 2;
        g_snapAperture = 5;
    }

    // One cursor step to the world point, as the task makes it.
    void MoveTo(double x, double y)
    {
        const CPt2 w(x, y);
        POINT d;
        pv.view.WorldToDevice(w, d);
        if (drawn) {
            state.m_cursorDevChanged = state.m_gridDevChanged = state.m_finalDevChanged =
                d.x != state.m_finalDev.x || d.y != state.m_finalDev.y;
            state.m_rawChanged = state.m_gridChanged = state.m_finalChanged = w.IsDifferent(state.m_final);
            head.Draw(&state, TRUE);
        } else {
            state.SetChangeFlags(1);
        }
        state.m_cursorDev = state.m_gridDev = state.m_finalDev = d;
        state.m_raw = state.m_grid = state.m_final = w;
        if (state.m_finalDevChanged)
            state.m_drawnRaw = state.m_drawnGrid = state.m_drawnFinal = w;
        head.Draw(&state, FALSE);
        drawn = true;
    }
    // Everything off the screen, as Deactivate does.
    void EraseAll()
    {
        state.SetChangeFlags(1);
        head.Draw(&state, TRUE);
        drawn = false;
    }
    void Add(CSelBkProc* band) { CSelBkProc::Append(&head, band); }
    QImage Image() { return pv.harness.Window().ClientImage().copy(); }
    int Changed(const QImage& before)
    {
        const QImage now = Image();
        int n = 0;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                n += now.pixel(x, y) != before.pixel(x, y);
        return n;
    }

    CWinApp app;
    TestFrame frame;
    PixelView pv;
    CDatabase db;
    CSelState state;
    CSelBkProcDflt head;
    bool drawn = false;
    std::vector<std::string> statusTexts;
};

}  // namespace

TEST_F(Bands, EveryBandDrawnTwiceInXorLeavesTheImageAsItWas)
{
    GeoList* images = LstCreate();
    LstAppend(images, LstFirstData(db.GetItems()));
    LstAppend(images, LstLastData(db.GetItems()));
    CSelBkProcLine line;
    CSelBkProcLineLen lineLen;
    CSelBkProcRect rect;
    CSelRectTrackProc track;
    CSelBkProcCircle circle;
    CSelBkProcArc3 arc3, arc3Circle;
    CSelBkProcArcRad arcRad, arcRadFree, arcRadCircle;
    CSelBkProcMove move;
    CSelBkProcRotate rotate;
    CSelBkProcScale scale, scaleNoReference;
    CSelBkProcMirror mirror;
    line.SetAnchor(CPt2(20, 20));
    lineLen.SetAnchor(CPt2(30, 170));
    rect.SetAnchor(CPt2(40, 40));
    track.SetAnchor(CPt2(40, 40));
    circle.SetAnchor(CPt2(100, 100));
    arc3.SetAnchors(CPt2(20, 100), CPt2(60, 140));
    arc3Circle.SetAnchors(CPt2(120, 120), CPt2(160, 120));
    arcRad.SetAnchors(CPt2(50, 50), CPt2(150, 50));
    ASSERT_TRUE(arcRad.SetRadius(CPt2(50, 50), CPt2(150, 50), 70));
    arcRadFree.SetAnchors(CPt2(50, 60), CPt2(150, 70));
    arcRadCircle.SetAnchors(CPt2(80, 80), CPt2(80, 80));
    for (CSelBkProcEntities* band : std::vector<CSelBkProcEntities*>{&move, &rotate, &scale, &scaleNoReference, &mirror}) {
        band->SetEntities(images);
        band->SetAnchor(CPt2(90, 90));
    }
    scale.SetReferenceLength(25);
    const std::vector<std::pair<const char*, CSelBkProc*>> bands = {
        {"line", &line},         {"line with length", &lineLen}, {"box", &rect},
        {"box size", &track},    {"circle", &circle},           {"three-point arc", &arc3},
        {"arc on its diameter", &arc3Circle}, {"radius arc", &arcRad}, {"radius arc without radius", &arcRadFree},
        {"radius arc of equal anchors", &arcRadCircle}, {"move", &move}, {"rotate", &rotate},
        {"scale", &scale},       {"scale without reference", &scaleNoReference}, {"mirror", &mirror},
    };
    // Steps of whole pixels, a step within one pixel (world only), and back on an anchor.
    const double path[][2] = {{130, 60}, {131, 75}, {131.2, 75.1}, {120, 120}, {20, 100}, {170, 30}};
    for (int style : {5, 2, 0}) {
        g_crosshairStyle = style;
        for (int pickBox : {PICKBOX_NONE, PICKBOX_SNAP}) {
            head.SetPickBoxMode(pickBox);
            for (const auto& [name, band] : bands) {
                const QImage before = Image();
                Add(band);
                int shown = 0;
                for (const auto& p : path) {
                    MoveTo(p[0], p[1]);
                    shown += Changed(before) > 0;
                }
                EraseAll();
                CSelBkProc::Remove(&head, band);
                EXPECT_EQ(shown, 6) << name;
                std::string why;
                EXPECT_TRUE(SameImage(Image(), before, &why)) << name << " style " << style << ": " << why;
            }
        }
    }
    LstDestroy(images);
}

TEST_F(Bands, CrosshairStylesAndTheirCentrePixel)
{
    head.SetCrosshair(TRUE);
    pv.Clear();
    const uint32_t background = Rgb(8);
    struct Case {
        int style;
        int arm;  // 0: across the window; -1: none
    };
    for (const Case& c : {Case{0, 10}, Case{1, 30}, Case{2, 0}, Case{5, -1}}) {
        g_crosshairStyle = c.style;
        const QImage before = Image();
        MoveTo(98, 98);  // the pixel (100, 100)
        if (c.arm < 0) {
            EXPECT_EQ(Changed(before), 0);
        } else {
            const int from = c.arm ? 100 - c.arm : 0, to = c.arm ? 100 + c.arm - 1 : kPixelWindow - 1;
            for (int i = from; i <= to; ++i) {
                if (i == 100)
                    continue;
                EXPECT_NE(pv.At(i, 100), background) << c.style << " row " << i;
                EXPECT_NE(pv.At(100, i), background) << c.style << " column " << i;
            }
            // Drawn by both lines, the centre shows the background again.
            EXPECT_EQ(pv.At(100, 100), background) << c.style;
            EXPECT_EQ(Changed(before), 2 * (to - from)) << c.style;
            if (c.arm) {
                EXPECT_EQ(pv.At(from - 1, 100), background);
                EXPECT_EQ(pv.At(to + 1, 100), background);
            }
        }
        EraseAll();
        EXPECT_TRUE(SameImage(Image(), before)) << c.style;
    }
    // Switched off: no cross-hair in any style.
    g_crosshairStyle = 2;
    head.SetCrosshair(FALSE);
    const QImage before = Image();
    MoveTo(98, 98);
    EXPECT_EQ(Changed(before), 0);
    EraseAll();
}

TEST_F(Bands, ThePickBoxIsTheSelectionBoxOrTheAperture)
{
    g_crosshairStyle = 5;
    pv.Clear();
    const uint32_t background = Rgb(8);
    g_snapAperture = 4;
    ASSERT_EQ(GetCadSettings().selEntBoxSize, 8);
    for (const auto& [mode, half] : {std::pair{PICKBOX_SELECT, 8}, {PICKBOX_SNAP, 4}, {PICKBOX_ONE_SHOT, 4}}) {
        head.SetPickBoxMode(mode);
        const QImage before = Image();
        MoveTo(98, 98);
        EXPECT_NE(pv.At(100 + half, 100), background) << mode;
        EXPECT_NE(pv.At(100 - half, 100 - half), background) << mode;
        EXPECT_EQ(pv.At(100 + half + 1, 100), background) << mode;
        EXPECT_EQ(pv.At(100 + half - 1, 100), background) << mode;
        EXPECT_EQ(Changed(before), 8 * half) << mode;
        EraseAll();
    }
    // A huge aperture from the settings is drawn at its largest use.
    g_snapAperture = 1 << 30;
    head.SetPickBoxMode(PICKBOX_SNAP);
    const QImage before = Image();
    MoveTo(98, 98);
    EraseAll();
    EXPECT_TRUE(SameImage(Image(), before));
}

TEST_F(Bands, TextsGoOutOnDrawingCallsOnly)
{
    GeoList* none = LstCreate();
    CSelBkProcRotate rotate;
    rotate.SetEntities(none);
    rotate.SetAnchor(CPt2(100, 100));
    Add(&rotate);
    frame.log.clear();
    MoveTo(100, 150);
    EXPECT_EQ(statusTexts, (std::vector<std::string>{"90.0 deg"}));
    MoveTo(100, 40);
    EXPECT_EQ(statusTexts, (std::vector<std::string>{"90.0 deg", "270.0 deg"}));
    // A step within the same pixel sends the new world values.
    MoveTo(100.2, 40);
    ASSERT_EQ(frame.coordinates.size(), 3u);
    EXPECT_DOUBLE_EQ(frame.coordinates[2].x, 100.2);
    EraseAll();
    EXPECT_EQ(statusTexts.size(), 3u) << "nothing while erasing";
    EXPECT_EQ(frame.coordinates.size(), 3u) << "nothing while erasing";

    CSelBkProcScale scale;
    scale.SetEntities(none);
    scale.SetAnchor(CPt2(100, 100));
    scale.SetReferenceLength(20);
    CSelBkProc::Remove(&head, &rotate);
    Add(&scale);
    MoveTo(100, 150);
    EXPECT_EQ(statusTexts.back(), "Scale Factor: 2.5000");
    EraseAll();

    // The head tells the main window when the view takes the cursor and lets it go.
    head.Begin(&state);
    head.End(&state);
    const auto hover = frame.Of(WM_SET_HOVER_WINDOW);
    ASSERT_EQ(hover.size(), 2u);
    EXPECT_EQ(hover[0].lParam, LPARAM(&pv.harness.Window()));
    EXPECT_EQ(hover[1].lParam, 0);
    LstDestroy(none);
}

TEST_F(Bands, ALabelOnlyStepRedrawsTheLabelsAlone)
{
    CSelBkProcCircle circle;
    circle.SetAnchor(CPt2(100, 100));
    g_crosshairStyle = 5;
    pv.Clear();
    Add(&circle);
    MoveTo(150, 100);
    const QImage withCircle = Image();
    // Within the same pixel: the circle stays, only its radius label changes.
    MoveTo(150.3, 100);
    const int changed = Changed(withCircle);
    EXPECT_GT(changed, 0);
    EXPECT_LT(changed, 400) << "the circle was not redrawn";
    EraseAll();
}

TEST_F(Bands, ThreePointArcOnItsFirstAnchorIsTheCircleOnTheDiameter)
{
    CSelBkProcArc3 arc;
    arc.SetAnchors(CPt2(60, 100), CPt2(140, 100));
    g_crosshairStyle = 5;
    pv.Clear();
    Add(&arc);
    MoveTo(60, 100);
    // The circle about (100, 100) of radius 40: its top and bottom are drawn.
    const uint32_t background = Rgb(8);
    bool top = false, bottom = false;
    for (int dy = -1; dy <= 1; ++dy) {
        top = top || pv.At(102, 198 - 140 + dy) != background;
        bottom = bottom || pv.At(102, 198 - 60 + dy) != background;
    }
    EXPECT_TRUE(top);
    EXPECT_TRUE(bottom);
    EraseAll();
}

TEST(RadiusArc, CandidatesAndRadiiBelowHalfTheChord)
{
    CSelBkProcArcRad band;
    CPt2 out;
    EXPECT_FALSE(band.PickCandidate(CPt2(0, 0), &out)) << "no radius yet";
    // Chord from (0, 0) to (10, 0), radius 5: both centres at (5, 0), candidates (5, -5) and (5, 5).
    ASSERT_TRUE(band.SetRadius(CPt2(0, 0), CPt2(10, 0), 5));
    ASSERT_TRUE(band.PickCandidate(CPt2(5, 3), &out));
    EXPECT_NEAR(out.x, 5, 1e-12);
    EXPECT_NEAR(out.y, 5, 1e-12);
    // Radius 13: centres (5, -12) and (5, 12); the minor arcs' middles are (5, 1) and (5, -1).
    ASSERT_TRUE(band.SetRadius(CPt2(0, 0), CPt2(10, 0), 13));
    ASSERT_TRUE(band.PickCandidate(CPt2(5, 0.5), &out));
    EXPECT_NEAR(out.y, 1, 1e-12);
    ASSERT_TRUE(band.PickCandidate(CPt2(5, -30), &out));
    EXPECT_NEAR(out.y, -25, 1e-12);
    // Below half the chord: taken as half the chord, never a NaN.
    ASSERT_TRUE(band.SetRadius(CPt2(0, 0), CPt2(10, 0), 4.9995));
    ASSERT_TRUE(band.PickCandidate(CPt2(5, 3), &out));
    EXPECT_NEAR(out.x, 5, 1e-12);
    EXPECT_NEAR(out.y, 5, 1e-12);
    // Refused: the band keeps its candidates.
    EXPECT_FALSE(band.SetRadius(CPt2(0, 0), CPt2(10, 0), -1));
    EXPECT_FALSE(band.SetRadius(CPt2(0, 0), CPt2(10, 0), NAN));
    EXPECT_FALSE(band.SetRadius(CPt2(0, 0), CPt2(10, 0), INFINITY));
    ASSERT_TRUE(band.PickCandidate(CPt2(5, 3), &out));
    EXPECT_NEAR(out.y, 5, 1e-12);
}

TEST(BandChain, AppendingNeverMakesACycle)
{
    CSelBkProcDflt head;
    CSelBkProcLine a, b;
    CSelBkProc::Append(&head, &a);
    CSelBkProc::Append(&head, &b);
    CSelBkProc::Append(&head, &a);  // already there
    CSelBkProcDflt other;
    // Another task's chain after its head: the read-out and its bands, linked once.
    CSelBkProc::Append(&other, head.GetNext());
    CSelBkProc::Append(&other, head.GetNext());
    int length = 0;
    for (const CSelBkProc* p = &other; p && length < 10; p = p->GetNext())
        ++length;
    EXPECT_EQ(length, 5);
    EXPECT_TRUE(CSelBkProc::InChain(&head, &b));
    CSelBkProc::Remove(&head, &a);
    EXPECT_FALSE(CSelBkProc::InChain(&head, &a));
    EXPECT_TRUE(CSelBkProc::InChain(&head, &b));
    EXPECT_EQ(a.GetNext(), nullptr);
    EXPECT_EQ(CSelBkProc::Append(nullptr, &a), &a);
    EXPECT_EQ(CSelBkProc::Remove(&a, &a), nullptr);
}

// The preview of Offset about the drawing's circle (radius 40, counter-clockwise): inside
// it shows the smaller circle, outside the larger, and it is computed again only when the
// cursor crosses, or when the distance changed; erased, the image is as before.
TEST_F(Bands, OffsetPreviewIsComputedOnlyWhenTheCursorCrossesToTheOtherSide)
{
    auto* circle = static_cast<CCurve*>(LstData(LstTail(LstHead(db.GetItems()))));
    ASSERT_EQ(circle->GetCurveType(), 2);
    SetOffsetDistance(10);
    const QImage before = Image();
    COffsetBkProc band;
    ASSERT_EQ(band.SetSource(circle), 1);
    Add(&band);
    const struct {
        double x, y;
        int side;  // of the cursor: +1 outside, -1 inside
        int computations;
    } path[] = {{100, 115, -1, 1}, {101, 117, -1, 1}, {160, 100, 1, 2}, {165, 104, 1, 2},
                {165.2, 104.1, 1, 2}, {100, 90, -1, 3}, {98, 88, -1, 3}};
    for (const auto& step : path) {
        MoveTo(step.x, step.y);
        EXPECT_EQ(band.GetSide(), step.side) << step.x << ", " << step.y;
        EXPECT_EQ(band.GetComputations(), step.computations) << step.x << ", " << step.y;
    }
    // A new distance: the next step computes again without a crossing.
    band.ResetSide();
    MoveTo(97, 87);
    EXPECT_EQ(band.GetComputations(), 4);
    // Shown: the circle of radius 30 crosses the row y = 100 at x = 70.
    EXPECT_NE(Image().pixel(70 + 2, 198 - 100), before.pixel(70 + 2, 198 - 100));
    EraseAll();
    CSelBkProc::Remove(&head, &band);
    std::string why;
    EXPECT_TRUE(SameImage(Image(), before, &why)) << why;
    EXPECT_EQ(band.SetSource(nullptr), 1);
    SetOffsetDistance(0.5);
}

// An inward offset past the radius collapses: the preview is empty and the band goes on.
TEST_F(Bands, OffsetPreviewOfACollapsingCircleIsEmpty)
{
    auto* circle = static_cast<CCurve*>(LstData(LstTail(LstHead(db.GetItems()))));
    SetOffsetDistance(50);
    const QImage before = Image();
    COffsetBkProc band;
    band.SetSource(circle);
    Add(&band);
    MoveTo(100, 110);
    EXPECT_EQ(band.GetComputations(), 1);
    MoveTo(100, 112);
    EraseAll();
    CSelBkProc::Remove(&head, &band);
    std::string why;
    EXPECT_TRUE(SameImage(Image(), before, &why)) << why;
    SetOffsetDistance(0.5);
}

TEST(EditValues, FilletRadiusAndOffsetDistanceRefuseWhatIsOutOfRange)
{
    EXPECT_EQ(GetFilletRadius(), 0.5);
    EXPECT_EQ(GetOffsetDistance(), 0.5);
    const struct {
        double value;
        double radius;    // the fillet radius after setting value
        double distance;  // the offset distance after setting value
    } cases[] = {{2, 2, 2}, {-1, 2, 2}, {0, 0, 2}, {0.00005, 0.00005, 2}, {0.0001, 0.0001, 0.0001}};
    for (const auto& k : cases) {
        SetFilletRadius(k.value);
        SetOffsetDistance(k.value);
        EXPECT_EQ(GetFilletRadius(), k.radius) << k.value;
        EXPECT_EQ(GetOffsetDistance(), k.distance) << k.value;
    }
    SetFilletRadius(0.5);
    SetOffsetDistance(0.5);
}

// Against a polyline the side is that of the member nearest to the cursor.
TEST_F(Bands, OffsetPreviewOfAPolylineTakesTheSideOfItsNearestMember)
{
    const GeoPt2 corners[] = {{30, 30}, {90, 30}, {90, 70}, {30, 70}};
    GeoCurve* curve = CrvStartPline(&corners[0]);
    for (int i = 1; i < 4; ++i)
        CrvPlineAddPoint(curve, &corners[i]);
    auto* rect = new CPline(CrvPlineClose(curve));
    db.AddEntity(rect, 0, nullptr);
    SetOffsetDistance(5);
    COffsetBkProc band;
    ASSERT_EQ(band.SetSource(rect), 1);
    Add(&band);
    const struct {
        double x, y;
        int side;
    } path[] = {{60, 35, -1}, {86, 50, -1}, {60, 20, 1}, {95, 50, 1}, {60, 66, -1}};
    for (const auto& step : path) {
        MoveTo(step.x, step.y);
        EXPECT_EQ(band.GetSide(), step.side) << step.x << ", " << step.y;
    }
    EXPECT_EQ(band.GetComputations(), 3);
    EraseAll();
    CSelBkProc::Remove(&head, &band);
    SetOffsetDistance(0.5);
}

// The mirror image follows the line from the anchor to the cursor: the point at (60, 150)
// reflected in the vertical through (90, 90) shows at (120, 150).
TEST_F(Bands, MirrorImageLiesAcrossTheLineToTheCursor)
{
    GeoList* images = LstCreate();
    LstAppend(images, LstLastData(db.GetItems()));
    CSelBkProcMirror mirror;
    mirror.SetEntities(images);
    mirror.SetAnchor(CPt2(90, 90));
    const QImage before = Image();
    Add(&mirror);
    MoveTo(90, 20);
    auto changedNear = [&](int x, int y) {
        const QImage now = Image();
        int n = 0;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx)
                n += now.pixel(x + 2 + dx, 198 - y + dy) != before.pixel(x + 2 + dx, 198 - y + dy);
        return n;
    };
    EXPECT_GT(changedNear(120, 150), 0);
    EXPECT_EQ(changedNear(150, 150), 0);
    EraseAll();
    CSelBkProc::Remove(&head, &mirror);
    EXPECT_EQ(Image(), before);
    LstDestroy(images);
}
