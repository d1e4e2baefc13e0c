// Logical fonts: LOGFONT, CFont, text metrics, and their Qt equivalent.
// A CFont keeps its LOGFONT; the face behind it is found through fontconfig the
// first time it is needed ("Arial" resolves to Liberation Sans, an unknown face to
// the fallback), so creating fonts before the application object is harmless.
#pragma once
#include "platform/windef.h"

#include <QFont>
#include <memory>

constexpr int LF_FACESIZE = 32;

struct LOGFONT {
    LONG lfHeight;          // < 0: character (em) height, > 0: cell height, 0: default
    LONG lfWidth;
    LONG lfEscapement;      // tenths of a degree
    LONG lfOrientation;
    LONG lfWeight;          // 0 = default (400), 100 to 900
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};
typedef LOGFONT LOGFONTA;
typedef LOGFONT* LPLOGFONT;

constexpr LONG FW_DONTCARE = 0;
constexpr LONG FW_THIN = 100;
constexpr LONG FW_LIGHT = 300;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_MEDIUM = 500;
constexpr LONG FW_SEMIBOLD = 600;
constexpr LONG FW_BOLD = 700;
constexpr LONG FW_HEAVY = 900;

constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE OEM_CHARSET = 255;

constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DRAFT_QUALITY = 1;
constexpr BYTE PROOF_QUALITY = 2;

constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;

// Stock font ids (the pen and brush ids of the same numbering live with the DC).
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int SYSTEM_FIXED_FONT = 16;
constexpr int DEFAULT_GUI_FONT = 17;

struct TEXTMETRIC {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
typedef TEXTMETRIC TEXTMETRICA;
typedef TEXTMETRIC* LPTEXTMETRIC;

struct FontFace;  // the resolved face file (platform/font_face.h)

class CFont {
public:
    CFont();
    virtual ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    BOOL CreateFontIndirect(const LOGFONT* lf);
    // Fills the font from a stock font's description (SYSTEM_FONT, ANSI_FIXED_FONT, ...).
    BOOL CreateStockObject(int index);
    BOOL DeleteObject();
    int GetLogFont(LOGFONT* lf) const;  // bytes copied, 0 when not created
    bool IsCreated() const { return m_created; }
    // Stock bitmap fonts (the DC's default "System" font and the fixed fonts) have no outlines.
    bool HasOutlines() const { return m_created && !m_bitmapStock; }

    // The face fontconfig chose for this font; null when not created or nothing matched.
    const FontFace* GetFace() const;

private:
    LOGFONT m_lf;
    bool m_created;
    bool m_bitmapStock;
    mutable std::shared_ptr<const FontFace> m_face;
};

// Fonts created so far in this process (CreateFontIndirect calls that succeeded); tests use it
// to show that a text makes its font once, not once per character.
long FontCreationCount();

// A process-lifetime stock font (built on first use); null for an unknown id.
CFont* GetStockFont(int index);

// The font a DC uses when none is selected: the stock "System" font.
const CFont* FontOrDefault(const CFont* font);

// The QFont that draws like this CFont: the same resolved family, pixel size, weight,
// italic, underline and strike-out. Null gives the stock "System" font's equivalent.
QFont QFontFromCFont(const CFont* font);

// Metrics of a font at its own height; FALSE when it cannot be resolved.
BOOL FontGetTextMetrics(const CFont* font, TEXTMETRIC* tm);
// The same for the font selected into a DC (the stock "System" font when none is).
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* tm);
