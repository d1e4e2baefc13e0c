// Text layout: walks a text's bytes, takes each glyph's outline events from the stroke
// font or from TrueType, places the points (scale, width factor, mirror, angle, line
// feeds) and hands them to a sink: drawing, extents or kernel curves.
#pragma once

#include "kernel/geo_types.h"

class CFontAttr;
class CPt2;
class CViewport;
class TextRenderContext;
struct GeoList;
struct VwMapping;

enum {
    TEXT_SEG_LINE = 0,     // a line or a move
    TEXT_SEG_CONTROL = 1,  // the control (or mid) point of a curved segment
    TEXT_SEG_QUAD = 2,     // the end of a TrueType quadratic segment
    TEXT_SEG_ARC = 3       // the end of a stroke-font arc
};

struct TextLayoutRec;
typedef int (*TextSinkFn)(TextLayoutRec* layout, const GeoPt2* point, int isMove);

struct TextLayoutRec {
    TextSinkFn sink;
    CViewport* viewport;
    VwMapping* mapping;
    double xScale, yScale;
    double cosA, sinA;
    GeoXform xform;  // rotation by the text angle; only its linear part places points
    double spaceAdvance;
    double charSpacing;
    GeoPt2 pen;   // where the next glyph starts
    GeoPt2 last;  // the last point placed
    int segState;
    GeoPt2 segStart;
    void* user;
};

// Lays text out with the process's renderer; the result is that of deleting the
// TrueType font made for it (1 when none was made).
int TextLayout(double widthFactor, double height, double angle, int mirror, const CPt2& insertion,
               const char* text, CViewport* vp, TextSinkFn sink, void* user, const CFontAttr* font);
// The same with a renderer of the caller's.
int TextLayoutWith(TextRenderContext& renderer, double widthFactor, double height, double angle,
                   int mirror, const CPt2& insertion, const char* text, CViewport* vp, TextSinkFn sink,
                   void* user, const CFontAttr* font);

// box := the insertion point, grown by the text's points and arc extremes.
void TextComputeExtents(const CFontAttr* font, double widthFactor, double height, double angle, int mirror,
                        const CPt2& insertion, const char* text, CViewport* vp, GeoBox& box);
// Appends new kernel lines and arcs tracing the text to curves.
void TextToCurves(const CFontAttr* font, double widthFactor, double height, double angle, int mirror,
                  const CPt2& insertion, const char* text, CViewport* vp, GeoList* curves);

// The sink of TextToCurves: user is the GeoList that takes the new curves.
int TextCurveSink(TextLayoutRec* layout, const GeoPt2* point, int isMove);
