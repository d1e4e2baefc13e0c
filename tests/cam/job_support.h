// Building engraving jobs for the writer tests: contours cut in depth passes the way the
// engraving does it, and whole NC programs written through a definition file.
#pragma once

#include "cam/cam_tool_summary.h"
#include "cam/nc_program.h"
#include "cam/toolpath_params.h"
#include "cam/toolpath_element.h"
#include "kernel/geo_curve.h"

#include <string>
#include <vector>

// Owns its curves.
struct Contour {
    std::vector<GeoCurve*> curves;
    Contour() = default;
    Contour(const Contour&) = delete;
    Contour& operator=(const Contour&) = delete;
    Contour(Contour&& o) noexcept : curves(std::move(o.curves)) {}
    ~Contour();
};

Contour Polygon(const std::vector<GeoPt2>& points, bool closed);
Contour Circle(double cx, double cy, double r);

struct OperationSpec {
    ToolpathParams params;
    std::vector<double> levels;  // cutting levels, top down
};
OperationSpec DefaultOperation(int tool, const char* name);

// One operation: the job start, then every contour at every level; each contour's list ends
// with a retract.
TpOperation* BuildOperation(const OperationSpec& spec, const std::vector<const Contour*>& contours);

// A job: operations (owned, freed by the destructor) and the description lines.
struct Job {
    std::vector<TpOperation*> operations;
    std::vector<std::string> description;
    int metric = 0;  // 1: written as a millimetre program
    Job() = default;
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    Job(Job&& o) noexcept
        : operations(std::move(o.operations)), description(std::move(o.description)), metric(o.metric) {}
    ~Job();
};

// A tool summary of 21 slots, "Cutter n" at station n % 4 + 1.
const CamToolSummary* TestToolSummary();
NcJobInfo TestJobInfo();

// Reads the definition and writes the job; returns NcWriteProgram's result (or 99 when the
// definition cannot be read).
int WriteJob(const std::string& postPath, const Job& job, const std::string& ncPath);

// Arcs and circles of radius 1e-4 to 1e-2 near the place, each a contour of its own, and
// the job cutting them at kTinyArcLevel.
extern const double kTinyArcLevel;
std::vector<Contour> TinyArcContours(GeoPt2 at);
Job TinyArcsJob(int metric, GeoPt2 at);

// An arc element for an arc (p0 to p1 with the bulge) drawn in the frame (origin, ax, ay).
TpElement* ArcInFrame(GeoPt2 p0, GeoPt2 p1, double bulge, G3Vec origin, G3Vec ax, G3Vec ay);
// The arc's middle point in space.
G3Vec ArcMiddle(const TpElement* arc);

// The machine moves of a canon listing as the interpreter reads them: traverses, straight
// feeds and arcs (centre c1, c2 in the plane's first and second axes, signed sweep).
struct CanonMove {
    enum { TRAVERSE, FEED, ARC } kind;
    G3Vec start, end;
    int first, second, third;
    double c1 = 0, c2 = 0, sweep = 0;
};
std::vector<CanonMove> CanonMotion(const std::string& canon);
// The point at the fraction f of the move.
G3Vec CanonMovePoint(const CanonMove& move, double f);

// The middle points of the ARC_FEED moves of a canon listing, in order, from the machine's
// own reading of the program (its plane, centre, rotation and the position before the arc).
std::vector<G3Vec> CanonArcMiddles(const std::string& canon);
