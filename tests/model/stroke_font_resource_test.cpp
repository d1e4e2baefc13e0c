// The built-in stroke font as the program gets it (StrokeFont 161), and the build tool
// that makes it from resources/stroke_font/default_font.txt.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "kernel/geo_box.h"
#include "model/stroke_font.h"
#include "model/text_arc.h"
#include "platform/resource.h"
#include "platform/resource_ids.h"

namespace {

constexpr double kUnit = 10000.0;   // glyph units per cap height, as the engine reads points
constexpr double kPi = 3.14159265358979323846;

using Bytes = std::vector<unsigned char>;

// The font as the program finds it.
Bytes BuiltFont()
{
    HRSRC res = FindResource(IDR_STROKE_FONT, "StrokeFont");
    if (!res)
        return Bytes();
    const unsigned char* data = static_cast<const unsigned char*>(LockResource(res));
    return Bytes(data, data + SizeofResource(res));
}

unsigned U16(const Bytes& b, size_t at) { return b[at] | (b[at + 1] << 8); }

float F32(const Bytes& b, size_t at)
{
    uint32_t bits = uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16
                    | uint32_t(b[at + 3]) << 24;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

struct Font {
    const Bytes& bytes;
    size_t count() const { return bytes[94]; }
    size_t areaBase() const { return 101 + 3 * count(); }
    size_t areaSize() const { return U16(bytes, 99); }
    bool mapped(int code) const { return (bytes[62 + code / 8] >> (code % 8)) & 1; }
    int codeAt(size_t k) const { return bytes[101 + 3 * k]; }
    size_t offsetAt(size_t k) const { return U16(bytes, 102 + 3 * k); }
    // Offset of a code's program inside the glyph area, or -1.
    long find(int code) const
    {
        for (size_t k = 0; k < count(); ++k)
            if (codeAt(k) == code)
                return long(offsetAt(k));
        return -1;
    }
};

// Why the program at offset is malformed, or "" when it is sound: it starts with a move
// (unless empty), uses only the four opcodes, stays in the area, ends with the end
// instruction, and no arc sweeps a full turn.
std::string CheckProgram(const Font& f, size_t offset)
{
    static const size_t operands[5] = {0, 0, 2, 2, 3};
    const size_t end = f.areaBase() + f.areaSize();
    size_t at = f.areaBase() + offset;
    for (bool first = true;; first = false) {
        if (at >= end)
            return "runs past the glyph area";
        const unsigned op = f.bytes[at];
        if (op < 1 || op > 4)
            return "unknown opcode " + std::to_string(op);
        if (op == 1)
            return "";
        if (first && op != 2)
            return "does not start with a move";
        if (at + 1 + 4 * operands[op] > end)
            return "operands run past the glyph area";
        if (op == 4) {
            const float sweep = F32(f.bytes, at + 9);
            if (!(std::fabs(sweep) > 0 && std::fabs(sweep) < 2 * kPi))
                return "arc sweep " + std::to_string(sweep);
        }
        at += 1 + 4 * operands[op];
    }
}

// The glyph as the engine runs it, in glyph units (1/10000 cap heights).
struct Placed {
    double x, y;
    int event;  // 0 move, 2 line, 36 arc (its mid point and its end both)
};
struct ArcInk {
    GeoPt2 start, mid, end;  // as emitted
};
struct GlyphRun {
    int result = -1;  // of RenderGlyph
    std::vector<Placed> points;
    std::vector<ArcInk> arcs;
    double maxX = 0;  // the layout advances by this
};

int CollectEvent(GlyphPath* path)
{
    GlyphRun* run = static_cast<GlyphRun*>(path->user);
    if (path->event == GLYPH_EV_ARC) {
        run->arcs.push_back({{double(path->prevX), double(path->prevY)},
                             {double(path->ctrlX), double(path->ctrlY)},
                             {double(path->curX), double(path->curY)}});
        run->points.push_back({double(path->ctrlX), double(path->ctrlY), path->event});
    }
    run->points.push_back({double(path->curX), double(path->curY), path->event});
    return 1;
}

const CStrokeFontEngine& Engine()
{
    static CStrokeFontEngine engine;
    if (!engine.IsLoaded()) {
        EXPECT_EQ(engine.LoadFromResource(IDR_STROKE_FONT, "StrokeFont"), 1);
    }
    return engine;
}

GlyphRun RunGlyph(int code)
{
    GlyphRun run;
    GlyphSink sink = {GLYPH_QUADRATICS, CollectEvent, &run};
    run.result = Engine().RenderGlyph(nullptr, code, &sink);
    for (const Placed& p : run.points)
        run.maxX = std::max(run.maxX, p.x);
    return run;
}

// The x range an arc really covers.
void ArcXRange(const ArcInk& a, double& lo, double& hi)
{
    GeoBox box;
    GeoBoxFromPt(&box, &a.start);
    GeoBoxAddPt(&box, &a.end);
    AddArcExtremePoints(a.start, a.mid, a.end, box);
    lo = box.xmin;
    hi = box.xmax;
}

TEST(StrokeFontResource, HeaderMapAndIndexAgree)
{
    const Bytes bytes = BuiltFont();
    ASSERT_GT(bytes.size(), 104u);
    const Font f{bytes};
    EXPECT_EQ(std::memcmp(bytes.data(), "DVMFONT", 8), 0);
    EXPECT_EQ(bytes[9], 1) << "version";
    EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[10]), "Default");
    for (size_t k = 10 + 7; k < 50; ++k)
        EXPECT_EQ(bytes[k], 0) << "face name padding at " << k;
    EXPECT_FLOAT_EQ(F32(bytes, 50), 0.25f);
    EXPECT_FLOAT_EQ(F32(bytes, 54), 0.1f);
    EXPECT_EQ(f.count(), 95u);
    EXPECT_EQ(bytes[95] | bytes[96] | bytes[97] | bytes[98], 0) << "reserved word";
    ASSERT_EQ(f.areaBase() + f.areaSize(), bytes.size()) << "the size field and the file agree";

    for (int code = 0; code < 256; ++code)
        EXPECT_EQ(f.mapped(code), code >= 32 && code <= 126) << "map bit of " << code;
    for (size_t k = 0; k < f.count(); ++k) {
        EXPECT_TRUE(f.mapped(f.codeAt(k))) << "index entry " << k << " has no map bit";
        if (k > 0) {
            EXPECT_LT(f.codeAt(k - 1), f.codeAt(k)) << "the index is sorted, without repeats";
        }
        EXPECT_LT(f.offsetAt(k), f.areaSize());
    }
}

TEST(StrokeFontResource, EveryProgramIsSound)
{
    const Bytes bytes = BuiltFont();
    const Font f{bytes};
    ASSERT_EQ(f.areaBase() + f.areaSize(), bytes.size());
    for (size_t k = 0; k < f.count(); ++k)
        EXPECT_EQ(CheckProgram(f, f.offsetAt(k)), "") << "glyph " << f.codeAt(k);
    EXPECT_EQ(bytes[f.areaBase() + size_t(f.find(' '))], 1) << "the space is an empty program";
}

TEST(StrokeFontResource, LetterAAndSpaceAtHeightTen)
{
    const Bytes bytes = BuiltFont();
    const Font f{bytes};
    const long a = f.find('A');
    ASSERT_GE(a, 0);
    ASSERT_EQ(CheckProgram(f, size_t(a)), "");
    const GlyphRun run = RunGlyph('A');
    EXPECT_EQ(run.result, 0) << "the program ran to its end instruction";
    const double height = 10, scale = height / kUnit;

    Placed apex = run.points[0], foot = run.points[0];
    for (const Placed& p : run.points) {
        if (p.y > apex.y)
            apex = p;
        if (std::fabs(p.y) < 0.5 && p.x > foot.x)
            foot = p;
    }
    EXPECT_NEAR(apex.x * scale, 3.05, 0.005);
    EXPECT_NEAR(apex.y * scale, 10.0, 0.005);
    EXPECT_NEAR(foot.x * scale, 6.09, 0.005);
    EXPECT_NEAR(foot.y * scale, 0.0, 0.005);
    const double pen = height * F32(bytes, 54) + run.maxX * scale;
    EXPECT_NEAR(pen, 7.09, 0.005) << "spacing after the glyph's rightmost point";
    EXPECT_NEAR(height * F32(bytes, 50), 2.5, 1e-6) << "space advance";
}

TEST(StrokeFontResource, GlyphsSitOnTheirMetrics)
{
    const Bytes bytes = BuiltFont();
    const Font f{bytes};
    double lowest = 0;
    for (size_t k = 0; k < f.count(); ++k) {
        const int code = f.codeAt(k);
        if (CheckProgram(f, f.offsetAt(k)) != "")
            continue;   // reported by EveryProgramIsSound
        const GlyphRun run = RunGlyph(code);
        EXPECT_EQ(run.result, 0) << "glyph " << code;
        if (run.points.empty())
            continue;
        double left = run.points[0].x, top = run.points[0].y;
        for (const Placed& p : run.points) {
            left = std::min(left, p.x);
            top = std::max(top, p.y);
            lowest = std::min(lowest, p.y);
        }
        EXPECT_NEAR(left, 0, 1) << "glyph " << code << " starts at x = 0";
        // The advance counts points only, so no arc may bulge past them.
        for (const ArcInk& arc : run.arcs) {
            double lo, hi;
            ArcXRange(arc, lo, hi);
            EXPECT_GE(lo, left - 2) << "glyph " << code << ": an arc overhangs on the left";
            EXPECT_LE(hi, run.maxX + 2) << "glyph " << code << ": an arc overhangs the advance";
            // Text becomes arcs through these three points: they must not lie in a row.
            const double chord = std::hypot(arc.end.x - arc.start.x, arc.end.y - arc.start.y);
            const double cross = (arc.mid.x - arc.start.x) * (arc.end.y - arc.start.y)
                                 - (arc.mid.y - arc.start.y) * (arc.end.x - arc.start.x);
            EXPECT_GE(std::fabs(cross) / chord, 2) << "glyph " << code << ": an arc too flat for its grid";
        }
        if (std::strchr("EFHT", code)) {
            EXPECT_EQ(top, kUnit) << "flat-topped capital " << char(code);
        }
    }
    EXPECT_NEAR(lowest / kUnit, -0.333, 0.0005) << "the descender";
}

// ---------------------------------------------------------------------------------------
// The compiler, run as the build runs it.

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct CompileResult {
    int status;
    std::string messages;
    Bytes font;
};

CompileResult Compile(const std::string& source)
{
    static int serial = 0;
    const std::string dir = ::testing::TempDir();
    const std::string base = dir + "/sfc_" + std::to_string(::getpid()) + "_" + std::to_string(serial++);
    std::ofstream(base + ".txt") << source;
    const std::string cmd = std::string("'") + ETCH_BINARY_DIR "/resources/stroke_font/stroke_font_compiler' '"
                            + base + ".txt' '" + base + ".bin' '" + base + ".cpp' 2>'" + base + ".err'";
    CompileResult r;
    r.status = std::system(cmd.c_str());
    r.messages = ReadAll(base + ".err");
    const std::string bin = ReadAll(base + ".bin");
    r.font.assign(bin.begin(), bin.end());
    for (const char* ext : {".txt", ".bin", ".cpp", ".err"})
        std::remove((base + ext).c_str());
    return r;
}

TEST(StrokeFontConverter, RegeneratesTheCommittedSource)
{
    // The source is the converter's output: anyone must be able to make it again.
    const std::string jhf = "/usr/share/hershey-fonts/futural.jhf";
    ASSERT_TRUE(std::ifstream(jhf).good()) << jhf << " (Debian package hershey-fonts-data) is missing";
    const std::string out = ::testing::TempDir() + "/sft_regen_" + std::to_string(::getpid()) + ".txt";
    const std::string cmd = "/usr/bin/python3 '" ETCH_SOURCE_DIR "/resources/stroke_font/tools/hershey_to_sft.py' '"
                            + jhf + "' > '" + out + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const std::string made = ReadAll(out);
    std::remove(out.c_str());
    EXPECT_TRUE(made == ReadAll(ETCH_SOURCE_DIR "/resources/stroke_font/default_font.txt"))
        << "default_font.txt differs from what tools/hershey_to_sft.py makes";
}

const char* const kHeader = "face Tiny\nspace_ratio 0.25\nchar_spacing 0.1\nunused 0.1\n";

TEST(StrokeFontCompiler, PointsSurviveTheEnginesTruncation)
{
    // 0.7f x 10000 is 6999.99..., which truncates to 6999: the stored floats must not.
    const CompileResult r = Compile(std::string(kHeader)
                                    + "glyph 66\n M 0.7 0.3333\n L 0.1 -0.3333\n A 0.3 0.5 -90\nend\n"
                                      "glyph 65 # after B in the source, first in the index\n M 0 0\nend\n");
    ASSERT_EQ(r.status, 0) << r.messages;
    const Font f{r.font};
    ASSERT_EQ(f.count(), 2u);
    ASSERT_EQ(f.areaBase() + f.areaSize(), r.font.size());
    EXPECT_EQ(f.codeAt(0), 'A');
    EXPECT_EQ(f.codeAt(1), 'B');
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r.font[10])), "Tiny");
    const size_t b = f.areaBase() + f.offsetAt(1);
    const int expected[4] = {7000, 3333, 1000, -3333};
    const size_t at[4] = {b + 1, b + 5, b + 10, b + 14};
    for (int k = 0; k < 4; ++k) {
        const float v = F32(r.font, at[k]);
        EXPECT_EQ(static_cast<long>(v * 10000.0f), expected[k]) << "float product, operand " << k;
        EXPECT_EQ(static_cast<long>(double(v) * 10000.0), expected[k]) << "double product, operand " << k;
    }
    EXPECT_EQ(r.font[b + 18], 4);
    EXPECT_FLOAT_EQ(F32(r.font, b + 27), float(-kPi / 2)) << "sweeps are written in radians";
    EXPECT_EQ(CheckProgram(f, f.offsetAt(1)), "");
}

// A stroke that closes exactly, or that stays clearly open, is taken: the engine drops the
// closing line when the arc already ends on the start.
TEST(StrokeFontCompiler, TakesStrokesThatCloseOrStayOpen)
{
    const CompileResult r = Compile(std::string(kHeader) + "glyph 65\n M 0.5 0\n A 0.25 0 359.99\n L 0.5 0\nend\n"
                                                           "glyph 66\n M 0.5 0\n A 0.25 0 300\nend\n");
    EXPECT_EQ(r.status, 0) << r.messages;
}

TEST(StrokeFontCompiler, RefusesBrokenSources)
{
    struct Case {
        const char* what;
        std::string source;
        const char* message;
    };
    const std::string h = kHeader;
    const Case cases[] = {
        {"glyph starting with a line", h + "glyph 65\n L 0 0\nend\n", "line 6: a glyph starts with a move"},
        {"full-turn arc", h + "glyph 65\n M 1 0\n A 0 0 360\nend\n", "line 7: an arc sweeps"},
        {"empty arc", h + "glyph 65\n M 1 0\n A 0 0 0\nend\n", "line 7: an arc sweeps"},
        {"arc about its own start", h + "glyph 65\n M 0 0\n A 0 0 90\nend\n", "line 7: arc bulge"},
        {"sliver arc", h + "glyph 65\n M 1 0\n A 0 0 0.5\nend\n", "line 7: arc bulge"},
        {"circle a grid step short of its start", h + "glyph 65\n M 0.5 0\n A 0.25 0 359.99\nend\n",
         "line 7: the stroke ends 1 grid step(s) from its start"},
        {"the same before the next stroke",
         h + "glyph 65\n M 0.5 0\n A 0.25 0 359.99\n M 0 1\n L 1 1\nend\n", "line 7: the stroke ends"},
        {"glyph given twice", h + "glyph 65\nend\nglyph 65\nend\n", "line 7: glyph 65 given twice"},
        {"missing end", h + "glyph 65\n M 0 0\n", "line 5: glyph without \"end\""},
        {"comma decimal", h + "glyph 65\n M 0,5 0\nend\n", "line 6: not a number"},
        {"code past 255", h + "glyph 256\nend\n", "line 5: a glyph code"},
        {"far-away point", h + "glyph 65\n M 20 0\nend\n", "line 6: coordinate out of range"},
        {"unknown instruction", h + "glyph 65\n C 0 0\nend\n", "line 6: unknown instruction"},
        {"missing header value", "face X\nspace_ratio 0.25\nchar_spacing 0.1\n", "\"unused\" is missing"},
        {"overlong face", "face " + std::string(40, 'x') + "\nspace_ratio 0.25\nchar_spacing 0.1\nunused 0.1\n",
         "face name"},
    };
    for (const Case& c : cases) {
        const CompileResult r = Compile(c.source);
        EXPECT_NE(r.status, 0) << c.what;
        EXPECT_NE(r.messages.find(c.message), std::string::npos) << c.what << ": " << r.messages;
    }
}

}  // namespace
