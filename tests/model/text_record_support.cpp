#include "tests/model/text_record_support.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

int RecordPlacedPoint(TextLayoutRec* layout, const GeoPt2* point, int isMove)
{
    static_cast<std::vector<PlacedPoint>*>(layout->user)
        ->push_back({point->x, point->y, isMove, layout->segState, layout->pen});
    return 1;
}

namespace {

void PutF32(std::vector<unsigned char>& p, float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 4; ++i)
        p.push_back((unsigned char)(bits >> (8 * i)));
}

void PutU16(std::vector<unsigned char>& p, unsigned v)
{
    p.push_back((unsigned char)(v & 0xFF));
    p.push_back((unsigned char)(v >> 8));
}

}  // namespace

void ProgMove(std::vector<unsigned char>& p, float x, float y)
{
    p.push_back(2);
    PutF32(p, x);
    PutF32(p, y);
}

void ProgLine(std::vector<unsigned char>& p, float x, float y)
{
    p.push_back(3);
    PutF32(p, x);
    PutF32(p, y);
}

void ProgArc(std::vector<unsigned char>& p, float cx, float cy, float sweep)
{
    p.push_back(4);
    PutF32(p, cx);
    PutF32(p, cy);
    PutF32(p, sweep);
}

void ProgEnd(std::vector<unsigned char>& p) { p.push_back(1); }

std::vector<unsigned char> MakeStrokeFont(std::vector<MadeGlyph> glyphs)
{
    std::sort(glyphs.begin(), glyphs.end(), [](const MadeGlyph& a, const MadeGlyph& b) { return a.code < b.code; });
    std::vector<unsigned char> f(8, 0);
    std::memcpy(f.data(), "DVMFONT", 8);
    f.push_back(0);
    f.push_back(1);
    f.resize(50, 0);
    std::memcpy(&f[10], "Made", 4);
    PutF32(f, 0.25f);
    PutF32(f, 0.1f);
    PutF32(f, 0.1f);
    std::vector<unsigned char> map(32, 0);
    for (const MadeGlyph& g : glyphs)
        map[(g.code & 0xFF) / 8] |= (unsigned char)(1 << (g.code % 8));
    f.insert(f.end(), map.begin(), map.end());
    f.push_back((unsigned char)glyphs.size());
    f.insert(f.end(), 4, 0);
    std::vector<unsigned char> area, index;
    for (const MadeGlyph& g : glyphs) {
        index.push_back((unsigned char)g.code);
        PutU16(index, unsigned(area.size()));
        area.insert(area.end(), g.program.begin(), g.program.end());
    }
    PutU16(f, unsigned(area.size()));
    f.insert(f.end(), index.begin(), index.end());
    f.insert(f.end(), area.begin(), area.end());
    return f;
}
