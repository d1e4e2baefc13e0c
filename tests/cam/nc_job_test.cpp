// The NC job loop: a small drawing (a square, a circle and a text-like polyline with an
// arc) engraved in two toolpaths through the shipped post-processor; the program is
// checked against its reviewed bytes, by LinuxCNC's interpreter and by where its moves cut.
#include "cam/cam_info.h"
#include "cam/engraving_info.h"
#include "cam/nc_job.h"
#include "cam_support.h"
#include "cam_world_support.h"
#include "job_support.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_list.h"
#include "kernel/geo_pt.h"
#include "model/contour_chain.h"
#include "model/db_item.h"
#include "model/font_attr.h"
#include "model/text_layout.h"
#include "model/text_render.h"
#include "platform/atomic_file.h"
#include "platform/profile.h"
#include "platform/string_table.h"
#include "platform/ui_services.h"
#include "tests/common/ordinary_user.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A drawing entity standing for a curve entity of the model.
class TestCurveItem : public CDBItem {
public:
    explicit TestCurveItem(GeoCurve* curve) : m_curve(curve) {}
    ~TestCurveItem() override { CrvFree(m_curve); }
    int GetType() const override { return DB_ITEM_CURVE; }
    GeoCurve* m_curve;
};

int TestEntityCurves(const CDBItem* entity, GeoList* out)
{
    const TestCurveItem* item = dynamic_cast<const TestCurveItem*>(entity);
    if (!item)
        return 0;
    LstAppend(out, CrvCopy(item->m_curve));
    return 1;
}

GeoCurve* Line(double x0, double y0, double x1, double y1)
{
    const GeoPt2 a = {x0, y0}, b = {x1, y1};
    return CrvNewLine(&a, &b);
}

struct Drawing {
    std::vector<std::unique_ptr<TestCurveItem>> items;
    GeoList* Add(GeoList* list, GeoCurve* c)
    {
        items.emplace_back(new TestCurveItem(c));
        LstAppend(list, items.back().get());
        return list;
    }
};

class NcJob : public ::testing::Test {
public:
    void SetUp() override
    {
        CamSetEntityCurveConverter(TestEntityCurves);
        cam = world.cam.get();
        ASSERT_EQ(cam->Init(), 1);
        cam->m_ncFileName = "plate.NC";
        cam->m_description = "Sign plate\r\nCustomer 42";
        // The square in mixed order and directions, and a circle.
        GeoList* geometry = LstCreate();
        drawing.Add(geometry, Line(1.5, 1.0, 1.5, 0.5));
        drawing.Add(geometry, Line(0.5, 0.5, 1.5, 0.5));
        drawing.Add(geometry, Line(0.5, 1.0, 0.5, 0.5));
        drawing.Add(geometry, Line(0.5, 1.0, 1.5, 1.0));
        const GeoPt2 centre = {2.0, 1.0};
        drawing.Add(geometry, CrvNewCircle(&centre, 0.25));
        // Text-like strokes: an "N" as a polyline and a "D" as a line and an arc.
        GeoList* text = LstCreate();
        const GeoPt2 n[] = {{0.3, 1.3}, {0.3, 1.7}, {0.6, 1.3}, {0.6, 1.7}};
        drawing.Add(text, CrvNewPlinePts(n, 4));
        drawing.Add(text, Line(0.9, 1.7, 0.9, 1.3));
        const GeoPt2 d0 = {0.9, 1.3}, d1 = {0.9, 1.7};
        drawing.Add(text, CrvNewArcBulge(&d0, &d1, 1.0));
        first = Toolpath("Toolpath #1", 1, geometry, 0);
        second = Toolpath("Toolpath #2", 3, text, 1);
        LstDestroy(geometry);
        LstDestroy(text);
    }

    void TearDown() override { CamSetEntityCurveConverter(nullptr); }

    // A toolpath as the wizard leaves it, with the automatic feeds and speeds.
    std::unique_ptr<CEngravingInfo> Toolpath(const char* name, int tool, GeoList* entities, int finish)
    {
        std::unique_ptr<CEngravingInfo> tp(new CEngravingInfo);
        tp->m_name = name;
        tp->SetSelection(entities);
        tp->m_entityCount = entities->count;
        tp->m_toolId = tool;
        tp->m_tool = cam->m_toolLib.GetTool(tool);
        tp->m_toolDiameter = tp->m_tool->Diam;
        tp->m_rapidHeight = 0.5;
        tp->m_finishPass = finish;
        tp->m_finishAmount = finish ? 0.02 : 0.0;
        double rpm = 0, feed = 0, plunge = 0;
        EXPECT_EQ(cam->ComputeSpeedFeedCurrent(tp->m_tool, &rpm, &feed, &plunge), 0);
        tp->m_spindleSpeed = int(rpm);
        tp->m_feed = feed;
        tp->m_plungeFeed = plunge;
        return tp;
    }

    int Write()
    {
        CEngravingInfo* list[] = {first.get(), second.get()};
        return CamWriteNCFile(cam, list, 2);
    }

    std::string NcPath() const { return world.docs + "plate.NC"; }

    CScriptedUi ui;
    CamWorld world;
    CCamInfo* cam = nullptr;
    Drawing drawing;
    std::unique_ptr<CEngravingInfo> first, second;
};

// The machine's cutting path from the interpreter's canonical calls, sampled densely,
// grouped by cutting height: the level feeds and the arcs, not the plunges and retracts.
std::map<long, std::vector<GeoPt2>> CutSamples(const std::string& canon)
{
    std::map<long, std::vector<GeoPt2>> byLevel;
    for (const CanonMove& m : CanonMotion(canon)) {
        const bool levelFeed = m.kind == CanonMove::FEED && std::fabs(m.end.z - m.start.z) < 1e-9;
        if (!levelFeed && m.kind != CanonMove::ARC)
            continue;
        const int steps = m.kind == CanonMove::ARC ? 360 : 100;
        std::vector<GeoPt2>& level = byLevel[std::lround(m.end.z * 1e4)];
        for (int i = 0; i <= steps; ++i) {
            const G3Vec p = CanonMovePoint(m, double(i) / steps);
            level.push_back({p.x, p.y});
        }
    }
    return byLevel;
}

// Every point of every drawn curve is cut at every level.
void ExpectCutAtLevels(const std::map<long, std::vector<GeoPt2>>& cuts, const GeoList* entities,
                       const std::vector<double>& levels)
{
    for (double z : levels) {
        auto found = cuts.find(std::lround(z * 1e4));
        ASSERT_NE(found, cuts.end()) << "no cut at " << z;
        for (GeoListNode* n = LstHead(entities); n; n = LstTail(n)) {
            const GeoCurve* c = ((const TestCurveItem*)LstData(n))->m_curve;
            for (int i = 0; i <= 20; ++i) {
                GeoPt2 p;
                ASSERT_TRUE(CrvPointTangent(c, c->start.t + (c->end.t - c->start.t) * i / 20.0, &p, nullptr));
                double best = 1e9;
                for (const GeoPt2& q : found->second)
                    best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
                EXPECT_LT(best, 0.01) << "(" << p.x << ", " << p.y << ") at z " << z;
            }
        }
    }
}

// Engraving letters: each contour is approached from the rapid height once when it closes
// (the tool comes back to its start after every level and only plunges on), and once per
// level when it is open; it is plunged into once per level either way. The O, the first
// contour, closes; so does the 8; the B's middle stroke starts on its stem, a junction
// that leaves one of its contours open.
TEST_F(NcJob, LettersAreApproachedOncePerClosedContour)
{
    ASSERT_EQ(InitTextRenderer(), 1);
    const CFontAttr strokeFont;
    GeoList* strokes = LstCreate();
    TextToCurves(&strokeFont, 1, 1.0, 0, 0, CPt2(0.3, 0.3), "OB8", nullptr, strokes);
    GeoList* copies = LstCreate();
    GeoList* text = LstCreate();
    for (GeoListNode* n = LstHead(strokes); n; n = LstTail(n)) {
        LstAppend(copies, CrvCopy((GeoCurve*)LstData(n)));
        drawing.Add(text, (GeoCurve*)LstData(n));
    }
    LstDestroy(strokes);
    GeoList* contours = LstCreate();
    ASSERT_EQ(ChainCurves(copies, contours), 1);
    std::vector<bool> closed;
    for (GeoListNode* n = LstHead(contours); n; n = LstTail(n)) {
        GeoList* contour = (GeoList*)LstData(n);
        GeoPt2 s, e;
        CrvStartPoint((GeoCurve*)LstFirstData(contour), &s);
        CrvEndPoint((GeoCurve*)LstLastData(contour), &e);
        closed.push_back(GeoPtEqual(&s, &e) != 0);
        LstDestroyWith(contour, CrvFreeItem);
    }
    LstDestroy(contours);
    LstDestroy(copies);
    ASSERT_FALSE(closed.empty());
    EXPECT_TRUE(closed.front()) << "the O is an open contour";
    first->SetSelection(text);
    second->SetSelection(nullptr);
    LstDestroy(text);

    ASSERT_EQ(Write(), NCJOB_WRITTEN);
    std::string canon, messages;
    ASSERT_TRUE(Rs274Accepts(NcPath(), &canon, &messages)) << messages;
    int plunges = 0, approaches = 0;
    for (const CanonMove& m : CanonMotion(canon)) {
        const bool vertical = m.start.x == m.end.x && m.start.y == m.end.y && m.end.z < m.start.z;
        plunges += m.kind == CanonMove::FEED && vertical;
        approaches += m.kind == CanonMove::TRAVERSE && vertical && m.end.z > 0 && m.end.z < 0.5;
    }
    const int levels = 2;  // -0.05 and -0.1
    int expected = 0;
    for (bool c : closed)
        expected += c ? 1 : levels;
    EXPECT_EQ(plunges, levels * int(closed.size()));
    EXPECT_EQ(approaches, expected);
}

TEST_F(NcJob, DrawingBecomesTheReviewedProgramThatLinuxCncAccepts)
{
    ASSERT_EQ(Write(), NCJOB_WRITTEN);
    const std::string golden = CamDataPath("engrave_job.nc");
    if (std::getenv("ETCH_UPDATE_GOLDEN"))
        WriteBytes(golden, ReadBytes(NcPath()));
    const std::string bytes = ReadBytes(NcPath());
    EXPECT_EQ(bytes, ReadBytes(golden));
    EXPECT_EQ(bytes.rfind("; Sign plate\r\n; Customer 42\r\n", 0), 0u);

    std::string canon, messages;
    ASSERT_TRUE(Rs274Accepts(NcPath(), &canon, &messages)) << messages;
    const auto cuts = CutSamples(canon);
    ExpectCutAtLevels(cuts, first->GetSelection(), {-0.05, -0.1});
    ExpectCutAtLevels(cuts, second->GetSelection(), {-0.05, -0.08, -0.1});
    // Nothing cuts below the final depth or at any other level.
    for (const auto& level : cuts)
        EXPECT_TRUE(level.first == -500 || level.first == -800 || level.first == -1000) << level.first;
    EXPECT_NE(canon.find("SELECT_TOOL(3)"), std::string::npos);

    // The same job again gives the same bytes.
    ASSERT_EQ(Write(), NCJOB_WRITTEN);
    EXPECT_EQ(ReadBytes(NcPath()), bytes);
}

TEST_F(NcJob, FailuresWriteNothing)
{
    struct Case {
        const char* name;
        std::function<void(NcJob&)> spoil;
        int result;
    };
    const Case cases[] = {
        {"empty tool slot", [](NcJob& t) { t.second->m_toolId = 15; }, NCJOB_NO_TOOL},
        {"no definition file", [](NcJob& t) { std::strcpy(t.cam->m_currentPostFile, "MISSING.PST"); }, NCJOB_NO_DEFINITION},
        {"no output folder", [](NcJob& t) { t.cam->m_ncFolder = t.world.docs + "gone/"; }, NCJOB_CANNOT_CREATE},
        {"rapid height in the stock", [](NcJob& t) { t.first->m_rapidHeight = 0.0; }, NCJOB_BAD_PARAMETERS},
        {"final depth above the stock", [](NcJob& t) { t.first->m_finalDepth = 0.1; }, NCJOB_BAD_PARAMETERS},
        {"no increment", [](NcJob& t) { t.second->m_depthIncrement = 0.0; }, NCJOB_BAD_PARAMETERS},
        {"no feed", [](NcJob& t) { t.first->m_feed = 0.0; }, NCJOB_BAD_PARAMETERS},
        {"no plunge feed", [](NcJob& t) { t.second->m_plungeFeed = -1.0; }, NCJOB_BAD_PARAMETERS},
        {"spindle at S0", [](NcJob& t) { t.first->m_spindleSpeed = 0; }, NCJOB_SPINDLE_SPEED},
        {"spindle beyond the machine", [](NcJob& t) { t.second->m_spindleSpeed = 30000; }, NCJOB_SPINDLE_SPEED},
        {"definition that never states the speed",
         [](NcJob& t) {
             WriteBytes(t.world.PostFile("CUT.PST"), ShippedPostCutAfter("Engraving Operation Start {"));
             std::strcpy(t.cam->m_currentPostFile, "CUT.PST");
         },
         NCJOB_SPEED_NOT_SET},
        {"nothing to cut",
         [](NcJob& t) {
             t.first->SetSelection(nullptr);
             t.second->SetSelection(nullptr);
         },
         NCJOB_NO_CUTS},
        {"only deleted entities",
         [](NcJob& t) {
             for (auto& item : t.drawing.items)
                 item->SetDeleted(1);
         },
         NCJOB_NO_CUTS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NcJob& t = *this;
        const std::string post = cam->m_currentPostFile;
        const std::string folder = cam->m_ncFolder;
        c.spoil(t);
        EXPECT_EQ(Write(), c.result);
        EXPECT_FALSE(AfxFileExists(NcPath().c_str()));
        std::strcpy(cam->m_currentPostFile, post.c_str());
        cam->m_ncFolder = folder;
        SetUp();
    }
    const std::vector<std::string> boxes = ui.MessageTexts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Unable to open " + world.data + "Posts/MISSING.PST");
}

// The spindle refusals come with messages the wizard shows from the string table; the other
// failures it reports in general.
TEST(NcJobMessages, SpindleRefusalsExplainThemselves)
{
    for (int result : {NCJOB_SPINDLE_SPEED, NCJOB_SPEED_NOT_SET}) {
        const unsigned id = NcJobMessageId(result);
        ASSERT_NE(id, 0u) << result;
        EXPECT_NE(LoadString(id).find("NC file not generated."), std::string::npos) << result;
    }
    EXPECT_NE(LoadString(NcJobMessageId(NCJOB_SPINDLE_SPEED)), LoadString(NcJobMessageId(NCJOB_SPEED_NOT_SET)));
    for (int result : {NCJOB_WRITTEN, NCJOB_NO_TOOL, NCJOB_BAD_PARAMETERS})
        EXPECT_EQ(NcJobMessageId(result), 0u) << result;
}

// Under a comma-decimal locale the settings, the libraries and the program keep their
// decimal points.
TEST_F(NcJob, CommaLocaleChangesNothing)
{
    TempDir locales;
    WritePrivateProfileString("SessionInfo", "StockDim", "3.0 2.0 1.0 0.0 0.0 0.0", world.settings.c_str());
    if (!UseCommaLocale(locales)) {
        if (std::getenv("CI"))
            FAIL() << "no comma-decimal locale can be made (install the locales package)";
        GTEST_SKIP() << "no comma-decimal locale";
    }
    world.NewRecord();
    SetUp();
    const int written = Write();
    cam->SetUnits(0);
    cam->SaveSettings();
    const int saved = cam->SaveToolLibrary();
    std::setlocale(LC_ALL, "C");
    ASSERT_EQ(written, NCJOB_WRITTEN);
    EXPECT_EQ(ReadBytes(NcPath()), ReadBytes(CamDataPath("engrave_job.nc")));
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(ReadBytes(world.DataFile("dvmtools.ini")), ReadBytes(ShippedDataPath("dvmtools.ini")));
    EXPECT_EQ(GetPrivateProfileString("SessionInfo", "StockDim", "", world.settings.c_str()),
              "3.000 2.000 1.000 0.000 0.000 0.000");
    EXPECT_EQ(GetPrivateProfileString("Material", "Advance", "", world.settings.c_str()), "0.0027");
}

TEST_F(NcJob, AToolpathWithoutEntitiesIsLeftOut)
{
    second->SetSelection(nullptr);
    ASSERT_EQ(Write(), NCJOB_WRITTEN);
    const std::string bytes = ReadBytes(NcPath());
    EXPECT_EQ(bytes.find("M06"), std::string::npos);  // no second tool
    std::string canon, messages;
    EXPECT_TRUE(Rs274Accepts(NcPath(), &canon, &messages)) << messages;
}

// A program file the user may not write stays as it is, though its folder is writable: the
// job reports that it cannot create the file.
TEST_F(NcJob, AProgramFileWithoutWriteBitIsKept)
{
    WriteBytes(NcPath(), "old program\r\n");
    HandToOrdinaryUser(world.dir.path());
    ASSERT_EQ(::chmod(NcPath().c_str(), 0444), 0);
    EXPECT_EQ(RunAsOrdinaryUser([this] { return Write(); }), NCJOB_CANNOT_CREATE);
    EXPECT_EQ(ReadBytes(NcPath()), "old program\r\n");
    struct stat st;
    ASSERT_EQ(::stat(NcPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    // The control: the same user rewrites it once it has its write bit back.
    ASSERT_EQ(::chmod(NcPath().c_str(), 0644), 0);
    EXPECT_EQ(RunAsOrdinaryUser([this] { return Write(); }), NCJOB_WRITTEN);
    EXPECT_EQ(ReadBytes(NcPath()), ReadBytes(CamDataPath("engrave_job.nc")));
}

// Rewriting a program keeps the old file's permission bits and follows a link to the file
// it names; a name as long as the folder allows is written like any other.
TEST_F(NcJob, RewritingKeepsModeLinkAndLongNames)
{
    WriteBytes(NcPath(), "old program\r\n");
    ASSERT_EQ(::chmod(NcPath().c_str(), 0600), 0);
    ASSERT_EQ(Write(), NCJOB_WRITTEN);
    struct stat st;
    ASSERT_EQ(::stat(NcPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    const std::string program = ReadBytes(NcPath());
    EXPECT_EQ(program, ReadBytes(CamDataPath("engrave_job.nc")));

    const std::string target = world.docs + "kept.NC";
    ASSERT_EQ(::rename(NcPath().c_str(), target.c_str()), 0);
    WriteBytes(target, "old program\r\n");
    ASSERT_EQ(::symlink(target.c_str(), NcPath().c_str()), 0);
    ASSERT_EQ(Write(), NCJOB_WRITTEN);
    ASSERT_EQ(::lstat(NcPath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadBytes(target), program);

    cam->m_ncFileName = std::string(250, 'p') + ".NC";  // 253 characters
    ASSERT_EQ(Write(), NCJOB_WRITTEN);
    EXPECT_EQ(ReadBytes(world.docs + cam->m_ncFileName), program);
}

}  // namespace
