// Offsets of shapes whose raw offset crosses itself or collapses: a notched plate, a
// rectangle and a circle offset inwards past their size, and letters of the shipped stroke
// font. Each case is compared by its loops, their closedness, area and length (measured
// here from the vertices, not by the kernel), and every result must be simple and lie at
// the distance from its source.
#include "curve_check_support.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_offset.h"
#include "kernel/geo_pline.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

const double kPi = 3.14159265358979323846;
const double kSkip = NAN;

struct Metrics {
    int loops = 0;
    int closed = 0;
    int arcs = 0;
    double area = 0;  // signed: counter-clockwise loops count positive
    double length = 0;
};

// Signed area between the chord and the arc of a bulge segment, and its length.
void SegmentMeasures(const double* s, double* area, double* length)
{
    const double c = std::hypot(s[3] - s[0], s[4] - s[1]);
    const double b = s[2];
    if (std::fabs(b) < 1e-12) {
        *area = 0;
        *length = c;
        return;
    }
    const double theta = 4 * std::atan(std::fabs(b));
    const double r = c / (2 * std::sin(theta / 2));
    *area = (b > 0 ? 1 : -1) * r * r / 2 * (theta - std::sin(theta));
    *length = r * theta;
}

Metrics Measure(const std::vector<CurvePtr>& curves)
{
    Metrics m;
    for (const CurvePtr& c : curves) {
        ++m.loops;
        m.closed += CrvIsClosed(c.get()) ? 1 : 0;
        const GeoPlinePiece* p = &CrvPline(c.get())->first;
        for (int i = 0; i + 1 < p->count; ++i) {
            const double* s = p->v + 3 * i;
            double a, l;
            SegmentMeasures(s, &a, &l);
            m.area += (s[0] * s[4] - s[3] * s[1]) / 2 + a;
            m.length += l;
            m.arcs += std::fabs(s[2]) > 1e-12;
        }
    }
    return m;
}

std::vector<CurvePtr> Offset(const GeoCurve* c, double d)
{
    GeoList* list = LstCreate();
    CrvOffset(c, d, list);
    std::vector<CurvePtr> out;
    for (GeoListNode* node = LstHead(list); node; node = LstTail(node))
        out.emplace_back(static_cast<GeoCurve*>(LstData(node)));
    LstDestroy(list);
    return out;
}

// The plate: 30 x 20, counter-clockwise, with a notch 10 wide and 15 deep from the top.
std::vector<GeoPt2> NotchedPlate()
{
    return {{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 5}, {10, 5}, {10, 20}, {0, 20}, {0, 0}};
}

std::vector<GeoPt2> Reversed(std::vector<GeoPt2> pts)
{
    return {pts.rbegin(), pts.rend()};
}

// One glyph of the shipped stroke font as polylines, scaled: "M" starts a stroke, "L" a
// line, "A cx cy sweep" an arc about the centre.
std::vector<CurvePtr> Glyph(int code, double scale)
{
    std::ifstream in(std::string(ETCH_SOURCE_DIR) + "/resources/stroke_font/default_font.txt");
    std::string line;
    const std::string head = "glyph " + std::to_string(code);
    while (std::getline(in, line) && line.compare(0, head.size(), head) != 0) {
    }
    std::vector<CurvePtr> strokes;
    std::vector<GeoPt2> pts;
    std::vector<double> bulges;
    auto flush = [&] {
        if (pts.size() > 1) {
            // The font's points lie on a grid, so a stroke that comes round ends near its start.
            if (std::hypot(pts.back().x - pts[0].x, pts.back().y - pts[0].y) < 2e-3 * scale)
                pts.back() = pts[0];
            strokes.push_back(Pline(pts, bulges));
        }
        pts.clear();
        bulges.clear();
    };
    while (std::getline(in, line) && line.find("end") != 0) {
        std::istringstream words(line);
        std::string op;
        double x = 0, y = 0, sweep = 0;
        words >> op >> x >> y >> sweep;
        x *= scale;
        y *= scale;
        if (op == "M") {
            flush();
            pts.push_back({x, y});
        } else if (op == "L") {
            // A closing line to where an arc already ends, within the font's grid, draws
            // nothing (the engine drops it): the arc's end moves onto the grid point.
            if (std::hypot(x - pts.back().x, y - pts.back().y) < 1e-4 * scale) {
                pts.back() = {x, y};
                continue;
            }
            bulges.push_back(0);
            pts.push_back({x, y});
        } else if (op == "A") {
            const double a = sweep * kPi / 180, dx = pts.back().x - x, dy = pts.back().y - y;
            bulges.push_back(std::tan(a / 4));
            pts.push_back({x + dx * std::cos(a) - dy * std::sin(a), y + dx * std::sin(a) + dy * std::cos(a)});
        }
    }
    flush();
    return strokes;
}

CurvePtr Letter(int code, int stroke)
{
    auto strokes = Glyph(code, 10);
    return std::move(strokes.at(stroke));
}

// Every result point lies at the distance from the source, and no result crosses itself.
void ExpectSimpleAtDistance(const GeoCurve* src, const std::vector<CurvePtr>& out, double d)
{
    for (const CurvePtr& c : out) {
        GeoList* list = LstCreate();
        IsxSelf(c.get(), list);
        const GeoPt2 start = EvalAt(c.get(), 0);
        for (const GeoIsx& x : TakeRecords(list)) {
            // A closed loop of two segments meets itself at its closing vertex.
            const bool closing = CrvIsClosed(c.get()) && std::hypot(x.point.x - start.x, x.point.y - start.y) < 1e-9;
            EXPECT_TRUE(closing) << "crosses itself at " << x.point.x << ", " << x.point.y;
        }
        const GeoPlinePiece* p = &CrvPline(c.get())->first;
        const int stride = std::max(1, p->count / 40);  // long results sampled sparsely
        for (int i = 0; i + 1 < p->count; i += stride)
            for (int k = 0; k <= 4; ++k) {
                const GeoPt2 q = EvalAt(c.get(), i + k / 4.0);
                EXPECT_NEAR(DistanceToCurve(src, q), std::fabs(d), 1e-6) << "segment " << i;
            }
    }
}

struct Case {
    const char* name;
    std::function<CurvePtr()> source;
    double d;
    int loops;
    int closed;
    double area;    // kSkip: not compared
    double length;  // kSkip: not compared
    int arcs;       // -1: not compared
    double tol;
};

class OffsetShapes : public TolGuard {};

TEST_F(OffsetShapes, NamedCases)
{
    auto plate = [] { return Pline(NotchedPlate()); };
    auto plateCw = [] { return Pline(Reversed(NotchedPlate())); };
    auto rect = [] { return Pline({{0, 0}, {10, 0}, {10, 4}, {0, 4}, {0, 0}}); };
    auto disc = [] { return Pline({{2, 0}, {-2, 0}, {2, 0}}, {1, 1}); };
    auto circle = [] { return Circle(0, 0, 2); };
    auto o = [] { return Letter('O', 0); };
    auto s = [] { return Letter('S', 0); };
    // A sine wave of short segments: near its turning points the corners are almost straight.
    auto wave = [] {
        std::vector<GeoPt2> pts;
        for (int i = 0; i < 700; ++i)
            pts.push_back({i * 0.1, 5 * std::sin(i * 0.01)});
        return Pline(pts);
    };
    // The letter O: its area and length as traced, for the parallel-curve formulas.
    std::vector<CurvePtr> oSelf;
    oSelf.push_back(o());
    const Metrics O = Measure(oSelf);
    const double d = 0.5;
    // An arm of the plate at 3: the 4 x 14 rectangle and, beyond its lower inner corner, the
    // sliver between the bottom line and the arc about the notch's corner (radius 3).
    const double sliver = 6 - (std::sqrt(5.0) + 4.5 * std::asin(2.0 / 3));
    const double armLength = 36 + (3 - std::sqrt(5.0)) + 3 * std::asin(2.0 / 3) - 2;
    const Case cases[] = {
        // The notch grown by 1 leaves a band 3 high; its bottom corners round off.
        {"plate_in_1", plate, -1, 1, 1, 326 - kPi / 2, 118 + kPi, 2, 1e-9},
        // The band under the notch vanishes: the two arms stay as loops of about 4 x 14.
        {"plate_in_3", plate, -3, 2, 2, 2 * (56 + sliver), 2 * armLength, 2, 1e-9},
        {"plate_cw_in_3", plateCw, 3, 2, 2, -2 * (56 + sliver), 2 * armLength, 2, 1e-9},
        {"plate_in_6", plate, -6, 0, 0, 0, 0, 0, 0},
        {"plate_out_2", plate, 2, 1, 1, kSkip, kSkip, -1, 0},
        {"rectangle_in_1_5", rect, -1.5, 1, 1, 7, 16, 0, 1e-9},
        {"rectangle_collapsed", rect, -3, 0, 0, 0, 0, 0, 0},
        {"disc_in_1", disc, -1, 1, 1, kPi, 2 * kPi, 2, 1e-9},
        {"disc_inward_past_radius", disc, -3, 0, 0, 0, 0, 0, 0},
        {"circle_inward_past_radius", circle, -3, 0, 0, 0, 0, 0, 0},
        // Outwards a convex outline grows by L d + pi d^2 and its length by 2 pi d.
        {"letter_O_out", o, d, 1, 1, O.area + O.length * d + kPi * d * d, O.length + 2 * kPi * d, -1, 1e-5},
        // Inwards the same formulas hold up to the corners of the traced outline.
        {"letter_O_in", o, -d, 1, 1, O.area - O.length * d + kPi * d * d, O.length - 2 * kPi * d, -1, 0.05},
        {"letter_O_in_past_its_width", o, -3.5, 0, 0, 0, 0, 0, 0},
        {"letter_S_right", s, 0.3, 1, 0, kSkip, kSkip, -1, 0},
        {"letter_S_left", s, -0.3, 1, 0, kSkip, kSkip, -1, 0},
        {"wave_right", wave, 0.5, 1, 0, kSkip, kSkip, -1, 0},
        {"wave_left", wave, -0.5, 1, 0, kSkip, kSkip, -1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CurvePtr src = k.source();
        const auto out = Offset(src.get(), k.d);
        const Metrics m = Measure(out);
        EXPECT_EQ(m.loops, k.loops);
        EXPECT_EQ(m.closed, k.closed);
        if (!std::isnan(k.area)) {
            EXPECT_NEAR(m.area, k.area, k.tol * std::max(1.0, std::fabs(k.area)));
        }
        if (!std::isnan(k.length)) {
            EXPECT_NEAR(m.length, k.length, k.tol * std::max(1.0, k.length));
        }
        if (k.arcs >= 0) {
            EXPECT_EQ(m.arcs, k.arcs);
        } else {
            EXPECT_GT(m.arcs, 0);  // arcs stay arcs
        }
        ExpectSimpleAtDistance(src.get(), out, k.d);
    }
}

}  // namespace
