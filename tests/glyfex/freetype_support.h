// FreeType's own view of a glyph, for comparison with ours.
#pragma once
#include "platform/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <vector>

LOGFONT MakeLogFont(const char* face, LONG height = -288, LONG weight = FW_NORMAL, bool italic = false);

// A drawing step in 26.6: 'M' move, 'L' line, 'Q' conic (a control, b end), 'C' cubic.
struct Step {
    char kind;
    FT_Vector a, b, c;
};
std::string Describe(const std::vector<Step>& steps);
// FT_Outline_Decompose's steps.
std::vector<Step> FreeTypeSteps(const FT_Outline& outline);
// Drops zero-length lines, then moves that nothing is drawn from.
std::vector<Step> Normalised(const std::vector<Step>& steps);

// An independent FreeType face on the file a CFont resolved to, at a pixel size, unhinted.
class ReferenceFace {
public:
    ReferenceFace(const CFont& font, int pixels);
    ~ReferenceFace();
    ReferenceFace(const ReferenceFace&) = delete;
    ReferenceFace& operator=(const ReferenceFace&) = delete;
    bool ok() const { return m_face != nullptr; }
    // Loads the glyph of a Windows-1252 byte; false when the font has none.
    bool Load(unsigned char code);
    FT_GlyphSlot Slot() const { return m_face->glyph; }

private:
    FT_Library m_library = nullptr;
    FT_Face m_face = nullptr;
};
