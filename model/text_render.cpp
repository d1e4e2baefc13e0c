#include "model/text_render.h"

#include "glyfex/glyfex.h"
#include "platform/dc.h"
#include "platform/font.h"
#include "platform/resource_ids.h"
#include "platform/winapp.h"

#include <new>

namespace {

constexpr int kDefaultCellHeight = 288;
// Larger cells gain nothing and strain the rasteriser's fixed-point sizes.
constexpr int kMaxCellHeight = 16384;

}  // namespace

TextRenderContext::TextRenderContext() = default;
TextRenderContext::~TextRenderContext() = default;

int TextRenderContext::Init()
{
    if (m_memDC)
        return 1;
    m_engine.LoadFromResource(IDR_STROKE_FONT, "StrokeFont");
    if (!m_settingsRead) {
        m_settingsRead = true;
        if (CWinApp* app = AfxGetApp()) {
            m_charSpacing = app->GetProfileInt("Render", "CharSpacing", 5) / 100.0;
            m_spaceRatio = app->GetProfileInt("Render", "SpaceRatio", 30) / 100.0;
            const int cell = app->GetProfileInt("Render", "FontHeight", kDefaultCellHeight);
            // A cell of no height would divide the TrueType scale by zero.
            m_cellHeight = (cell > 0 && cell <= kMaxCellHeight) ? cell : kDefaultCellHeight;
        }
    }
    std::unique_ptr<CDC> dc(new (std::nothrow) CDC);
    if (!dc)
        return 0;
    dc->CreateCompatibleDC(nullptr);
    m_memDC = std::move(dc);
    return 1;
}

void TextRenderContext::RenderChar(int code, GlyphSink* sink)
{
    if (m_active)
        m_active->RenderGlyph(m_memDC.get(), code, sink);
    else
        RenderCharacter(m_memDC.get(), code, sink);
}

double TextRenderContext::GetAscent() const
{
    if (m_active)
        return 10000.0;
    TEXTMETRIC tm;
    if (m_memDC && GetTextMetrics(m_memDC.get(), &tm) && tm.tmAscent > 0)
        return tm.tmAscent;
    return m_cellHeight;
}

TextRenderContext& GetTextRenderer()
{
    static TextRenderContext renderer;
    return renderer;
}

int InitTextRenderer()
{
    return GetTextRenderer().Init();
}
