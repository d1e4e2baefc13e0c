#include "job_support.h"

#include "cam/post_def.h"
#include "cam/toolpath_params.h"
#include "kernel/geo_list.h"
#include "kernel/geo_mem.h"
#include "kernel/geo_tol.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

Contour::~Contour()
{
    for (GeoCurve* c : curves)
        CrvFree(c);
}

Contour Polygon(const std::vector<GeoPt2>& points, bool closed)
{
    Contour c;
    size_t n = points.size();
    for (size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i)
        c.curves.push_back(CrvNewLine(&points[i], &points[(i + 1) % n]));
    return c;
}

Contour Circle(double cx, double cy, double r)
{
    Contour c;
    GeoPt2 centre = {cx, cy};
    c.curves.push_back(CrvNewCircle(&centre, r));
    return c;
}

OperationSpec DefaultOperation(int tool, const char* name)
{
    OperationSpec spec;
    InitToolpathParams(&spec.params);
    std::snprintf(spec.params.name, sizeof spec.params.name, "%s", name);
    spec.params.toolId = tool;
    spec.params.feed = 41;
    spec.params.plungeFeed = 13;
    spec.params.spindleSpeed = 7639;
    spec.levels = {-0.05, -0.1};
    return spec;
}

static void EmitPass(const Contour& contour, TpBuilder* b, GeoList* list)
{
    GeoPt2 s;
    CrvStartPoint(contour.curves.front(), &s);
    if (std::fabs(s.x - b->position.x) > g_geoZeroTol || std::fabs(s.y - b->position.y) > g_geoZeroTol) {
        TpAppend(list, TpMakeRetract(b));
        TpAppend(list, TpMakeRapid(b, s.x, s.y));
        TpAppend(list, TpMakeRapidPlunge(b, b->topOfStock + b->approachClearance));
    }
    TpAppend(list, TpMakePlunge(b, b->cuttingLevel));
    for (const GeoCurve* c : contour.curves) {
        GeoPt2 e;
        if (c->type == CRV_ARC)
            TpAppend(list, TpMakeArc(b, c));
        else if (c->type == CRV_LINE && CrvEndPoint(c, &e))
            TpAppend(list, TpMakeLinear(b, e.x, e.y));
    }
}

TpOperation* BuildOperation(const OperationSpec& spec, const std::vector<const Contour*>& contours)
{
    TpBuilder b;
    TpInitBuilder(&spec.params, &b);
    GeoList* lists = LstCreate();
    bool first = true;
    for (const Contour* contour : contours) {
        GeoList* list = TpNewList();
        if (first)
            TpAddJobStart(list, 0.0, 0.0, &b);
        first = false;
        for (double z : spec.levels) {
            b.cuttingLevel = z;
            EmitPass(*contour, &b, list);
        }
        TpAppend(list, TpMakeRetract(&b));
        LstAppend(lists, list);
    }
    return TpNewOperation(&spec.params, lists);
}

Job::~Job()
{
    for (TpOperation* op : operations)
        TpFreeOperation(op);
}

const CamToolSummary* TestToolSummary()
{
    static CamToolSummary tools[21];
    for (int i = 0; i < 21; ++i) {
        tools[i] = CamToolSummary{i, i % 4 + 1, 0.125, 2, 1, ""};
        std::snprintf(tools[i].name, sizeof tools[i].name, "Cutter %d", i);
    }
    return tools;
}

NcJobInfo TestJobInfo()
{
    NcJobInfo info;
    info.tools = TestToolSummary();
    info.toolCount = 21;
    info.materialName = "Machinable Wax";
    info.stock = PostStock{0, 0, 0, 3, 2, 1};
    info.metric = 0;
    return info;
}

int WriteJob(const std::string& postPath, const Job& job, const std::string& ncPath)
{
    PostDef def;
    PostDefInit(&def);
    if (PostReadFile(postPath.c_str(), &def) == 0)
        return 99;
    GeoList description = {nullptr, nullptr, 0};
    for (const std::string& line : job.description)
        LstAppend(&description, (void*)line.c_str());
    GeoList operations = {nullptr, nullptr, 0};
    for (TpOperation* op : job.operations)
        LstAppend(&operations, op);
    NcJobInfo info = TestJobInfo();
    info.metric = job.metric;
    int result = NcWriteProgram(ncPath.c_str(), &def, &info, &description, &operations);
    LstClear(&description);
    LstClear(&operations);
    PostDefFree(&def);
    return result;
}

const double kTinyArcLevel = -0.01;

// For every radius: a full circle, a quarter arc counter-clockwise and three quarters
// clockwise.
std::vector<Contour> TinyArcContours(GeoPt2 at)
{
    static const double kRadii[] = {1e-4, 5e-4, 1e-3, 5e-3, 1e-2};
    std::vector<Contour> contours;
    for (size_t k = 0; k < sizeof kRadii / sizeof kRadii[0]; ++k) {
        const double r = kRadii[k];
        const GeoPt2 c0 = {at.x + 0.1 * k, at.y}, c1 = {at.x + 0.1 * k, at.y + 0.1}, c2 = {at.x + 0.1 * k, at.y + 0.2};
        Contour circle, quarter, most;
        circle.curves.push_back(CrvNewCircle(&c0, r));
        quarter.curves.push_back(CrvNewArc(&c1, r, 0.3, M_PI / 2, 1));
        most.curves.push_back(CrvNewArc(&c2, r, 1.0, 1.5 * M_PI, -1));
        contours.push_back(std::move(circle));
        contours.push_back(std::move(quarter));
        contours.push_back(std::move(most));
    }
    return contours;
}

Job TinyArcsJob(int metric, GeoPt2 at)
{
    std::vector<Contour> contours = TinyArcContours(at);
    std::vector<const Contour*> all;
    for (const Contour& c : contours)
        all.push_back(&c);
    OperationSpec spec = DefaultOperation(1, "Tiny arcs");
    spec.levels = {kTinyArcLevel};
    Job job;
    job.metric = metric;
    job.operations.push_back(BuildOperation(spec, all));
    return job;
}

static G3Vec Lift(GeoPt2 p, G3Vec o, G3Vec ax, G3Vec ay)
{
    return G3Vec{o.x + p.x * ax.x + p.y * ay.x, o.y + p.x * ax.y + p.y * ay.y,
                 o.z + p.x * ax.z + p.y * ay.z};
}

TpElement* ArcInFrame(GeoPt2 p0, GeoPt2 p1, double bulge, G3Vec origin, G3Vec ax, G3Vec ay)
{
    GeoCurve* arc = CrvNewArcBulge(&p0, &p1, bulge);
    GeoPt2 centre;
    double radius = 0.0;
    CrvArcData(arc, &centre, &radius, nullptr, nullptr, nullptr);
    TpArcData* d = (TpArcData*)MemAlloc(sizeof(TpArcData));
    d->centre = Lift(centre, origin, ax, ay);
    d->end = Lift(p1, origin, ax, ay);
    d->radius = radius;
    d->curve = G3CurveFromPlanar(arc, &origin, &ax, &ay);
    CrvFree(arc);
    return TpNewElement(TPE_ARC, d);
}

G3Vec ArcMiddle(const TpElement* arc)
{
    const G3Curve* c = ((const TpArcData*)arc->data)->curve;
    G3Vec m = {0, 0, 0};
    G3CurveEval(c, 0.5 * (c->start.t + c->end.t), &m);
    return m;
}

static std::vector<double> Arguments(const std::string& line, const char* call)
{
    std::vector<double> args;
    size_t at = line.find(call);
    if (at == std::string::npos)
        return args;
    const char* p = line.c_str() + at + std::strlen(call);
    char* end = nullptr;
    for (;;) {
        double v = std::strtod(p, &end);
        if (end == p)
            break;
        args.push_back(v);
        p = end;
        while (*p == ',' || *p == ' ')
            ++p;
    }
    return args;
}

std::vector<CanonMove> CanonMotion(const std::string& canon)
{
    std::vector<CanonMove> moves;
    double pos[3] = {0, 0, 0};
    int first = 0, second = 1, third = 2;  // plane axes as the canon names them
    size_t start = 0;
    while (start < canon.size()) {
        size_t stop = canon.find('\n', start);
        std::string line = canon.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
        start = stop == std::string::npos ? canon.size() : stop + 1;
        if (line.find("SELECT_PLANE(CANON_PLANE_XY)") != std::string::npos)
            first = 0, second = 1, third = 2;
        else if (line.find("SELECT_PLANE(CANON_PLANE_XZ)") != std::string::npos)
            first = 2, second = 0, third = 1;
        else if (line.find("SELECT_PLANE(CANON_PLANE_YZ)") != std::string::npos)
            first = 1, second = 2, third = 0;
        CanonMove m;
        m.start = G3Vec{pos[0], pos[1], pos[2]};
        m.first = first, m.second = second, m.third = third;
        std::vector<double> a = Arguments(line, "STRAIGHT_TRAVERSE(");
        m.kind = CanonMove::TRAVERSE;
        if (a.empty()) {
            a = Arguments(line, "STRAIGHT_FEED(");
            m.kind = CanonMove::FEED;
        }
        if (a.size() >= 3) {
            pos[0] = a[0], pos[1] = a[1], pos[2] = a[2];
            m.end = G3Vec{pos[0], pos[1], pos[2]};
            moves.push_back(m);
            continue;
        }
        a = Arguments(line, "ARC_FEED(");
        if (a.size() < 6)
            continue;
        m.kind = CanonMove::ARC;
        m.c1 = a[2], m.c2 = a[3];
        double rotation = a[4];
        double s1 = pos[first] - m.c1, s2 = pos[second] - m.c2;
        double e1 = a[0] - m.c1, e2 = a[1] - m.c2;
        double sweep = std::atan2(e2, e1) - std::atan2(s2, s1);
        const double turn = 2.0 * M_PI;
        if (rotation > 0) {
            while (sweep <= 1e-9)
                sweep += turn;
            sweep += (rotation - 1) * turn;
        } else {
            while (sweep >= -1e-9)
                sweep -= turn;
            sweep += (rotation + 1) * turn;
        }
        m.sweep = sweep;
        pos[first] = a[0], pos[second] = a[1], pos[third] = a[5];
        m.end = G3Vec{pos[0], pos[1], pos[2]};
        moves.push_back(m);
    }
    return moves;
}

G3Vec CanonMovePoint(const CanonMove& m, double f)
{
    const double s[3] = {m.start.x, m.start.y, m.start.z}, e[3] = {m.end.x, m.end.y, m.end.z};
    double p[3];
    for (int k = 0; k < 3; ++k)
        p[k] = s[k] + f * (e[k] - s[k]);
    if (m.kind == CanonMove::ARC) {
        // The controller's arc runs from the start's radius to the end's.
        const double r0 = std::hypot(s[m.first] - m.c1, s[m.second] - m.c2);
        const double r1 = std::hypot(e[m.first] - m.c1, e[m.second] - m.c2);
        const double a = std::atan2(s[m.second] - m.c2, s[m.first] - m.c1) + f * m.sweep;
        const double r = r0 + f * (r1 - r0);
        p[m.first] = m.c1 + r * std::cos(a);
        p[m.second] = m.c2 + r * std::sin(a);
    }
    return G3Vec{p[0], p[1], p[2]};
}

std::vector<G3Vec> CanonArcMiddles(const std::string& canon)
{
    std::vector<G3Vec> middles;
    for (const CanonMove& m : CanonMotion(canon))
        if (m.kind == CanonMove::ARC)
            middles.push_back(CanonMovePoint(m, 0.5));
    return middles;
}
