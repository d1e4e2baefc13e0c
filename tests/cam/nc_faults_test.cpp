// Faults of the writer that would damage a workpiece, a machine or a file: arcs too short
// for the output precision, the spindle after a tool change, feeds of zero, failed writes,
// and the numeric locale.
#include "cam/post_def.h"
#include "cam/post_handlers.h"
#include "cam/post_state.h"
#include "cam_support.h"
#include "job_support.h"
#include "kernel/geo_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <sys/resource.h>

namespace {

// One operation: job start, a plunge at (1, 1) and the given elements after it.
Job CutWith(std::vector<TpElement*> (*elements)(TpBuilder*), double feed = 41)
{
    Job job;
    OperationSpec spec = DefaultOperation(1, "Cut");
    spec.params.feed = feed;
    spec.levels = {-0.05};
    Contour lead = Polygon({{1.0, 1.0}, {1.0, 1.0}}, false);
    TpOperation* op = BuildOperation(spec, {&lead});
    GeoList* list = (GeoList*)LstLastData(op->lists);
    TpFreeElement((TpElement*)LstLastData(list));
    LstRemoveTail(list);
    TpBuilder b;
    TpInitBuilder(&spec.params, &b);
    b.position = G3Vec{1.0, 1.0, -0.05};
    b.height = -0.05;
    for (TpElement* e : elements(&b))
        TpAppend(list, e);
    TpAppend(list, TpMakeRetract(&b));
    job.operations.push_back(op);
    return job;
}

std::string Written(const Job& job, const std::string& post = ShippedPostPath())
{
    TempDir dir;
    std::string nc = dir.file("job.nc");
    EXPECT_EQ(WriteJob(post, job, nc), NC_WRITTEN);
    std::string messages;
    EXPECT_TRUE(Rs274Accepts(nc, nullptr, &messages)) << messages;
    return ReadBytes(nc);
}

int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

const G3Vec kO = {0, 0, -0.05}, kX = {1, 0, 0}, kY = {0, 1, 0};

// An arc whose end rounds to its start must not become a full circle: the controller would
// cut the whole circle of the arc's radius.
TEST(NcFaults, ArcTooShortForThePrecisionIsNoCircle)
{
    Job job = CutWith([](TpBuilder*) {
        return std::vector<TpElement*>{ArcInFrame({1.0, 1.0}, {1.00004, 1.0}, 0.1, kO, kX, kY)};
    });
    std::string nc = Written(job);
    EXPECT_EQ(Count(nc, "\nG2"), 0) << nc;
    EXPECT_EQ(Count(nc, "\nG3"), 0) << nc;
}

// A whole circle, and an arc that is all but a whole turn, are written with every end word.
TEST(NcFaults, FullTurnsKeepTheirEndWords)
{
    Job job = CutWith([](TpBuilder* b) {
        GeoPt2 centre = {1.5, 1.0}, start = {1.0, 1.0};
        GeoCurve* circle = CrvNewCircleThrough(&centre, &start);
        std::vector<TpElement*> out = {TpMakeArc(b, circle)};
        CrvFree(circle);
        // Clockwise from (1, 1) round to 0.00003 short of it, radius 0.5.
        out.push_back(ArcInFrame({1.0, 1.0}, {1.0, 1.00003}, -66667.0, kO, kX, kY));
        return out;
    });
    std::string nc = Written(job);
    EXPECT_EQ(Count(nc, "G3X1.0Y1.0Z-0.05I0.5J0.0"), 1) << nc;
    EXPECT_EQ(Count(nc, "G2X1.0Y1.0000Z-0.05I-0.5000J0.0000"), 1) << nc;
}

// The tool change stops the spindle (LinuxCNC's M6 does too): the next operation starts it.
TEST(NcFaults, SpindleRestartsAfterAToolChange)
{
    TempDir dir;
    Contour a = Polygon({{0.5, 0.5}, {1.5, 0.5}}, false);
    Contour b = Polygon({{0.5, 1.5}, {1.5, 1.5}}, false);
    Job job;
    job.operations.push_back(BuildOperation(DefaultOperation(1, "One"), {&a}));
    job.operations.push_back(BuildOperation(DefaultOperation(3, "Two"), {&b}));
    std::string nc = dir.file("tools.nc");
    ASSERT_EQ(WriteJob(ShippedPostPath(), job, nc), NC_WRITTEN);
    std::string canon, messages;
    ASSERT_TRUE(Rs274Accepts(nc, &canon, &messages)) << messages;
    size_t change = canon.find("CHANGE_TOOL(");
    ASSERT_NE(change, std::string::npos);
    size_t start = canon.find("START_SPINDLE_CLOCKWISE", change);
    size_t feed = canon.find("STRAIGHT_FEED", change);
    ASSERT_NE(start, std::string::npos) << ReadBytes(nc);
    EXPECT_LT(start, feed);
}

// A feed of zero (or one that would print as F0.0) never reaches the program: the job is
// refused and the NC file that was there stays as it was.
TEST(NcFaults, NoCutWithoutAFeed)
{
    TempDir dir;
    std::string nc = dir.file("job.nc");
    WriteBytes(nc, "old program\r\n");
    Contour line = Polygon({{0.5, 0.5}, {1.5, 0.5}}, false);
    for (double feed : {0.0, -3.0, 0.00001}) {
        for (bool plunge : {false, true}) {
            OperationSpec spec = DefaultOperation(1, "Zero");
            (plunge ? spec.params.plungeFeed : spec.params.feed) = feed;
            Job job;
            job.operations.push_back(BuildOperation(spec, {&line}));
            EXPECT_EQ(WriteJob(ShippedPostPath(), job, nc), NC_NO_FEED) << feed << plunge;
            EXPECT_EQ(ReadBytes(nc), "old program\r\n");
        }
    }
    OperationSpec slow = DefaultOperation(1, "Slow");
    slow.params.plungeFeed = 0.04;
    Job job;
    job.operations.push_back(BuildOperation(slow, {&line}));
    ASSERT_EQ(WriteJob(ShippedPostPath(), job, nc), NC_WRITTEN);
    EXPECT_EQ(Count(ReadBytes(nc), "F0.04"), 2);
    std::string messages;
    EXPECT_TRUE(Rs274Accepts(nc, nullptr, &messages)) << messages;
}

std::vector<std::string> FolderEntries(const std::string& path)
{
    std::vector<std::string> names;
    DIR* d = opendir(path.c_str());
    while (dirent* e = d ? readdir(d) : nullptr)
        if (e->d_name[0] != '.')
            names.push_back(e->d_name);
    if (d)
        closedir(d);
    return names;
}

// A write that fails part-way (here: the file size limit) is reported, the temporary file
// is gone and the old program is whole.
TEST(NcFaults, FailedWriteKeepsTheOldFile)
{
    TempDir dir;
    std::string nc = dir.file("job.nc");
    WriteBytes(nc, "old program\r\n");
    Job job = CutWith([](TpBuilder* b) {
        std::vector<TpElement*> out;
        for (int i = 0; i < 2000; ++i)
            out.push_back(TpMakeLinear(b, 1.0 + (i % 2), 1.0 + i * 0.001));
        return out;
    });
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int result = WriteJob(ShippedPostPath(), job, nc);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(result, NC_WRITE_FAILED);
    EXPECT_EQ(ReadBytes(nc), "old program\r\n");
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"job.nc"});
    EXPECT_EQ(WriteJob(ShippedPostPath(), job, dir.file("missing/job.nc")), NC_CANNOT_CREATE);
}

// A cut needs a turning spindle at a speed the machine has, stated before the spindle
// starts: a speed of 0 or outside the definition's range, and a definition cut off right
// after its engraving start (so no S word at all), are refused and the earlier program
// stays whole.
TEST(NcFaults, SpindleStartsOnlyAtAStatedSpeedInTheMachinesRange)
{
    TempDir dir;
    const std::string cut = dir.file("cut.pst");
    WriteBytes(cut, ShippedPostCutAfter("Engraving Operation Start {"));
    struct Case {
        const char* what;
        double speed;
        std::string post;
        int result;
    } cases[] = {
        {"S0", 0, ShippedPostPath(), NC_SPINDLE_SPEED},
        {"backwards", -7639, ShippedPostPath(), NC_SPINDLE_SPEED},
        {"below the range", 999, ShippedPostPath(), NC_SPINDLE_SPEED},
        {"above the range", 24001, ShippedPostPath(), NC_SPINDLE_SPEED},
        {"not a number", std::nan(""), ShippedPostPath(), NC_SPINDLE_SPEED},
        {"the lowest", 1000, ShippedPostPath(), NC_WRITTEN},
        {"the highest", 24000, ShippedPostPath(), NC_WRITTEN},
        {"no S word", 7639, cut, NC_SPEED_NOT_SET},
    };
    const std::string nc = dir.file("job.nc");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Contour square = Polygon({{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.0}}, true);
        OperationSpec spec = DefaultOperation(1, "Cut");
        spec.params.spindleSpeed = c.speed;
        Job job;
        job.operations.push_back(BuildOperation(spec, {&square}));
        WriteBytes(nc, "old program\r\n");
        ASSERT_EQ(WriteJob(c.post, job, nc), c.result);
        const std::string program = ReadBytes(nc);
        if (c.result != NC_WRITTEN) {
            EXPECT_EQ(program, "old program\r\n");
            continue;
        }
        const size_t speed = program.find("S" + std::to_string(int(c.speed)) + ".0\r\n");
        ASSERT_NE(speed, std::string::npos) << program;
        EXPECT_LT(speed, program.find("M03")) << program;
        std::string messages;
        EXPECT_TRUE(Rs274Accepts(nc, nullptr, &messages)) << messages;
    }
    std::vector<std::string> left = FolderEntries(dir.path());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"cut.pst", "job.nc", "job.nc.canon", "job.nc.rs274"}));
}

// Writing the same job twice in one run gives the same bytes: nothing of the first file's
// modal memory leaks into the second.
TEST(NcFaults, SameJobSameBytes)
{
    TempDir dir;
    Contour square = Polygon({{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.0}}, true);
    Job job;
    job.operations.push_back(BuildOperation(DefaultOperation(1, "One"), {&square}));
    ASSERT_EQ(WriteJob(CamDataPath("v105_all.pst"), job, dir.file("a.nc")), NC_WRITTEN);
    ASSERT_EQ(WriteJob(CamDataPath("v105_all.pst"), job, dir.file("b.nc")), NC_WRITTEN);
    EXPECT_EQ(ReadBytes(dir.file("a.nc")), ReadBytes(dir.file("b.nc")));
}

// A comma-decimal locale changes no byte of a program.
TEST(NcFaults, CommaLocaleChangesNothing)
{
    TempDir dir;
    if (!UseCommaLocale(dir)) {
        if (std::getenv("CI"))
            FAIL() << "no comma-decimal locale can be made (install the locales package)";
        GTEST_SKIP() << "no comma-decimal locale";
    }
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    EXPECT_STREQ(probe, "0,5");  // the locale is really in force
    Contour square = Polygon({{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.0}}, true);
    Contour circle = Circle(2.0, 1.0, 0.25);
    Job job;
    job.operations.push_back(BuildOperation(DefaultOperation(1, "One"), {&square, &circle}));
    ASSERT_EQ(WriteJob(CamDataPath("v105_all.pst"), job, dir.file("comma.nc")), NC_WRITTEN);
    std::setlocale(LC_ALL, "C");
    ASSERT_EQ(WriteJob(CamDataPath("v105_all.pst"), job, dir.file("c.nc")), NC_WRITTEN);
    EXPECT_EQ(ReadBytes(dir.file("comma.nc")), ReadBytes(dir.file("c.nc")));
    EXPECT_EQ(Count(ReadBytes(dir.file("c.nc")), ","), 0);
}

}  // namespace

namespace {

// Elements that would move the tool to an unknown place are invalid, like a bad code.
TEST(NcFaults, MalformedElementsAreInvalid)
{
    PostDef def;
    PostDefInit(&def);
    ASSERT_EQ(PostReadFile(ShippedPostPath().c_str(), &def), 1);
    FILE* out = std::tmpfile();
    PostState state;
    PostStateInit(&state, &def, nullptr, 0, "", nullptr, 0, out);
    G3Vec nan = {1.0, std::nan(""), 0.0};
    G3Vec inf = {HUGE_VAL, 0.0, 0.0};
    TpElement badTarget = {TPE_LINEAR, 0, &nan};
    TpElement badRapid = {TPE_RAPID, 0, &inf};
    TpElement noData = {TPE_PLUNGE, 0, nullptr};
    TpElement badCode = {127, 0, &nan};
    for (TpElement* e : {&badTarget, &badRapid, &noData, &badCode})
        EXPECT_EQ(PostDispatchElement(e, &state), POST_ERR_INVALID) << e->code;
    EXPECT_EQ(PostDispatchElement(nullptr, &state), POST_ERR_INVALID);
    int tool = 1;
    TpElement coolant = {TPE_COOLANT, 0, &tool};  // valid, without a handler
    EXPECT_EQ(PostDispatchElement(&coolant, &state), 0);
    EXPECT_EQ(std::ftell(out), 0L);
    std::fclose(out);
    PostDefFree(&def);
}

}  // namespace
