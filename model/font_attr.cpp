#include "model/font_attr.h"

#include "platform/font.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kDefaultFace = "Arial";
constexpr const char* kDefaultStroke = "Default";

// White space as the "C" locale has it, whatever the process locale says.
bool IsSpaceC(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string Trimmed(const char* begin, const char* end)
{
    while (begin < end && IsSpaceC(*begin))
        ++begin;
    while (end > begin && IsSpaceC(end[-1]))
        --end;
    return std::string(begin, end);
}

// The decimal number at text, read as atoi reads it but without its undefined overflow:
// a negative number, or one past 32 bits, gives 0 (such words come from outside files).
unsigned ParseAttrWord(const char* text)
{
    while (IsSpaceC(*text))
        ++text;
    if (*text == '-')
        return 0;
    if (*text == '+')
        ++text;
    unsigned long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + unsigned(*text - '0');
        if (value > 0xFFFFFFFFull)
            return 0;
    }
    return unsigned(value);
}

}  // namespace

CFontAttr::CFontAttr() : m_faceName(kDefaultFace), m_strokeName(kDefaultStroke), m_attr(FONT_ATTR_STROKE) {}

CFontAttr::CFontAttr(const char* name, unsigned attr) : m_attr(0)
{
    SetFont(name, attr);
}

CFontAttr::CFontAttr(const CFontAttr& other) : m_attr(0)
{
    Assign(other);
}

void CFontAttr::SetDefault()
{
    m_faceName = kDefaultFace;
    m_strokeName = kDefaultStroke;
    m_attr = FONT_ATTR_STROKE;
}

int CFontAttr::SetFont(const char* name, unsigned attr)
{
    std::string& target = (attr & FONT_ATTR_STROKE) ? m_strokeName : m_faceName;
    target = name ? name : "";
    m_attr = attr;
    return name ? 1 : 0;
}

CFontAttr& CFontAttr::Assign(const CFontAttr& other)
{
    if (&other != this) {
        const std::string name = other.GetName();  // the other record may alias a field of ours
        SetFont(name.c_str(), other.m_attr);
    }
    return *this;
}

const char* CFontAttr::GetName() const
{
    return IsTrueType() ? m_faceName.c_str() : m_strokeName.c_str();
}

int CFontAttr::GetWeight() const
{
    const int weight = int(m_attr & FONT_ATTR_WEIGHT);
    if (weight == 0)
        return 4;
    return weight > 9 ? 9 : weight;
}

int CFontAttr::IsEqual(const CFontAttr& other) const
{
    return std::strcmp(GetName(), other.GetName()) == 0 && m_attr == other.m_attr ? 1 : 0;
}

int CFontAttr::FillLogFont(LOGFONT* lf) const
{
    if (!lf)
        return IsTrueType();
    std::memset(lf, 0, sizeof *lf);
    lf->lfHeight = -72;
    lf->lfWeight = GetWeight() * 100;
    lf->lfCharSet = ANSI_CHARSET;
    lf->lfQuality = PROOF_QUALITY;
    std::snprintf(lf->lfFaceName, sizeof lf->lfFaceName, "%s", GetName());
    return IsTrueType();
}

const char* CFontAttr::Format(std::string& out) const
{
    char word[16];
    std::snprintf(word, sizeof word, "%u", m_attr);
    out = GetName();
    out += "\t[";
    out += word;
    out += ']';
    return out.c_str();
}

int CFontAttr::Parse(const char* text)
{
    if (!text)
        text = "";
    const char* end = text + std::strlen(text);
    const char* tab = std::strrchr(text, '\t');
    unsigned attr = 0;
    if (tab) {
        if (tab[1] == '[')
            attr = ParseAttrWord(tab + 2);
        end = tab;
    }
    const std::string name = Trimmed(text, end);
    SetFont(name.c_str(), attr);
    return 1;
}

CFontAttr* GetDefaultFont()
{
    // Built on first use, so that no start-up order between files can reach it unbuilt.
    static CFontAttr font;
    return &font;
}

void SetDefaultFont(const CFontAttr& font)
{
    GetDefaultFont()->Assign(font);
}
