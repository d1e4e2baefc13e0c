// Glyfex: TrueType glyph outlines of a device context's font as outline events.
#pragma once
#include "glyfex/glyph_sink.h"
#include "platform/windef.h"

#define GLYFEX_API extern "C" __attribute__((visibility("default")))

// Walks the outline of character code (a Windows-1252 byte) of the font selected into dc
// into sink events. 1 when the outline was obtained and walked (also when the callback
// stopped it), 0 when there is no outline (a space, a missing code, no TrueType font).
GLYFEX_API int RenderCharacter(HDC dc, int code, GlyphSink* sink);

// Sets the subdivision level used to flatten quadratics: 1 to 8 (larger is taken as 8),
// -1 or any negative value for the automatic choice, 0 keeps the current one. Always 1.
GLYFEX_API int Init(int level);
