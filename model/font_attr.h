// The font choice of a text: a TrueType face or the built-in stroke font, with a weight.
// Attribute word: bit 0x100 set means the stroke font; the low four bits are the weight
// in hundreds (0 = normal). The settings and drawing files keep it as "name\t[word]".
#pragma once

#include <string>

struct LOGFONT;

constexpr unsigned FONT_ATTR_STROKE = 0x100;
constexpr unsigned FONT_ATTR_WEIGHT = 0x0F;

class CFontAttr {
public:
    CFontAttr();  // the default: stroke font "Default", TrueType face "Arial"
    CFontAttr(const char* name, unsigned attr);
    CFontAttr(const CFontAttr& other);
    CFontAttr& operator=(const CFontAttr& other) { return Assign(other); }

    void SetDefault();
    // Stores name as the stroke name when attr has the stroke bit, else as the face name;
    // the other name keeps its value. 0 when name is null (an empty name is stored).
    int SetFont(const char* name, unsigned attr);
    // Only the other record's current name travels; this record's other name is kept.
    CFontAttr& Assign(const CFontAttr& other);

    const char* GetName() const;  // the current name
    const char* GetFaceName() const { return m_faceName.c_str(); }
    const char* GetStrokeName() const { return m_strokeName.c_str(); }
    unsigned GetAttr() const { return m_attr; }
    int IsTrueType() const { return (m_attr & FONT_ATTR_STROKE) ? 0 : 1; }
    int GetWeight() const;  // 1 to 9 (hundreds); 0 gives 4
    int IsEqual(const CFontAttr& other) const;

    // The TrueType request of this font (height -72, proof quality); returns IsTrueType.
    int FillLogFont(LOGFONT* lf) const;
    // "name\t[word]"; returns out's text.
    const char* Format(std::string& out) const;
    // The inverse of Format; a text without a tab is all name with word 0. Returns 1.
    int Parse(const char* text);

private:
    std::string m_faceName;
    std::string m_strokeName;
    unsigned m_attr;
};

// The one default text font of the process.
CFontAttr* GetDefaultFont();
void SetDefaultFont(const CFontAttr& font);
