// The process's text renderer: the memory device context whose selected TrueType font
// Glyfex reads, the built-in stroke font, and the "Render" spacing settings.
#pragma once

#include "glyfex/glyph_sink.h"
#include "model/stroke_font.h"

#include <memory>

class CDC;

class TextRenderContext {
public:
    TextRenderContext();
    ~TextRenderContext();
    TextRenderContext(const TextRenderContext&) = delete;
    TextRenderContext& operator=(const TextRenderContext&) = delete;

    // 1 at once when the memory context exists. Else loads the stroke font (a refused
    // font leaves the engine empty), reads the settings the first time, and makes the
    // memory context; 0 when it cannot be made.
    int Init();

    // The glyph source of the text being laid out: the stroke engine, or TrueType.
    void UseStrokeFont() { m_active = m_engine.IsLoaded() ? &m_engine : nullptr; }
    void UseTrueType() { m_active = nullptr; }
    const CStrokeFontEngine* GetActiveEngine() const { return m_active; }
    void RenderChar(int code, GlyphSink* sink);
    // Glyph units of the text height: 10000 for the stroke font, else the ascent of the
    // memory context's font (the TrueType cell height when it has none).
    double GetAscent() const;

    CStrokeFontEngine& GetEngine() { return m_engine; }
    CDC* GetMemoryDC() const { return m_memDC.get(); }
    double GetCharSpacing() const { return m_charSpacing; }
    double GetSpaceRatio() const { return m_spaceRatio; }
    int GetCellHeight() const { return m_cellHeight; }

private:
    std::unique_ptr<CDC> m_memDC;
    const CStrokeFontEngine* m_active = nullptr;
    CStrokeFontEngine m_engine;
    double m_charSpacing = 0.05;
    double m_spaceRatio = 0.30;
    int m_cellHeight = 288;
    bool m_settingsRead = false;
};

// The one renderer, made on first use.
TextRenderContext& GetTextRenderer();
int InitTextRenderer();
