// Draw > Text: the text asked for first, then its insertion point and its height (a
// point or a typed value) with the text previewed at the cursor's height; one text a
// command.
#pragma once
#include "editor/draw_line.h"
#include "model/font_attr.h"

#include <string>

constexpr UINT IDS_EMPTY_TEXT = 4;
constexpr UINT IDS_TEXT_FAILED = 23;
constexpr UINT IDS_TEXT_ZERO_HEIGHT = 24;
constexpr UINT IDS_UNDO_DRAW_TEXT = 1021;
constexpr UINT IDS_ENTER_TEXT_HEIGHT = 1043;
constexpr UINT IDS_HEIGHT_LABEL = 1044;

// The text at the anchor, as high as the anchor's distance to the cursor, in red.
class CSelBkProcText : public CSelBkProcAnchored {
public:
    void SetText(const std::string* text, const CFontAttr* font)
    {
        m_text = text;
        m_font = font;
    }
    void Draw(CSelState* task, BOOL erase) override;

private:
    const std::string* m_text = nullptr;
    const CFontAttr* m_font = nullptr;
};

class CDrawText : public CStandard {
public:
    CDrawText(const std::string& text, const CFontAttr& font);
    ~CDrawText() override;
    UINT GetCommandId() override;
    void GetPrompt(std::string& out) override;
    void BeginStep1() override;
    void BeginStep2() override;
    // At step 2 a number opens Enter Text Height.
    BOOL OnChar(UINT ch, UINT repeat, UINT flags) override;
    BOOL Execute() override;
    const std::string& GetText() const { return m_text; }

private:
    CSelBkProcText m_preview;
    std::string m_text;
    CFontAttr m_font;
};

// Runs Enter Text until it gives a text or is cancelled (null).
CSelTask* CreateDrawTextTask();
