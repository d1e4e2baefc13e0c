/*
 * Turns the bytes of a text into placed points and passes them to a sink. TextLayoutWith chooses
 * the font and fills one record with scales, rotation and pen; TextLayoutChar then renders each
 * byte, and the glyph's events come back through GlyphEventToSink and TextTransformPoint to the
 * sink. Two orders matter on that path: segState is set before a point is placed, and last is
 * updated only after the sink has seen the point. A TrueType font stays selected until the last
 * byte is done.
 */
#include "model/text_layout.h"

#include "glyfex/glyph_sink.h"
#include "kernel/geo_xform.h"
#include "model/font_attr.h"
#include "model/pt2.h"
#include "model/text_render.h"
#include "model/viewport.h"
#include "platform/dc.h"
#include "platform/font.h"

#include <cmath>
#include <optional>

namespace {

constexpr double kLineSpacing = 1.3;     // line feeds step this many text heights
constexpr double kTrueTypeScale = 1.33;  // a TrueType ascent is drawn at this many heights

// What one glyph's events need: the layout and the glyph's largest x, in glyph units.
struct GlyphRun {
    TextLayoutRec* layout;
    double maxX;
};

void TextTransformPoint(GlyphRun* run, int32_t gx, int32_t gy, int isMove)
{
    TextLayoutRec* t = run->layout;
    // Control points count as well. The maximum starts at 0, so a glyph lying wholly left of its
    // origin advances by the spacing alone.
    if (gx > run->maxX)
        run->maxX = gx;
    const GeoPt2 scaled = {t->xScale * gx, t->yScale * gy};
    GeoPt2 p;
    XfApplyVec(&scaled, &t->xform, &p);
    p.x += t->pen.x;
    p.y += t->pen.y;
    // The sink's result is not used, so a sink cannot end the layout early.
    t->sink(t, &p, isMove);
    t->last = p;
}

int GlyphEventToSink(GlyphPath* path)
{
    GlyphRun* run = static_cast<GlyphRun*>(path->user);
    switch (path->event) {
    case GLYPH_EV_MOVE:
    case GLYPH_EV_LINE:
        run->layout->segState = TEXT_SEG_LINE;
        TextTransformPoint(run, path->curX, path->curY, path->event == GLYPH_EV_MOVE);
        break;
    case GLYPH_EV_QUAD:
    case GLYPH_EV_ARC:
        // A curved segment reaches the sink as two points, first the control or arc mid point,
        // then the end; segState tells them apart.
        run->layout->segState = TEXT_SEG_CONTROL;
        TextTransformPoint(run, path->ctrlX, path->ctrlY, 0);
        run->layout->segState = path->event == GLYPH_EV_QUAD ? TEXT_SEG_QUAD : TEXT_SEG_ARC;
        TextTransformPoint(run, path->curX, path->curY, 0);
        break;
    default:
        break;  // contour ends
    }
    return 1;
}

void Advance(TextLayoutRec* t, double along)
{
    t->pen.x += along * t->cosA;
    t->pen.y += along * t->sinA;
    t->last = t->pen;
}

// The C locale's white space, whatever the process locale and whatever the byte.
bool IsSpaceByte(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

void TextLayoutChar(TextRenderContext& renderer, TextLayoutRec* t, unsigned char code)
{
    const double sign = t->xScale < 0 ? -1.0 : 1.0;
    if (IsSpaceByte(code)) {
        // Signed like the glyphs' advance, so that mirrored words keep their gaps.
        Advance(t, sign * t->spaceAdvance);
        return;
    }
    GlyphRun run = {t, 0.0};
    GlyphSink sink = {GLYPH_QUADRATICS, GlyphEventToSink, &run};
    renderer.RenderChar(code, &sink);
    // The spacings are stored without the mirror, while xScale carries it in its sign. With xScale
    // 0.0005, maxX 6000 and spacing 0.5 the pen moves 0.5 + 3 = 3.5, and mirrored -3.5.
    Advance(t, sign * t->charSpacing + t->xScale * run.maxX);
}

// The TrueType font of one laid-out text, selected into the memory context for its
// whole layout, then deselected and deleted.
class LayoutFont {
public:
    LayoutFont(CDC* dc, const CFontAttr& attr, int cellHeight) : m_dc(dc)
    {
        LOGFONT lf;
        attr.FillLogFont(&lf);
        // A negative lfHeight is matched against the character height, a positive one against the
        // cell height, which includes internal leading.
        lf.lfHeight = -cellHeight;
        if (m_font.CreateFontIndirect(&lf) && m_dc) {
            m_previous = m_dc->SelectObject(&m_font);
            m_selected = true;
        }
    }
    // Does its work only when the layout is left before Delete, for instance by an exception. The
    // body runs before m_font is destroyed, so the font is deselected first.
    ~LayoutFont()
    {
        if (m_selected)
            m_dc->SelectObject(m_previous);
    }
    int Delete()
    {
        // GDI objects must not be deleted while selected, so the previous font goes back first.
        // Clearing the flag keeps the destructor from restoring it a second time.
        if (m_selected) {
            m_dc->SelectObject(m_previous);
            m_selected = false;
        }
        return m_font.DeleteObject();
    }

private:
    CDC* m_dc;
    CFont m_font;
    CFont* m_previous = nullptr;
    bool m_selected = false;
};

}  // namespace

int TextLayoutWith(TextRenderContext& renderer, double widthFactor, double height, double angle, int mirror,
                   const CPt2& insertion, const char* text, CViewport* vp, TextSinkFn sink, void* user,
                   const CFontAttr* font)
{
    std::optional<LayoutFont> ttFont;
    if (font && font->IsTrueType()) {
        renderer.UseTrueType();
        ttFont.emplace(renderer.GetMemoryDC(), *font, renderer.GetCellHeight());
    } else {
        renderer.UseStrokeFont();
    }
    // From here on a null engine means TrueType measures.
    const CStrokeFontEngine* engine = renderer.GetActiveEngine();

    TextLayoutRec t = {};
    t.sink = sink;
    t.viewport = vp;
    t.mapping = vp ? vp->GetMapping() : nullptr;
    // With height 3 and ascent 100 the scale is 0.03 for the stroke font and 0.0399 for TrueType,
    // whose ascent is thus drawn 3.99 high.
    t.yScale = engine ? height / renderer.GetAscent() : height * kTrueTypeScale / renderer.GetAscent();
    t.xScale = t.yScale * widthFactor * (mirror ? -1.0 : 1.0);
    t.cosA = std::cos(angle);
    t.sinA = std::sin(angle);
    const GeoPt2 origin = {0.0, 0.0};
    // Rotates about zero because the pen position is added after the transformation.
    XfRotate(&origin, angle, &t.xform);
    t.spaceAdvance = height * (engine ? engine->GetSpaceRatio() : renderer.GetSpaceRatio());
    t.charSpacing = height * (engine ? engine->GetCharSpacing() : renderer.GetCharSpacing());
    t.pen = insertion;
    t.last = insertion;
    t.user = user;

    int line = 0;
    for (const char* p = text ? text : ""; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        // Carriage returns are dropped, so CR LF steps one line and a lone CR none.
        if (c == '\r')
            continue;
        if (c == '\n') {
            --line;
            // Lines start from the insertion point, not from the pen, so the width of the line
            // before has no effect. At height 10 the second line has down = -13: 13 below the
            // insertion point at angle 0, 13 to its right at 90 degrees.
            const double down = height * line * kLineSpacing;
            t.pen.x = insertion.x - down * t.sinA;
            t.pen.y = insertion.y + down * t.cosA;
            t.last = t.pen;
            continue;
        }
        TextLayoutChar(renderer, &t, c);
    }
    // Deleted by an explicit call because the destructor could not hand back the result.
    return ttFont ? ttFont->Delete() : 1;
}

int TextLayout(double widthFactor, double height, double angle, int mirror, const CPt2& insertion, const char* text,
               CViewport* vp, TextSinkFn sink, void* user, const CFontAttr* font)
{
    return TextLayoutWith(GetTextRenderer(), widthFactor, height, angle, mirror, insertion, text, vp, sink, user,
                          font);
}
