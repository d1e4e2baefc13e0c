// The Engrave wizard from the drawing to the NC program: the shipped nameplate engraved in
// two toolpaths through the real sheet, the program judged by LinuxCNC's interpreter and
// its moves measured against the selected geometry at every depth level.
#include "tests/cam/wizard/wizard_support.h"

#include "cam/cam_info.h"
#include "cam/depth_passes.h"
#include "cam/ui/wiz_select_geometry.h"
#include "editor/etchel_doc_curves.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "model/db_item.h"
#include "model/ent_curve.h"
#include "model/ent_text.h"
#include "tests/cam/cam_support.h"
#include "tests/cam/job_support.h"

#include <QFile>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// What a toolpath must cut: sample points of its curves and its levels.
struct Expected {
    std::vector<GeoPt2> samples;
    std::vector<double> levels;
};

Expected ExpectedCuts(const CEngravingInfo& toolpath)
{
    Expected e;
    ToolpathParams params;
    InitToolpathParams(&params);
    toolpath.GetToolpathParams(&params);
    e.levels = EngraveLevels(&params);
    GeoList* curves = LstCreate();
    for (GeoListNode* n = LstHead(toolpath.GetSelection()); n; n = LstTail(n))
        EtchelDocEntityCurves(static_cast<const CDBItem*>(LstData(n)), curves);
    for (GeoListNode* n = LstHead(curves); n; n = LstTail(n)) {
        const GeoCurve* c = static_cast<const GeoCurve*>(LstData(n));
        for (int i = 0; i <= 8; ++i) {
            GeoParam p = c->start;
            p.t = c->start.t + (c->end.t - c->start.t) * i / 8.0;
            GeoPt2 at;
            if (CrvEvalAt(c, &p, &at))
                e.samples.push_back(at);
        }
    }
    LstDestroyWith(curves, CrvFreeItem);
    return e;
}

// The cutting moves of one height as polylines (an arc in 400 chords) with their boxes.
struct Cut {
    double xmin, ymin, xmax, ymax;
    std::vector<G3Vec> points;
};

std::vector<Cut> CutsAt(const std::vector<CanonMove>& moves, double z, double tol)
{
    std::vector<Cut> cuts;
    for (const CanonMove& m : moves) {
        if (m.kind == CanonMove::TRAVERSE || std::fabs(m.start.z - z) > tol || std::fabs(m.end.z - z) > tol)
            continue;
        Cut cut{m.start.x, m.start.y, m.start.x, m.start.y, {}};
        const int n = m.kind == CanonMove::ARC ? 400 : 1;
        for (int i = 0; i <= n; ++i) {
            const G3Vec q = CanonMovePoint(m, double(i) / n);
            cut.points.push_back(q);
            cut.xmin = std::min(cut.xmin, q.x);
            cut.ymin = std::min(cut.ymin, q.y);
            cut.xmax = std::max(cut.xmax, q.x);
            cut.ymax = std::max(cut.ymax, q.y);
        }
        cuts.push_back(std::move(cut));
    }
    return cuts;
}

double SegmentDistance(GeoPt2 p, const G3Vec& a, const G3Vec& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// Whether one of the cuts passes within tol of the point.
bool CutPasses(const std::vector<Cut>& cuts, GeoPt2 p, double tol)
{
    for (const Cut& c : cuts) {
        if (p.x < c.xmin - tol || p.x > c.xmax + tol || p.y < c.ymin - tol || p.y > c.ymax + tol)
            continue;
        for (size_t i = 1; i < c.points.size(); ++i)
            if (SegmentDistance(p, c.points[i - 1], c.points[i]) <= tol)
                return true;
    }
    return false;
}

// Inside each text line's box: the two stroke-font lines and the TrueType one.
const std::pair<double, double> kTextLines[] = {{1.0, 0.39}, {1.0, 0.69}, {1.0, 1.05}};

// What the nameplate is engraved for: two lines of the stroke font and one TrueType line,
// each inside the border and clear of the screw holes; ezdxf reads the file with nothing to
// mend.
TEST(EngraveWizard, ShippedNameplateHoldsItsTextInsideTheBorder)
{
    WizardRun run;
    ASSERT_TRUE(run.Open(SamplePath("NAMEPLATE.DXF")));
    const struct {
        const char* text;
        bool trueType;
    } lines[] = {{"DARVOMEN LTD", true}, {"MODEL OE-400", false}, {"SERIAL 240117", false}};
    std::vector<GeoBox> holes;
    std::vector<const CText*> texts;
    for (CDBItem* e : run.Entities()) {
        if (const auto* text = dynamic_cast<const CText*>(e))
            texts.push_back(text);
        else if (const auto* curve = dynamic_cast<const CCurve*>(e); curve && CrvIsFullCircle(curve->GetCurve()))
            holes.push_back(*e->GetExtentsBox());
    }
    ASSERT_EQ(texts.size(), std::size(lines));
    ASSERT_EQ(holes.size(), 4u);
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_STREQ(texts[i]->GetText(), lines[i].text);
        EXPECT_EQ(texts[i]->GetFont()->IsTrueType() != 0, lines[i].trueType) << lines[i].text;
        const GeoBox& b = *texts[i]->GetExtentsBox();
        EXPECT_TRUE(b.xmin > 0 && b.ymin > 0 && b.xmax < 4 && b.ymax < 1.5) << lines[i].text;
        EXPECT_GT(b.xmax - b.xmin, 1.0) << lines[i].text << " is drawn";
        for (const GeoBox& h : holes)
            EXPECT_TRUE(b.xmax < h.xmin || b.xmin > h.xmax || b.ymax < h.ymin || b.ymin > h.ymax) << lines[i].text;
    }

    TempDir dir;
    WriteBytes(dir.file("audit.py"), "import ezdxf, sys\n"
                                     "a = ezdxf.readfile(sys.argv[1]).audit()\n"
                                     "print(len(a.errors), len(a.fixes))\n");
    const std::string cmd = "/usr/bin/python3 '" + dir.file("audit.py") + "' '" + SamplePath("NAMEPLATE.DXF") +
                            "' > '" + dir.file("out") + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadBytes(dir.file("out"));
    EXPECT_EQ(ReadBytes(dir.file("out")), "0 0\n");
}

TEST(EngraveWizard, NameplateInTwoToolpathsBecomesAProgramTheMachineRuns)
{
    WizardRun run;
    ASSERT_TRUE(run.Open(SamplePath("NAMEPLATE.DXF")));
    const int all = int(run.Entities().size());
    CEngravingPropSheet* sheet = run.Engrave();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(run.Text(IDC_TOOLPATH_NAME), "Toolpath #1");
    EXPECT_FALSE(run.Enabled(ID_WIZNEXT)) << "nothing selected yet";

    // Toolpath 1: everything, then the text lines taken out again with Shift clicks.
    run.Check(IDC_METHOD_ALL);
    ASSERT_TRUE(run.Click(IDC_DO_SELECTION));
    EXPECT_EQ(run.Text(IDC_ENTITY_COUNT), std::to_string(all));
    std::vector<std::tuple<double, double, UINT>> clicks;
    for (const auto& [x, y] : kTextLines)
        clicks.emplace_back(x, y, MK_SHIFT);
    run.PickWithMouse(clicks);
    EXPECT_EQ(run.Text(IDC_ENTITY_COUNT), std::to_string(all - 3)) << "the earlier choice starts selected";
    ASSERT_TRUE(run.Click(ID_WIZNEXT));

    // Tool 1 with the feeds and speeds of the tool and the material.
    ASSERT_EQ(sheet->GetActiveIndex(), CEngravingPropSheet::PAGE_CUT_PARAMS);
    ASSERT_TRUE(run.ChooseTool(1));
    run.Check(IDC_AUTOMATIC, true);
    EXPECT_FALSE(run.Enabled(IDC_SPINDLE)) << "Automatic owns the speeds";
    EXPECT_NE(run.Text(IDC_SPINDLE), "0");
    ASSERT_TRUE(run.Click(ID_WIZNEXT));
    ASSERT_EQ(sheet->GetActiveIndex(), CEngravingPropSheet::PAGE_SUMMARY) << testing::PrintToString(run.h.MessageTexts());

    // Toolpath 2: New starts again at the first page; the text lines picked by clicks.
    ASSERT_TRUE(run.Click(IDC_NEW));
    ASSERT_EQ(sheet->GetActiveIndex(), CEngravingPropSheet::PAGE_SELECT_GEOMETRY);
    EXPECT_EQ(run.Text(IDC_TOOLPATH_NAME), "Toolpath #2");
    std::get<2>(clicks.front()) = 0;
    run.PickWithMouse(clicks);
    EXPECT_EQ(run.Text(IDC_ENTITY_COUNT), "3");
    EXPECT_TRUE(run.SheetVisible());
    ASSERT_TRUE(run.Click(ID_WIZNEXT));
    ASSERT_TRUE(run.ChooseTool(3));
    run.Check(IDC_FINISH_PASS, true);
    run.SetText(IDC_FINISH_AMOUNT, "0.005");
    ASSERT_TRUE(run.Click(ID_WIZNEXT));
    ASSERT_EQ(sheet->GetActiveIndex(), CEngravingPropSheet::PAGE_SUMMARY) << testing::PrintToString(run.h.MessageTexts());
    ASSERT_EQ(sheet->GetToolpathCount(), 2);

    std::vector<Expected> expected;
    for (const auto& toolpath : sheet->GetToolpaths())
        expected.push_back(ExpectedCuts(*toolpath));
    ASSERT_FALSE(expected[1].samples.empty()) << "the text's strokes and outlines";
    EXPECT_EQ(expected[1].levels.size(), expected[0].levels.size() + 1) << "the finish level";

    // Generate: the save prompt answered with a file in the documents folder.
    ASSERT_TRUE(run.Click(ID_WIZNEXT));
    ASSERT_EQ(sheet->GetActiveIndex(), CEngravingPropSheet::PAGE_GENERATE);
    const std::string nc = run.h.File("plate.NC");
    run.h.Ui().ChooseNextFile(nc);
    ASSERT_TRUE(run.Click(ID_WIZFINISH));
    EXPECT_TRUE(run.WaitClosed()) << "the wizard closes after Finish";
    EXPECT_TRUE(run.h.MessageTexts().empty()) << testing::PrintToString(run.h.MessageTexts());
    EXPECT_EQ(run.MarkedEntities(), 0);
    EXPECT_TRUE(run.h.Cam().m_ncWritten) << "View NC File comes on";
    EXPECT_NE(ReadBytes(run.h.File("Etchel.ini")).find("[EngravingInfo]"), std::string::npos);

    std::string canon, diagnostics;
    ASSERT_TRUE(Rs274Accepts(nc, &canon, &diagnostics)) << diagnostics;
    const std::vector<CanonMove> moves = CanonMotion(canon);
    for (size_t t = 0; t < expected.size(); ++t)
        for (double z : expected[t].levels) {
            const std::vector<Cut> cuts = CutsAt(moves, z, 0.001);
            for (const GeoPt2& p : expected[t].samples)
                EXPECT_TRUE(CutPasses(cuts, p, 0.001)) << "toolpath " << t + 1 << " at z " << z << " misses (" << p.x
                                                       << ", " << p.y << ")";
        }
    EXPECT_EQ(ReadBytes(nc), ReadBytes(CamDataPath("wizard_nameplate.NC")));
}

}  // namespace
