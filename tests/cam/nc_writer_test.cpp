// Whole NC programs: exact bytes against reviewed golden files for a table of jobs and
// definitions, LinuxCNC's interpreter accepting every one of them, and the same machine
// moves whatever the formatting of the definition.
#include "cam/post_def.h"
#include "cam_support.h"
#include "job_support.h"
#include "kernel/geo_list.h"
#include "kernel/geo_mem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <unistd.h>

namespace {

// Two contours at two levels, a full circle, a second operation with tool 3.
Job TwoTools()
{
    Job job;
    job.description = {"; Sign plate", "; Customer 42"};
    Contour square = Polygon({{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.0}, {0.5, 1.0}}, true);
    Contour circle = Circle(2.0, 1.0, 0.25);
    job.operations.push_back(BuildOperation(DefaultOperation(1, "Toolpath #1"), {&square, &circle}));
    Contour triangle = Polygon({{0.5, 1.5}, {1.5, 1.5}, {1.0, 1.8}}, true);
    OperationSpec second = DefaultOperation(3, "Toolpath #2");
    second.params.feed = 20;
    second.params.plungeFeed = 6;
    second.params.spindleSpeed = 3819;
    second.levels = {-0.05, -0.08, -0.1};
    job.operations.push_back(BuildOperation(second, {&triangle}));
    return job;
}

// Arcs in the three planes, each cut both ways, then back to the start in a straight line.
Job Planes()
{
    Job job;
    OperationSpec spec = DefaultOperation(1, "Planes");
    spec.levels = {-0.05};
    Contour lead = Polygon({{0.5, 0.5}, {0.5, 0.5}}, false);
    TpOperation* op = BuildOperation(spec, {&lead});
    GeoList* list = (GeoList*)LstLastData(op->lists);
    TpFreeElement((TpElement*)LstLastData(list));  // the closing retract comes after the arcs
    LstRemoveTail(list);
    G3Vec o = {0, 0, -0.05}, x = {1, 0, 0}, y = {0, 1, 0}, z = {0, 0, 1};
    TpAppend(list, ArcInFrame({0.5, 0.5}, {1.5, 0.5}, -1.0, o, x, y));            // XY, clockwise
    TpAppend(list, ArcInFrame({1.5, -0.05}, {1.7, -0.05}, 1.0, G3Vec{0, 0.5, 0}, x, z));  // XZ, dips
    TpAppend(list, ArcInFrame({1.7, -0.05}, {1.9, -0.05}, -0.5, G3Vec{0, 0.5, 0}, x, z)); // XZ, rises
    TpAppend(list, ArcInFrame({0.5, -0.05}, {0.7, -0.05}, 1.0, G3Vec{1.9, 0, 0}, y, z));  // YZ, dips
    TpAppend(list, ArcInFrame({0.7, -0.05}, {0.9, -0.05}, -1.0, G3Vec{1.9, 0, 0}, y, z)); // YZ, rises
    TpAppend(list, ArcInFrame({1.9, 0.9}, {0.5, 0.9}, 0.4, o, x, y));              // XY again
    TpBuilder b;
    TpInitBuilder(&spec.params, &b);
    b.position = G3Vec{0.5, 0.9, -0.05};
    b.height = -0.05;
    TpAppend(list, TpMakeLinear(&b, 0.5, 0.5));
    TpAppend(list, TpMakeRetract(&b));
    job.operations.push_back(op);
    return job;
}

// An element with code 0 in the middle of the first operation: the rest of it is skipped,
// the second operation and the end of the program are still written.
Job InvalidCode()
{
    Job job = TwoTools();
    GeoList* first = (GeoList*)LstFirstData(job.operations[0]->lists);
    GeoListNode* node = LstHead(first);
    for (int i = 0; i < 9; ++i)
        node = LstTail(node);
    int* data = (int*)MemAlloc(sizeof(int));
    LstInsertAfter(first, node, TpNewElement(TPE_ENTITY_UNDEFINED, data));
    return job;
}

const std::map<std::string, std::function<Job()>> kJobs = {
    {"two_tools", TwoTools}, {"planes", Planes}, {"invalid_code", InvalidCode}};

// Millimetre programs of arcs too small for their numbers, near the origin and far from it.
// Their centres lie off the output grid, where absolute and incremental centre words round
// apart: they are compared as bytes only.
const std::map<std::string, std::function<Job()>> kTinyArcJobs = {
    {"tiny_arcs_mm_near", [] { return TinyArcsJob(1, GeoPt2{0.12345, 0.67891}); }},
    {"tiny_arcs_mm_far", [] { return TinyArcsJob(1, GeoPt2{250.00005, -0.00003}); }}};

Job JobNamed(const std::string& name)
{
    auto found = kTinyArcJobs.find(name);
    return found != kTinyArcJobs.end() ? found->second() : kJobs.at(name)();
}

std::string PostPath(const std::string& name)
{
    return name == "VKT3300" ? ShippedPostPath() : CamDataPath(name + ".pst");
}

struct GoldenCase {
    const char* job;
    const char* post;
};

class NcGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(NcGolden, BytesAsReviewed)
{
    const GoldenCase& c = GetParam();
    TempDir dir;
    std::string nc = dir.file("out.nc");
    Job job = JobNamed(c.job);
    ASSERT_EQ(WriteJob(PostPath(c.post), job, nc), NC_WRITTEN);
    std::string golden = CamDataPath(std::string(c.job) + "__" + c.post + ".nc");
    if (std::getenv("ETCH_UPDATE_GOLDEN"))
        WriteBytes(golden, ReadBytes(nc));
    EXPECT_EQ(ReadBytes(nc), ReadBytes(golden)) << golden;
    std::string canon, messages;
    EXPECT_TRUE(Rs274Accepts(nc, &canon, &messages)) << messages;
}

const GoldenCase kGoldens[] = {
    {"two_tools", "VKT3300"},        {"two_tools", "v100_oldest"}, {"two_tools", "v102_numbered"},
    {"two_tools", "v104_blanks"},    {"two_tools", "v105_all"},    {"planes", "VKT3300"},
    {"planes", "v104_blanks"},       {"invalid_code", "VKT3300"},  {"tiny_arcs_mm_near", "VKT3300"},
    {"tiny_arcs_mm_far", "VKT3300"},
};

INSTANTIATE_TEST_SUITE_P(Jobs, NcGolden, ::testing::ValuesIn(kGoldens),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) {
                             return std::string(info.param.job) + "_" + info.param.post;
                         });

// Formatting variants of a definition (versions, line numbers, blanks, end-of-block text,
// absolute or incremental centres, own or default sections, line ends) move the machine
// the same way. Damaged definitions (too old, no colon, cut short) would write programs
// that rapid at cutting depth between contours: they are refused and nothing is written.
TEST(NcInterpreter, SameMovesForEveryDefinition)
{
    const char* variants[] = {"v100_oldest", "v102_numbered", "v103_lf", "v104_blanks",
                              "v105_all", "v110_unterminated", "longline"};
    const char* damaged[] = {"v099_old", "nocolon", "truncated", "longname"};
    for (const auto& entry : kJobs) {
        TempDir dir;
        std::string reference = dir.file("reference.nc");
        Job job = entry.second();
        ASSERT_EQ(WriteJob(ShippedPostPath(), job, reference), NC_WRITTEN);
        std::string canon, messages;
        ASSERT_TRUE(Rs274Accepts(reference, &canon, &messages)) << messages;
        std::vector<std::string> moves = CanonMoves(canon);
        ASSERT_GT(moves.size(), 10u);
        for (const char* v : variants) {
            std::string nc = dir.file(std::string(v) + ".nc");
            ASSERT_EQ(WriteJob(PostPath(v), job, nc), NC_WRITTEN) << v;
            std::string c;
            EXPECT_TRUE(Rs274Accepts(nc, &c, &messages)) << entry.first << " " << v << messages;
            EXPECT_EQ(CanonMoves(c), moves) << entry.first << " " << v;
        }
        for (const char* v : damaged) {
            std::string nc = dir.file(std::string(v) + ".nc");
            EXPECT_EQ(WriteJob(PostPath(v), job, nc), NC_BAD_DEFINITION) << v;
            EXPECT_EQ(access(nc.c_str(), F_OK), -1) << v;
        }
    }
}

// G2 or G3 in each plane as the machine reads it: every arc passes through the middle point
// of the arc it was made from.
TEST(NcInterpreter, ArcsTurnTheRightWayInEveryPlane)
{
    for (const char* post : {"VKT3300", "v104_blanks"}) {
        TempDir dir;
        Job job = Planes();
        std::vector<G3Vec> expected;
        for (GeoListNode* n = LstHead((GeoList*)LstFirstData(job.operations[0]->lists)); n; n = LstTail(n))
            if (((TpElement*)LstData(n))->code == TPE_ARC)
                expected.push_back(ArcMiddle((TpElement*)LstData(n)));
        std::string nc = dir.file("planes.nc");
        ASSERT_EQ(WriteJob(PostPath(post), job, nc), NC_WRITTEN);
        std::string canon, messages;
        ASSERT_TRUE(Rs274Accepts(nc, &canon, &messages)) << messages;
        std::vector<G3Vec> read = CanonArcMiddles(canon);
        ASSERT_EQ(read.size(), expected.size()) << post;
        for (size_t i = 0; i < read.size(); ++i) {
            EXPECT_NEAR(read[i].x, expected[i].x, 2e-4) << post << " arc " << i;
            EXPECT_NEAR(read[i].y, expected[i].y, 2e-4) << post << " arc " << i;
            EXPECT_NEAR(read[i].z, expected[i].z, 2e-4) << post << " arc " << i;
        }
    }
}

}  // namespace
