// The built-in single-line font: a private copy of the "StrokeFont" resource, looked up
// by a bit map and a sorted index, whose glyph programs run straight into outline events.
#pragma once

#include "glyfex/glyph_sink.h"
#include "platform/windef.h"

#include <vector>

class CStrokeFontEngine {
public:
    CStrokeFontEngine() = default;
    virtual ~CStrokeFontEngine() = default;
    CStrokeFontEngine(const CStrokeFontEngine&) = delete;
    CStrokeFontEngine& operator=(const CStrokeFontEngine&) = delete;

    // The resource of that id and type; 0 when it is missing or refused.
    int LoadFromResource(UINT id, const char* type);
    // 0 (the font as it was) for 104 bytes or fewer, another magic or version, or an
    // index or glyph area that does not fit the data; else a copy is kept and 1 returned.
    int LoadFromMemory(const void* data, unsigned size);

    int IsLoaded() const { return m_data.empty() ? 0 : 1; }
    double GetSpaceRatio() const;   // 0.25 when not loaded
    double GetCharSpacing() const;  // 0.1 when not loaded

    // Only the low 8 bits of code count.
    int HasGlyph(int code) const;
    // The glyph's program, or null.
    const unsigned char* FindGlyph(int code) const;
    // Runs code's program into sink events (points in 1/10000 cap heights): 1 for a code
    // without a glyph (nothing emitted), 0 at the end instruction or when the sink stops
    // the walk, 2 for an unknown opcode or a program that runs out of its area.
    int RenderGlyph(HDC dc, int code, GlyphSink* sink) const;

private:
    std::vector<unsigned char> m_data;
    size_t m_areaBase = 0;  // kept here, not in the data's reserved word
    size_t m_areaEnd = 0;
};
