// The readable stroke-font source (default_font.txt): what the compiler reads.
#pragma once
#include <istream>
#include <string>
#include <vector>

struct SftInstruction {
    char op;        // 'M' move, 'L' line, 'A' arc
    double v[3];    // M/L: x y; A: centre x, centre y, sweep in degrees
    int line;       // source line, for messages
};

struct SftGlyph {
    int code;
    int line;
    std::vector<SftInstruction> program;
};

struct SftFont {
    std::string face;
    double spaceRatio = 0;
    double charSpacing = 0;
    double unused = 0;
    std::vector<SftGlyph> glyphs;   // in source order
};

// Parses the whole source; on failure returns false with "line N: why" in error.
bool SftParse(std::istream& in, SftFont& font, std::string& error);
