// The font services on a device context: they use the font selected into it.
#include "platform/dc.h"
#include "platform/font.h"
#include "platform/font_outline.h"

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* tm)
{
    return dc ? FontGetTextMetrics(dc->GetCurrentFont(), tm) : FALSE;
}

DWORD GetGlyphOutlineA(HDC dc, UINT ch, UINT format, GLYPHMETRICS* gm, DWORD cbBuffer, void* buffer,
                       const MAT2* mat)
{
    return dc ? FontGetGlyphOutline(dc->GetCurrentFont(), ch, format, gm, cbBuffer, buffer, mat) : GDI_ERROR;
}
