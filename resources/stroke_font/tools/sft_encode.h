// Builds the stroke-font resource ("DVMFONT", version 1) from a parsed source.
#pragma once
#include <string>
#include <vector>

#include "sft_source.h"

struct SftCounts {
    int moves = 0;
    int lines = 0;
    int arcs = 0;
    int longestProgram = 0;   // instructions, the end included
};

// Checks the font (codes, strokes, arcs, sizes) and lays it out; on failure returns false
// with the reason in error and leaves out unspecified.
bool SftEncode(const SftFont& font, std::vector<unsigned char>& out, SftCounts& counts,
               std::string& error);
