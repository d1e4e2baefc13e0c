#include "model/small_font.h"

#include "platform/font.h"

#include <cstring>

namespace {

CFont* MakeSmallFont()
{
    auto* font = new CFont;
    TEXTMETRIC tm;
    std::memset(&tm, 0, sizeof tm);
    FontGetTextMetrics(GetStockFont(SYSTEM_FONT), &tm);

    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = tm.tmHeight - 4;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(lf.lfFaceName, "Small Fonts");
    if (lf.lfHeight <= 0 || !font->CreateFontIndirect(&lf))
        font->CreateStockObject(ANSI_FIXED_FONT);
    return font;
}

}  // namespace

CFont* GetSmallFont()
{
    // Never destroyed: its face belongs to the font services, which may be gone at exit.
    static CFont* font = MakeSmallFont();
    return font;
}
