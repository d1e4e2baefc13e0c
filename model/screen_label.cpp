#include "model/screen_label.h"

#include "model/palette.h"
#include "model/small_font.h"
#include "model/viewport.h"
#include "platform/dc.h"
#include "platform/font.h"
#include "platform/gdi.h"
#include "shell/settings/cad_settings.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr BYTE kOutCharacterPrecis = 2;  // the Windows value; the font mapper ignores it

struct LabelFontState {
    CFont font;
    int size = 0;  // the size it was made with; 0 while unmade
};

LabelFontState& State()
{
    // Never destroyed: its face belongs to the font services, which may be gone at exit.
    static auto* state = new LabelFontState;
    return *state;
}

// The setting as a usable pixel size: 0 (or less) keeps the small font.
int WantedSize()
{
    return std::clamp(GetCadSettings().statusTextSize, 0, LABEL_MAX_SIZE);
}

std::vector<std::string> LabelLines(const char* text)
{
    std::vector<std::string> lines;
    const char* p = text ? text : "";
    while (*p) {
        const size_t n = std::strcspn(p, "\r\n");
        lines.emplace_back(p, n);
        p += n;
        p += std::strspn(p, "\r\n");
    }
    return lines;
}

SIZE MeasureLines(CDC* dc, const std::vector<std::string>& lines)
{
    SIZE total{0, 0};
    for (const std::string& line : lines) {
        const SIZE s = dc->GetTextExtent(line.c_str(), int(line.size()));
        total.cx = std::max(total.cx, s.cx);
        total.cy += s.cy;
    }
    return total;
}

void DrawLines(CDC* dc, int x, int y, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        dc->TextOut(x, y, line.c_str(), int(line.size()));
        y += dc->GetTextExtent(line.c_str(), int(line.size())).cy;
    }
}

// Draws into a black bitmap of the label's size and combines it with the window: the
// second time restores what was there.
void DrawXor(CDC* dc, const RECT& r, const std::vector<std::string>& lines, CFont* font, COLORREF color)
{
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return;
    CDC mem;
    CBitmap bitmap;
    if (!mem.CreateCompatibleDC(dc) || !bitmap.CreateCompatibleBitmap(dc, w, h))
        return;
    CBitmap* oldBitmap = mem.SelectObject(&bitmap);
    mem.FillSolidRect(0, 0, w, h, RGB(0, 0, 0));
    CFont* oldFont = mem.SelectObject(font);
    mem.SetTextColor(color);
    mem.SetBkMode(TRANSPARENT);
    DrawLines(&mem, 0, 0, lines);
    dc->BitBlt(r.left, r.top, w, h, &mem, 0, 0, SRCINVERT);
    mem.SelectObject(oldFont);
    mem.SelectObject(oldBitmap);
}

void DrawPlain(CDC* dc, const RECT& r, const std::vector<std::string>& lines, CFont* font, COLORREF color)
{
    CFont* oldFont = dc->SelectObject(font);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor(color);
    DrawLines(dc, r.left, r.top, lines);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

}  // namespace

CFont* LabelFont()
{
    LabelFontState& s = State();
    const int size = WantedSize();
    if (size != s.size) {
        s.font.DeleteObject();
        s.size = 0;
        LOGFONT lf;
        std::memset(&lf, 0, sizeof lf);
        lf.lfHeight = -size;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = ANSI_CHARSET;
        lf.lfOutPrecision = kOutCharacterPrecis;
        lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        lf.lfQuality = DEFAULT_QUALITY;
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        if (size > 0 && s.font.CreateFontIndirect(&lf))
            s.size = size;
    }
    return s.size ? &s.font : GetSmallFont();
}

void LabelRect(const char* text, const CPt2& at, CViewport* vp, int flags, RECT& out)
{
    POINT p;
    vp->WorldToDevice(at, p);
    SIZE size{0, 0};
    if (CDC* dc = vp->BeginDraw()) {
        CFont* oldFont = dc->SelectObject(LabelFont());
        size = MeasureLines(dc, LabelLines(text));
        dc->SelectObject(oldFont);
        vp->EndDraw();
    }
    const int left = p.x - ((flags & LABEL_CENTER_H) ? size.cx / 2 : 0);
    const int top = p.y - ((flags & LABEL_CENTER_V) ? size.cy / 2 : size.cy);
    out = RECT{left, top, left + size.cx, top + size.cy};
}

int LabelDraw(const char* text, const CPt2& at, CViewport* vp, int flags, int usePenColor)
{
    CFont* font = LabelFont();
    CDC* dc = vp->BeginDraw();
    if (!dc)
        return 0;
    RECT r;
    LabelRect(text, at, vp, flags, r);
    const COLORREF color = PaletteColor(usePenColor ? vp->GetPenColor() : GetCadSettings().statusTextColor);
    const std::vector<std::string> lines = LabelLines(text);
    if (dc->GetROP2() == R2_XORPEN)
        DrawXor(dc, r, lines, font, color);
    else
        DrawPlain(dc, r, lines, font, color);
    return vp->EndDraw();
}

void LabelInvalidate(const char* text, const CPt2& at, CViewport* vp, int flags)
{
    RECT r;
    LabelRect(text, at, vp, flags, r);
    vp->InvalidateDevice(r);
}
