// The walk of a native outline (polygon headers and curve records) into sink events.
#pragma once
#include "glyfex/glyph_sink.h"

#include <cstddef>

// Reports every polygon of the size bytes at outline to sink; flattens quadratics at
// level unless the sink asks for them. Stops where the callback returns 0 and at the
// first record or header that does not fit in the buffer or its polygon.
void GlyphWalkOutline(const unsigned char* outline, size_t size, const GlyphSink* sink, int level);
