/* The outline-event emitter: applies the sink's flags to one event and reports it.
   Header-only so that the program's stroke font emits exactly as Glyfex does. */
#ifndef GLYFEX_GLYPH_EMIT_H
#define GLYFEX_GLYPH_EMIT_H

#include "glyfex/glyph_sink.h"

#include <stdlib.h>

/* Stores a point in the path's array, which grows by 10 points when full; 0 when it cannot grow. */
static inline int GlyphAppendPoint(GlyphPath* path, int32_t x, int32_t y)
{
    if (path->count >= path->capacity) {
        if (path->capacity > INT32_MAX / 8 - 10)
            return 0;
        int32_t capacity = path->capacity + 10;
        int32_t* grown = (int32_t*)realloc(path->points, (size_t)capacity * 2 * sizeof(int32_t));
        if (!grown)
            return 0;
        path->points = grown;
        path->capacity = capacity;
    }
    path->points[2 * path->count] = x;
    path->points[2 * path->count + 1] = y;
    path->count++;
    return 1;
}

static inline void GlyphFreePoints(GlyphPath* path)
{
    free(path->points);
    path->points = NULL;
    path->count = 0;
    path->capacity = 0;
}

/* Reports one event at (x, y); the control point, for events 4 and 36, is already in the path.
   Returns the callback's result (0 stops the walk), or 1 for an event that needs no callback. */
static inline int GlyphEmit(const GlyphSink* sink, GlyphPath* path, int event, int32_t x, int32_t y)
{
    const int collect = (sink->flags & GLYPH_COLLECT) != 0;
    path->event = event;
    path->curX = x;
    path->curY = (sink->flags & GLYPH_NEGATE_Y) ? -y : y;

    if (event == GLYPH_EV_LINE && path->curX == path->prevX && path->curY == path->prevY)
        return 1;
    if (event == GLYPH_EV_MOVE) {
        path->startX = path->curX;
        path->startY = path->curY;
        if (collect) {
            path->count = 0;
            /* the next line is compared with this point, as after a reported move */
            path->prevX = path->curX;
            path->prevY = path->curY;
            return GlyphAppendPoint(path, path->curX, path->curY);
        }
    }
    if (event == GLYPH_EV_CLOSE && collect)
        path->event = GLYPH_EV_CLOSE_POINTS;
    if (event == GLYPH_EV_LINE && collect) {
        int appended = GlyphAppendPoint(path, path->curX, path->curY);
        path->prevX = path->curX;
        path->prevY = path->curY;
        return appended;
    }
    if ((event == GLYPH_EV_QUAD || event == GLYPH_EV_ARC) && (sink->flags & GLYPH_NEGATE_Y))
        path->ctrlY = -path->ctrlY;

    int result = sink->callback(path);
    path->prevX = path->curX;
    path->prevY = path->curY;
    if (event == GLYPH_EV_CLOSE)
        path->closed++;
    return result;
}

#endif
