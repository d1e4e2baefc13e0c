// The face file behind a logical font, found through fontconfig and opened with FreeType.
#pragma once
#include "platform/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

struct FontFace {
    std::string file;
    int index = 0;
    std::string family;       // fontconfig's family name of the file, for Qt
    bool embolden = false;    // fontconfig asks for synthetic bold
    bool hasMatrix = false;   // fontconfig asks for a synthetic slant
    FT_Matrix matrix = {0x10000, 0, 0, 0x10000};
    FT_Face face = nullptr;   // shared by every logical font on the same file, never closed
};

// The face for a logical font (face name without regard to case, weight, italic, pitch
// and family); the same object for the same choice. Null when nothing can be opened.
std::shared_ptr<const FontFace> FontResolveFace(const LOGFONT& lf);

// Sets the face's size for the logical font's height and gives the em height in 26.6 pixels.
FT_F26Dot6 FontApplySize(const FontFace& face, const LOGFONT& lf);
