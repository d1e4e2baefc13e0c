#include "freetype_support.h"

#include "platform/windows_1252.h"
#include "platform/font_face.h"

#include FT_OUTLINE_H

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

LOGFONT MakeLogFont(const char* face, LONG height, LONG weight, bool italic)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfQuality = PROOF_QUALITY;
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return lf;
}

std::string Describe(const std::vector<Step>& steps)
{
    std::ostringstream s;
    for (const Step& st : steps)
        s << st.kind << "(" << st.a.x << "," << st.a.y << " " << st.b.x << "," << st.b.y << ") ";
    return s.str();
}

namespace {

bool Same(const FT_Vector& a, const FT_Vector& b)
{
    return a.x == b.x && a.y == b.y;
}

void Push(void* user, Step s)
{
    static_cast<std::vector<Step>*>(user)->push_back(s);
}

}  // namespace

std::vector<Step> Normalised(const std::vector<Step>& steps)
{
    std::vector<Step> lines;
    FT_Vector pen{0, 0};
    for (const Step& s : steps) {
        if (s.kind == 'L' && Same(s.a, pen))
            continue;
        lines.push_back(s);
        pen = s.kind == 'M' || s.kind == 'L' ? s.a : s.kind == 'Q' ? s.b : s.c;
    }
    std::vector<Step> out;
    for (size_t i = 0; i < lines.size(); i++)
        if (lines[i].kind != 'M' || (i + 1 < lines.size() && lines[i + 1].kind != 'M'))
            out.push_back(lines[i]);
    return out;
}

std::vector<Step> FreeTypeSteps(const FT_Outline& outline)
{
    std::vector<Step> steps;
    FT_Outline_Funcs funcs{};
    funcs.move_to = [](const FT_Vector* to, void* user) {
        Push(user, {'M', *to, {}, {}});
        return 0;
    };
    funcs.line_to = [](const FT_Vector* to, void* user) {
        Push(user, {'L', *to, {}, {}});
        return 0;
    };
    funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user) {
        Push(user, {'Q', *control, *to, {}});
        return 0;
    };
    funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
        Push(user, {'C', *c1, *c2, *to});
        return 0;
    };
    FT_Outline copy = outline;
    EXPECT_EQ(FT_Outline_Decompose(&copy, &funcs, &steps), 0);
    return steps;
}

ReferenceFace::ReferenceFace(const CFont& font, int pixels)
{
    const FontFace* face = font.GetFace();
    if (!face || FT_Init_FreeType(&m_library) != 0)
        return;
    if (FT_New_Face(m_library, face->file.c_str(), face->index, &m_face) != 0 ||
        FT_Set_Char_Size(m_face, 0, pixels * 64, 72, 72) != 0 || FT_Select_Charmap(m_face, FT_ENCODING_UNICODE) != 0) {
        if (m_face)
            FT_Done_Face(m_face);
        m_face = nullptr;
    }
}

ReferenceFace::~ReferenceFace()
{
    if (m_face)
        FT_Done_Face(m_face);
    if (m_library)
        FT_Done_FreeType(m_library);
}

bool ReferenceFace::Load(unsigned char code)
{
    uint32_t unicode = AfxUnicodeFromAnsi(code);
    FT_UInt glyph = unicode ? FT_Get_Char_Index(m_face, unicode) : 0;
    return glyph != 0 && FT_Load_Glyph(m_face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) == 0;
}
