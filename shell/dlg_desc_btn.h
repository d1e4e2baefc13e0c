// The owner-drawn box of the template chooser that shows the chosen template's description.
#pragma once
#include "platform/dc.h"
#include "platform/owner_draw_item.h"
#include "shell/widgets/small_fixed_font.h"

#include <QPointer>
#include <QWidget>

#include <string>

class CDescBtn {
public:
    CDescBtn() = default;
    CDescBtn(const CDescBtn&) = delete;
    CDescBtn& operator=(const CDescBtn&) = delete;

    // The box's widget in parent (its id as object name); the box paints through DrawItem.
    QWidget* Create(QWidget* parent, UINT nID);
    // Windows-1252.
    void SetWindowText(const std::string& text) { m_strText = text; }
    const std::string& GetWindowText() const { return m_strText; }
    // Repaints the widget, when there is one.
    void Invalidate();
    // A full redraw fills the rectangle light grey and writes the text in it with the small
    // font, word-wrapped, an ampersand shown as itself; other actions draw nothing.
    void DrawItem(CDC* pDC, const RECT& rcItem, UINT itemAction);

private:
    std::string m_strText;
    CSmallFixedFont m_font;
    QPointer<QWidget> m_pWidget;
};
