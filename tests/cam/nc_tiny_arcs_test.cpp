// Arcs and circles too small for the written numbers, in inch and millimetre programs, near
// the origin and far from it: LinuxCNC's interpreter accepts every program, and every move
// it reads back keeps to its source curve within the output step.
#include "cam_support.h"
#include "job_support.h"
#include "kernel/geo_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const GeoPt2 kPlaces[] = {{0, 0}, {0.12345, 0.67891}, {250, 0}, {250.00005, -0.00003}};

// Distance from p to the arc or circle.
double DistanceToArc(const GeoCurve* arc, GeoPt2 p)
{
    GeoPt2 c, s, e;
    double r = 0, a0 = 0, sweep = 0;
    int dir = 0;
    CrvArcData(arc, &c, &r, &a0, &sweep, &dir);
    CrvStartPoint(arc, &s);
    CrvEndPoint(arc, &e);
    double along = std::atan2(p.y - c.y, p.x - c.x) - a0;
    along = std::fmod(dir * along + 8 * M_PI, 2 * M_PI);
    if (along <= sweep)
        return std::fabs(std::hypot(p.x - c.x, p.y - c.y) - r);
    return std::min(std::hypot(p.x - s.x, p.y - s.y), std::hypot(p.x - e.x, p.y - e.y));
}

struct Written {
    bool accepted = false;
    std::string messages;
    std::string program;
    std::vector<CanonMove> moves;
};

Written WriteTinyArcs(int metric, GeoPt2 at)
{
    Job job = TinyArcsJob(metric, at);
    TempDir dir;
    Written w;
    const std::string nc = dir.file("tiny.nc");
    EXPECT_EQ(WriteJob(ShippedPostPath(), job, nc), NC_WRITTEN);
    std::string canon;
    w.accepted = Rs274Accepts(nc, &canon, &w.messages);
    w.program = ReadBytes(nc);
    w.moves = CanonMotion(canon);
    return w;
}

// The farthest any cutting move strays from the nearest source curve.
double WorstStray(const std::vector<CanonMove>& moves, GeoPt2 at)
{
    std::vector<Contour> contours = TinyArcContours(at);
    double worst = 0;
    for (const CanonMove& m : moves) {
        if (m.kind == CanonMove::TRAVERSE || std::fabs(m.start.z - kTinyArcLevel) > 1e-9 ||
            std::fabs(m.end.z - kTinyArcLevel) > 1e-9)
            continue;
        for (int i = 0; i <= 32; ++i) {
            const G3Vec p = CanonMovePoint(m, i / 32.0);
            double nearest = 1e99;
            for (const Contour& c : contours)
                nearest = std::min(nearest, DistanceToArc(c.curves[0], GeoPt2{p.x, p.y}));
            worst = std::max(worst, nearest);
        }
    }
    return worst;
}

TEST(NcTinyArcs, EveryProgramRunsAndKeepsToItsCurves)
{
    // Every written number rounds by half a step per axis, and an incremental centre carries
    // the rounding of the arc's start as well: a straight cut keeps within one step of its
    // curve, an arc within three and a half.
    const double kStep = 1e-4, kStray = 3.5 * kStep;
    for (int metric : {0, 1})
        for (GeoPt2 at : kPlaces) {
            Written w = WriteTinyArcs(metric, at);
            const std::string what = std::string(metric ? "mm" : "inch") + " at " + std::to_string(at.x) + ", " +
                                     std::to_string(at.y);
            EXPECT_TRUE(w.accepted) << what << "\n" << w.messages << w.program;
            EXPECT_NE(w.program.find(metric ? "G21" : "G20"), std::string::npos) << what;
            EXPECT_LE(WorstStray(w.moves, at), kStray) << what << "\n" << w.program;
            // The larger ones stay arcs.
            EXPECT_NE(w.program.find("G3"), std::string::npos) << what;
            EXPECT_NE(w.program.find("G2"), std::string::npos) << what;
        }
}

}  // namespace
