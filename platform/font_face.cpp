#include "platform/font_face.h"

#include "platform/windows_1252.h"

#include <fontconfig/fontconfig.h>
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

namespace {

// Cell height of a font whose LOGFONT leaves the height to the mapper.
constexpr LONG kDefaultCellHeight = 16;
// Keeps every outline point inside the 16.16 range of the native format.
constexpr int64_t kMaxEmPixels = 16384;

FT_Library Library()
{
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        return FT_Init_FreeType(&lib) == 0 ? lib : nullptr;
    }();
    return library;
}

// One FT_Face per file and index, kept for the life of the process.
FT_Face OpenFace(const std::string& file, int index)
{
    static auto* faces = new std::map<std::pair<std::string, int>, FT_Face>;
    auto key = std::make_pair(file, index);
    auto it = faces->find(key);
    if (it != faces->end())
        return it->second;
    FT_Face face = nullptr;
    if (!Library() || FT_New_Face(Library(), file.c_str(), index, &face) != 0)
        return nullptr;
    (*faces)[key] = face;
    return face;
}

std::string FaceNameUtf8(const LOGFONT& lf)
{
    std::string out;
    for (size_t i = 0; i < sizeof lf.lfFaceName && lf.lfFaceName[i]; i++) {
        uint32_t u = AfxUnicodeFromAnsi(static_cast<unsigned char>(lf.lfFaceName[i]));
        if (u == 0)
            continue;
        if (u < 0x80) {
            out += char(u);
        } else if (u < 0x800) {
            out += char(0xC0 | (u >> 6));
            out += char(0x80 | (u & 0x3F));
        } else {
            out += char(0xE0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3F));
            out += char(0x80 | (u & 0x3F));
        }
    }
    return out;
}

// What the mapper falls back to when the face is unknown: the Arial-metric face,
// or the generic family that the pitch and family byte asks for.
const char* FallbackFamily(BYTE pitchAndFamily)
{
    if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN)
        return "monospace";
    if ((pitchAndFamily & 0xF0) == FF_ROMAN)
        return "serif";
    return "Arial";
}

LONG Weight(const LOGFONT& lf)
{
    return lf.lfWeight > 0 ? std::min<LONG>(lf.lfWeight, 1000) : FW_NORMAL;
}

std::shared_ptr<const FontFace> Match(const LOGFONT& lf, const std::string& name)
{
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return nullptr;
    if (!name.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(FallbackFamily(lf.lfPitchAndFamily)));
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(int(Weight(lf))));
    FcPatternAddInteger(pattern, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return nullptr;

    auto face = std::make_shared<FontFace>();
    FcChar8* text = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &text) == FcResultMatch)
        face->file = reinterpret_cast<const char*>(text);
    if (FcPatternGetString(match, FC_FAMILY, 0, &text) == FcResultMatch)
        face->family = reinterpret_cast<const char*>(text);
    FcPatternGetInteger(match, FC_INDEX, 0, &face->index);
    FcBool embolden = FcFalse;
    if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch)
        face->embolden = embolden != FcFalse;
    FcMatrix* matrix = nullptr;
    if (FcPatternGetMatrix(match, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix) {
        face->matrix = {FT_Fixed(std::lround(matrix->xx * 65536.0)), FT_Fixed(std::lround(matrix->xy * 65536.0)),
                        FT_Fixed(std::lround(matrix->yx * 65536.0)), FT_Fixed(std::lround(matrix->yy * 65536.0))};
        face->hasMatrix = !(matrix->xx == 1 && matrix->xy == 0 && matrix->yx == 0 && matrix->yy == 1);
    }
    FcPatternDestroy(match);

    face->face = face->file.empty() ? nullptr : OpenFace(face->file, face->index);
    if (!face->face || !FT_IS_SCALABLE(face->face))
        return nullptr;
    return face;
}

}  // namespace

std::shared_ptr<const FontFace> FontResolveFace(const LOGFONT& lf)
{
    static auto* resolved = new std::map<std::string, std::shared_ptr<const FontFace>>;
    std::string name = FaceNameUtf8(lf);
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    key += '\n' + std::to_string(Weight(lf)) + '/' + std::to_string(lf.lfItalic ? 1 : 0) + '/' +
           std::to_string(lf.lfPitchAndFamily);
    auto it = resolved->find(key);
    if (it != resolved->end())
        return it->second;
    auto face = Match(lf, name);
    if (face)
        (*resolved)[key] = face;
    return face;
}

FT_F26Dot6 FontApplySize(const FontFace& face, const LOGFONT& lf)
{
    FT_Face ft = face.face;
    int64_t em;  // 26.6 pixels
    if (lf.lfHeight < 0) {
        em = -int64_t(lf.lfHeight) * 64;
    } else {
        int64_t cell = lf.lfHeight > 0 ? lf.lfHeight : kDefaultCellHeight;
        const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
        int64_t extent = (os2 && os2->version != 0xFFFF) ? int64_t(os2->usWinAscent) + os2->usWinDescent
                                                         : int64_t(ft->ascender) - ft->descender;
        if (extent <= 0)
            extent = ft->units_per_EM;
        em = (cell * 64 * ft->units_per_EM + extent / 2) / extent;
    }
    em = std::clamp<int64_t>(em, 64, kMaxEmPixels * 64);
    FT_Set_Char_Size(ft, 0, FT_F26Dot6(em), 72, 72);
    return FT_F26Dot6(em);
}
