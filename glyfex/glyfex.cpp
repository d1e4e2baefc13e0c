#include "glyfex/glyfex.h"

#include "glyfex/glyph_flatten.h"
#include "glyfex/glyph_walk.h"
#include "platform/font_outline.h"

#include <cstdlib>

namespace {

int g_subdivisionLevel = GLYPH_LEVEL_AUTO;

}  // namespace

GLYFEX_API int RenderCharacter(HDC dc, int code, GlyphSink* sink)
{
    if (!sink || !sink->callback)
        return 0;
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS metrics;
    UINT ch = static_cast<unsigned char>(code);
    // GDI_ERROR is a failure, not a size to allocate.
    DWORD size = GetGlyphOutlineA(dc, ch, GGO_NATIVE, &metrics, 0, nullptr, &identity);
    if (size == 0 || size == GDI_ERROR)
        return 0;
    unsigned char* outline = static_cast<unsigned char*>(std::calloc(1, size));
    if (!outline)
        return 0;
    if (GetGlyphOutlineA(dc, ch, GGO_NATIVE, &metrics, size, outline, &identity) != size) {
        std::free(outline);
        return 0;
    }
    GlyphWalkOutline(outline, size, sink, g_subdivisionLevel);
    std::free(outline);
    return 1;
}

GLYFEX_API int Init(int level)
{
    if (level < 0)
        g_subdivisionLevel = GLYPH_LEVEL_AUTO;
    else if (level > 0)
        g_subdivisionLevel = level < GLYPH_LEVEL_MAX ? level : GLYPH_LEVEL_MAX;
    return 1;
}
