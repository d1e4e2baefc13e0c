/* Outline events between a glyph source and its caller: the caller's sink and the
   path record handed to its callback. Shared by Glyfex and the program, so the
   field order and the 32-bit widths are fixed; only the pointers are native. */
#ifndef GLYFEX_GLYPH_SINK_H
#define GLYFEX_GLYPH_SINK_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* GlyphSink flags */
enum {
    GLYPH_COLLECT = 0x1,      /* gather a contour's points, report them with its end */
    GLYPH_NEGATE_Y = 0x2,     /* negate y of the current and the control point */
    GLYPH_QUADRATICS = 0x4    /* report quadratic segments instead of flattening them */
};

/* GlyphPath events */
enum {
    GLYPH_EV_MOVE = 0,        /* contour start: current */
    GLYPH_EV_CLOSE = 1,       /* contour end: current is the contour's last point */
    GLYPH_EV_LINE = 2,        /* line to current */
    GLYPH_EV_CLOSE_POINTS = 3,/* contour end in collect mode: points, count */
    GLYPH_EV_QUAD = 4,        /* quadratic from previous: control, current */
    GLYPH_EV_ARC = 36         /* arc through control (its mid point) to current; stroke font only */
};

struct GlyphPath;
typedef int (*GlyphCallback)(struct GlyphPath* path);

typedef struct GlyphSink {
    int32_t flags;
    GlyphCallback callback;   /* a result of 0 stops the walk */
    void* user;
} GlyphSink;

typedef struct GlyphPath {
    int32_t event;
    int32_t startX, startY;   /* first point of the current contour */
    int32_t prevX, prevY;     /* point reported before this one */
    int32_t curX, curY;
    int32_t closed;           /* contour ends reported so far */
    int32_t* points;          /* x, y pairs gathered in collect mode */
    int32_t count;            /* points in the array */
    int32_t capacity;         /* room in the array, in points */
    int32_t ctrlX, ctrlY;     /* control point of a quadratic (or arc mid point) */
    void* user;               /* the sink's user pointer */
} GlyphPath;

#ifdef __cplusplus
}

static_assert(sizeof(int32_t) == 4, "glyph records use 32-bit fields");
static_assert(offsetof(GlyphSink, flags) == 0, "GlyphSink layout");
static_assert(offsetof(GlyphSink, callback) < offsetof(GlyphSink, user), "GlyphSink layout");
static_assert(offsetof(GlyphPath, event) == 0, "GlyphPath layout");
static_assert(offsetof(GlyphPath, startX) == 4 && offsetof(GlyphPath, startY) == 8, "GlyphPath layout");
static_assert(offsetof(GlyphPath, prevX) == 12 && offsetof(GlyphPath, prevY) == 16, "GlyphPath layout");
static_assert(offsetof(GlyphPath, curX) == 20 && offsetof(GlyphPath, curY) == 24, "GlyphPath layout");
static_assert(offsetof(GlyphPath, closed) == 28, "GlyphPath layout");
static_assert(offsetof(GlyphPath, points) < offsetof(GlyphPath, count), "GlyphPath layout");
static_assert(offsetof(GlyphPath, capacity) == offsetof(GlyphPath, count) + 4, "GlyphPath layout");
static_assert(offsetof(GlyphPath, ctrlX) == offsetof(GlyphPath, capacity) + 4, "GlyphPath layout");
static_assert(offsetof(GlyphPath, ctrlY) == offsetof(GlyphPath, ctrlX) + 4, "GlyphPath layout");
static_assert(offsetof(GlyphPath, user) > offsetof(GlyphPath, ctrlY), "GlyphPath layout");
#endif

#endif
