#include "platform/font.h"

#include "platform/font_face.h"

#include FT_TRUETYPE_TABLES_H

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr BYTE TMPF_FIXED_PITCH = 0x01;  // set for a variable-pitch font
constexpr BYTE TMPF_VECTOR = 0x02;
constexpr BYTE TMPF_TRUETYPE = 0x04;

struct StockFontDesc {
    int index;
    LONG height;
    LONG weight;
    BYTE pitchAndFamily;
    const char* face;
};

// The stock fonts are the bitmap fonts of the original system at 96 dpi.
const StockFontDesc kStockFonts[] = {
    {OEM_FIXED_FONT, 12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal"},
    {ANSI_FIXED_FONT, 13, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier"},
    {ANSI_VAR_FONT, 13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"},
    {SYSTEM_FONT, 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System"},
    {DEVICE_DEFAULT_FONT, 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System"},
    {SYSTEM_FIXED_FONT, 15, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys"},
    {DEFAULT_GUI_FONT, -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg"},
};

const StockFontDesc* FindStock(int index)
{
    for (const StockFontDesc& d : kStockFonts)
        if (d.index == index)
            return &d;
    return nullptr;
}

LONG Scaled(int64_t fontUnits, FT_F26Dot6 em, FT_UShort upem)
{
    return LONG(std::lround(double(fontUnits) * double(em) / 64.0 / double(upem)));
}

long g_fontCreations = 0;

}  // namespace

long FontCreationCount()
{
    return g_fontCreations;
}

CFont::CFont() : m_lf{}, m_created(false), m_bitmapStock(false) {}

CFont::~CFont() = default;

BOOL CFont::CreateFontIndirect(const LOGFONT* lf)
{
    if (!lf)
        return FALSE;
    m_lf = *lf;
    m_lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    m_created = true;
    m_bitmapStock = false;
    m_face.reset();
    ++g_fontCreations;
    return TRUE;
}

BOOL CFont::CreateStockObject(int index)
{
    const StockFontDesc* d = FindStock(index);
    if (!d)
        return FALSE;
    LOGFONT lf{};
    lf.lfHeight = d->height;
    lf.lfWeight = d->weight;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = d->pitchAndFamily;
    std::strncpy(lf.lfFaceName, d->face, LF_FACESIZE - 1);
    CreateFontIndirect(&lf);
    m_bitmapStock = true;
    return TRUE;
}

BOOL CFont::DeleteObject()
{
    if (!m_created)
        return FALSE;
    m_created = false;
    m_bitmapStock = false;
    m_face.reset();
    return TRUE;
}

int CFont::GetLogFont(LOGFONT* lf) const
{
    if (!m_created || !lf)
        return 0;
    *lf = m_lf;
    return int(sizeof(LOGFONT));
}

const FontFace* CFont::GetFace() const
{
    if (!m_created)
        return nullptr;
    if (!m_face)
        m_face = FontResolveFace(m_lf);
    return m_face.get();
}

CFont* GetStockFont(int index)
{
    static CFont* fonts[sizeof kStockFonts / sizeof kStockFonts[0]] = {};
    for (size_t i = 0; i < sizeof kStockFonts / sizeof kStockFonts[0]; i++) {
        if (kStockFonts[i].index != index)
            continue;
        if (!fonts[i]) {
            fonts[i] = new CFont;  // lives as long as the process, like the system's stock objects
            fonts[i]->CreateStockObject(index);
        }
        return fonts[i];
    }
    return nullptr;
}

const CFont* FontOrDefault(const CFont* font)
{
    return font && font->IsCreated() ? font : GetStockFont(SYSTEM_FONT);
}

QFont QFontFromCFont(const CFont* font)
{
    const CFont* f = FontOrDefault(font);
    LOGFONT lf;
    f->GetLogFont(&lf);
    QFont q;
    int pixels = lf.lfHeight != 0 ? std::abs(int(lf.lfHeight)) : 16;
    if (const FontFace* face = f->GetFace()) {
        q.setFamilies(QStringList{QString::fromUtf8(face->family.c_str())});
        pixels = int((FontApplySize(*face, lf) + 32) / 64);
    } else {
        q.setFamilies(QStringList{QString::fromLatin1(lf.lfFaceName)});
    }
    q.setPixelSize(std::max(1, pixels));
    q.setWeight(QFont::Weight(std::clamp<int>(lf.lfWeight > 0 ? int(lf.lfWeight) : FW_NORMAL, 1, 1000)));
    q.setItalic(lf.lfItalic != 0);
    q.setUnderline(lf.lfUnderline != 0);
    q.setStrikeOut(lf.lfStrikeOut != 0);
    q.setKerning(false);  // the original system's text output does not kern
    return q;
}

BOOL FontGetTextMetrics(const CFont* font, TEXTMETRIC* tm)
{
    const CFont* f = FontOrDefault(font);
    const FontFace* face = f->GetFace();
    if (!face || !tm)
        return FALSE;
    LOGFONT lf;
    f->GetLogFont(&lf);
    FT_Face ft = face->face;
    FT_F26Dot6 em = FontApplySize(*face, lf);
    FT_UShort upem = ft->units_per_EM;
    const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    const TT_HoriHeader* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
    bool hasOs2 = os2 && os2->version != 0xFFFF;
    int64_t ascent = hasOs2 ? int64_t(os2->usWinAscent) : int64_t(ft->ascender);
    int64_t descent = hasOs2 ? int64_t(os2->usWinDescent) : -int64_t(ft->descender);
    int64_t lineGap = 0;
    if (hhea)
        lineGap = std::max<int64_t>(0, int64_t(hhea->Ascender) - hhea->Descender + hhea->Line_Gap - (ascent + descent));

    *tm = TEXTMETRIC{};
    tm->tmAscent = Scaled(ascent, em, upem);
    tm->tmDescent = Scaled(descent, em, upem);
    tm->tmHeight = tm->tmAscent + tm->tmDescent;
    tm->tmInternalLeading = tm->tmHeight - LONG((em + 32) / 64);
    tm->tmExternalLeading = Scaled(lineGap, em, upem);
    tm->tmAveCharWidth = hasOs2 ? Scaled(os2->xAvgCharWidth, em, upem) : LONG((em + 64) / 128);
    tm->tmMaxCharWidth = Scaled(int64_t(ft->bbox.xMax) - ft->bbox.xMin, em, upem);
    tm->tmWeight = hasOs2 ? LONG(os2->usWeightClass) : FW_NORMAL;
    if (face->embolden)
        tm->tmWeight = std::max<LONG>(tm->tmWeight, FW_BOLD);
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFF;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = lf.lfItalic ? 1 : 0;
    tm->tmUnderlined = lf.lfUnderline ? 1 : 0;
    tm->tmStruckOut = lf.lfStrikeOut ? 1 : 0;
    tm->tmPitchAndFamily = BYTE((FT_IS_FIXED_WIDTH(ft) ? 0 : TMPF_FIXED_PITCH) |
                                (f->HasOutlines() ? TMPF_VECTOR | TMPF_TRUETYPE : 0) |
                                (lf.lfPitchAndFamily & 0xF0));
    tm->tmCharSet = lf.lfCharSet;
    return TRUE;
}
