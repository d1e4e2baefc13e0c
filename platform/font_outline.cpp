#include "platform/font_outline.h"

#include "platform/windows_1252.h"
#include "platform/font_face.h"
#include "platform/font_native.h"

#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <cstring>
#include <vector>

namespace {

bool IsIdentity(const MAT2* m)
{
    auto is = [](FIXED f, short value) { return f.value == value && f.fract == 0; };
    return m && is(m->eM11, 1) && is(m->eM12, 0) && is(m->eM21, 0) && is(m->eM22, 1);
}

// The glyph of a Windows-1252 byte: through the Unicode map, or the symbol map's private range.
FT_UInt GlyphIndex(FT_Face face, unsigned char code)
{
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
        uint32_t u = AfxUnicodeFromAnsi(code);
        return u ? FT_Get_Char_Index(face, u) : 0;
    }
    if (FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0)
        return FT_Get_Char_Index(face, 0xF000 + code);
    return 0;
}

void FillMetrics(const FT_GlyphSlot slot, GLYPHMETRICS* gm)
{
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    LONG left = LONG(box.xMin >> 6), bottom = LONG(box.yMin >> 6);
    LONG right = LONG((box.xMax + 63) >> 6), top = LONG((box.yMax + 63) >> 6);
    gm->gmBlackBoxX = UINT(right - left);
    gm->gmBlackBoxY = UINT(top - bottom);
    gm->gmptGlyphOrigin = POINT{left, top};
    gm->gmCellIncX = short((slot->advance.x + 32) >> 6);
    gm->gmCellIncY = short((slot->advance.y + 32) >> 6);
}

}  // namespace

DWORD FontGetGlyphOutline(const CFont* font, UINT ch, UINT format, GLYPHMETRICS* gm,
                          DWORD cbBuffer, void* buffer, const MAT2* mat)
{
    if (format != GGO_NATIVE || !IsIdentity(mat) || ch > 0xFF)
        return GDI_ERROR;
    const CFont* f = FontOrDefault(font);
    const FontFace* face = f->HasOutlines() ? f->GetFace() : nullptr;
    if (!face)
        return GDI_ERROR;
    FT_Face ft = face->face;
    FT_UInt glyph = GlyphIndex(ft, static_cast<unsigned char>(ch));
    if (glyph == 0)
        return GDI_ERROR;
    LOGFONT lf;
    f->GetLogFont(&lf);
    FontApplySize(*face, lf);
    // Unhinted: the same outline at every size and on every FreeType build.
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0 ||
        ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return GDI_ERROR;
    if (face->hasMatrix)
        FT_Outline_Transform(&ft->glyph->outline, &face->matrix);
    if (face->embolden)
        FT_GlyphSlot_Embolden(ft->glyph);

    std::vector<unsigned char> native;
    if (!FontOutlineToNative(ft->glyph->outline, &native))
        return GDI_ERROR;
    if (gm)
        FillMetrics(ft->glyph, gm);
    DWORD size = DWORD(native.size());
    if (size == 0 || !buffer || cbBuffer == 0)
        return size;
    if (cbBuffer < size)
        return GDI_ERROR;
    std::memcpy(buffer, native.data(), size);
    return size;
}
