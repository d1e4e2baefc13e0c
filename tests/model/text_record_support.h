// Helpers for the text renderer tests: a sink that records every placed point, and
// stroke fonts made to measure in memory.
#pragma once

#include "kernel/geo_types.h"
#include "model/text_layout.h"

#include <string>
#include <vector>

struct PlacedPoint {
    double x, y;
    int isMove;
    int state;   // the layout's segment state at the call
    GeoPt2 pen;  // where the current glyph started
};

// TextSinkFn whose user is a std::vector<PlacedPoint>.
int RecordPlacedPoint(TextLayoutRec* layout, const GeoPt2* point, int isMove);

// One glyph of a made font: its code and its program (opcodes and float operands).
struct MadeGlyph {
    int code;
    std::vector<unsigned char> program;
};
// Program builders: M x y, L x y, A cx cy sweep (radians), End.
void ProgMove(std::vector<unsigned char>& p, float x, float y);
void ProgLine(std::vector<unsigned char>& p, float x, float y);
void ProgArc(std::vector<unsigned char>& p, float cx, float cy, float sweep);
void ProgEnd(std::vector<unsigned char>& p);
// A font in the resource's layout: space ratio 0.25, spacing 0.1, the glyphs sorted.
std::vector<unsigned char> MakeStrokeFont(std::vector<MadeGlyph> glyphs);
