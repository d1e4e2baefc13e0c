#include "shell/widgets/small_fixed_font.h"

#include <cstring>

CSmallFixedFont::CSmallFixedFont()
{
    // No double-byte character sets here, so the font is always the small Swiss face.
    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = -12;
    lf.lfWeight = 500;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(lf.lfFaceName, "MS Sans Serif");
    CreateFontIndirect(&lf);
}
