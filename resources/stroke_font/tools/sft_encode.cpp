#include "sft_encode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr double kUnit = 10000.0;     // the engine's glyph units per cap height
constexpr double kMaxCoord = 10.0;    // cap heights; keeps every point far inside int32 units
// On the engine's grid a flatter arc has its mid point on its chord, and an arc through three
// points in a row cannot be built; such an arc is a line.
constexpr double kMinBulge = 1 / kUnit;
constexpr size_t kFaceField = 40;
constexpr double kPi = 3.14159265358979323846;

enum Opcode : unsigned char { kEnd = 1, kMove = 2, kLine = 3, kArc = 4 };

void PutU16(std::vector<unsigned char>& out, unsigned v)
{
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

void PutF32(std::vector<unsigned char>& out, float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    for (int k = 0; k < 4; ++k)
        out.push_back(static_cast<unsigned char>((bits >> (8 * k)) & 0xFF));
}

// The engine reads a point coordinate as trunc(value x 10000), in float or in double
// arithmetic; 0.7f x 10000 truncates to 6999. Store the float nearest the grid value
// whose product truncates to the grid value either way.
float GridFloat(double v)
{
    const long n = std::lround(v * kUnit);
    float f = static_cast<float>(n / kUnit);
    const float away = n < 0 ? -HUGE_VALF : HUGE_VALF;
    while (static_cast<long>(f * 10000.0f) != n || static_cast<long>(double(f) * kUnit) != n)
        f = std::nextafter(f, away);
    return f;
}

bool Fail(std::string& error, int line, const std::string& why)
{
    error = "line " + std::to_string(line) + ": " + why;
    return false;
}

bool InRange(double v) { return std::fabs(v) <= kMaxCoord; }

// The engine's glyph units of a coordinate: truncated towards zero.
int32_t EngineUnits(double v) { return static_cast<int32_t>(v * kUnit); }

// Where the engine puts the points of a program: from the stored floats, in whole units,
// each arc's end computed from the truncated point before it.
struct EnginePen {
    int32_t x = 0, y = 0;
    void MoveTo(float fx, float fy)
    {
        x = EngineUnits(fx);
        y = EngineUnits(fy);
    }
    void Arc(float fcx, float fcy, float fsweep)
    {
        const double cx = fcx, cy = fcy, sweep = fsweep;
        const double dx = x / kUnit - cx, dy = y / kUnit - cy;
        const double r = std::hypot(dx, dy);
        double a0 = std::atan2(dy, dx);
        if (a0 < 0)
            a0 += 2 * kPi;
        x = EngineUnits(cx + r * std::cos(a0 + sweep));
        y = EngineUnits(cy + r * std::sin(a0 + sweep));
    }
};

// A stroke whose end the engine puts within this many units of its start was meant to
// close: it must end there exactly, or the engraving leaves a seam and cuts it as open.
constexpr double kNearlyClosed = kUnit / 1000;

bool StrokeEndsWell(int32_t sx, int32_t sy, const EnginePen& pen, int line, std::string& error)
{
    const double gap = std::hypot(double(pen.x - sx), double(pen.y - sy));
    if (gap > 0 && gap < kNearlyClosed)
        return Fail(error, line, "the stroke ends " + std::to_string(int(gap)) +
                                     " grid step(s) from its start: close it exactly or leave it open");
    return true;
}

// Appends one glyph program, checking it the way the engine will run it.
bool EncodeProgram(const SftGlyph& glyph, std::vector<unsigned char>& area, SftCounts& counts,
                   std::string& error)
{
    double cx = 0, cy = 0;   // the current point
    EnginePen pen;
    int32_t sx = 0, sy = 0;  // where the engine starts the stroke
    for (size_t k = 0; k < glyph.program.size(); ++k) {
        const SftInstruction& ins = glyph.program[k];
        if (k == 0 && ins.op != 'M')
            return Fail(error, ins.line, "a glyph starts with a move");
        if (k > 0 && ins.op == 'M' && !StrokeEndsWell(sx, sy, pen, glyph.program[k - 1].line, error))
            return false;
        if (!InRange(ins.v[0]) || !InRange(ins.v[1]))
            return Fail(error, ins.line, "coordinate out of range");
        if (ins.op == 'A') {
            const double r = std::hypot(cx - ins.v[0], cy - ins.v[1]);
            const double sweep = ins.v[2] * kPi / 180;
            if (ins.v[2] == 0 || std::fabs(ins.v[2]) >= 360)
                return Fail(error, ins.line, "an arc sweeps more than 0 and less than 360 degrees");
            if (r * (1 - std::cos(sweep / 2)) < kMinBulge)
                return Fail(error, ins.line, "arc bulge below 0.0001 (too small or too flat: a line)");
            const double a = std::atan2(cy - ins.v[1], cx - ins.v[0]) + sweep;
            cx = ins.v[0] + r * std::cos(a);
            cy = ins.v[1] + r * std::sin(a);
            if (!InRange(cx) || !InRange(cy))
                return Fail(error, ins.line, "arc end out of range");
            area.push_back(kArc);
            PutF32(area, static_cast<float>(ins.v[0]));
            PutF32(area, static_cast<float>(ins.v[1]));
            PutF32(area, static_cast<float>(sweep));
            pen.Arc(static_cast<float>(ins.v[0]), static_cast<float>(ins.v[1]), static_cast<float>(sweep));
            ++counts.arcs;
            continue;
        }
        cx = ins.v[0];
        cy = ins.v[1];
        area.push_back(ins.op == 'M' ? kMove : kLine);
        PutF32(area, GridFloat(cx));
        PutF32(area, GridFloat(cy));
        pen.MoveTo(GridFloat(cx), GridFloat(cy));
        if (ins.op == 'M') {
            sx = pen.x;
            sy = pen.y;
        }
        ++(ins.op == 'M' ? counts.moves : counts.lines);
    }
    if (!glyph.program.empty() && !StrokeEndsWell(sx, sy, pen, glyph.program.back().line, error))
        return false;
    area.push_back(kEnd);
    counts.longestProgram = std::max(counts.longestProgram, int(glyph.program.size()) + 1);
    return true;
}

bool CheckHeader(const SftFont& font, std::string& error)
{
    if (font.face.empty() || font.face.size() >= kFaceField) {
        error = "the face name takes 1 to " + std::to_string(kFaceField - 1) + " characters";
        return false;
    }
    for (char c : font.face)
        if (c < 0x20 || c > 0x7E) {
            error = "the face name is printable ASCII";
            return false;
        }
    for (double v : {font.spaceRatio, font.charSpacing, font.unused})
        if (!(v >= 0 && v <= kMaxCoord)) {
            error = "space_ratio, char_spacing and unused lie from 0 to 10";
            return false;
        }
    return true;
}

}  // namespace

bool SftEncode(const SftFont& font, std::vector<unsigned char>& out, SftCounts& counts,
               std::string& error)
{
    if (!CheckHeader(font, error))
        return false;
    if (font.glyphs.size() > 255) {
        error = "at most 255 glyphs fit the glyph count";
        return false;
    }
    std::vector<const SftGlyph*> sorted;
    for (const SftGlyph& g : font.glyphs)
        sorted.push_back(&g);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SftGlyph* a, const SftGlyph* b) { return a->code < b->code; });
    for (size_t k = 1; k < sorted.size(); ++k)
        if (sorted[k]->code == sorted[k - 1]->code)
            return Fail(error, sorted[k]->line, "glyph " + std::to_string(sorted[k]->code) + " given twice");

    counts = SftCounts();
    std::vector<unsigned char> area;
    std::vector<size_t> offsets;
    for (const SftGlyph* g : sorted) {
        offsets.push_back(area.size());
        if (!EncodeProgram(*g, area, counts, error))
            return false;
    }
    if (area.size() > 0xFFFF) {
        error = "the glyph programs exceed 65535 bytes";
        return false;
    }

    const char magic[8] = "DVMFONT";
    out.assign(magic, magic + 8);
    out.push_back(0);
    out.push_back(1);   // version
    out.insert(out.end(), font.face.begin(), font.face.end());
    out.resize(out.size() + kFaceField - font.face.size(), 0);
    PutF32(out, static_cast<float>(font.spaceRatio));
    PutF32(out, static_cast<float>(font.charSpacing));
    PutF32(out, static_cast<float>(font.unused));
    unsigned char map[32] = {};
    for (const SftGlyph* g : sorted)
        map[g->code / 8] |= static_cast<unsigned char>(1u << (g->code % 8));
    out.insert(out.end(), map, map + 32);
    out.push_back(static_cast<unsigned char>(sorted.size()));
    out.resize(out.size() + 4, 0);   // reserved
    PutU16(out, unsigned(area.size()));
    for (size_t k = 0; k < sorted.size(); ++k) {
        out.push_back(static_cast<unsigned char>(sorted[k]->code));
        PutU16(out, unsigned(offsets[k]));
    }
    out.insert(out.end(), area.begin(), area.end());
    return true;
}
