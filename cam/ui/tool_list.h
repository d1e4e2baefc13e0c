// The tool list of the Tool Library page: one 80-pixel entry per slot with the tool's outline
// drawn to one scale for all entries and its number below it.
#pragma once
#include "platform/windef.h"

#include <QListWidget>

class CDC;
class CTool;
class CToolLibrary;

// Fill flags: skip empty slots, skip the reference slot.
enum { LIST_TOOLS_SKIP_EMPTY = 1, LIST_TOOLS_SKIP_REFERENCE = 2 };

class CListTools : public QListWidget {
public:
    static constexpr int kItemHeight = 80;

    CListTools(QWidget* parent, UINT nID);

    // Adds the library's slots in order, each entry's text its slot, its data the tool.
    int Fill(const CToolLibrary& library, int flags);
    CTool* GetTool(int row) const;
    // The scale (pixels per inch) at which the tallest and widest tools fit an entry's picture.
    void UpdateScale();
    // Draws one entry (its picture area less the label strip at the bottom) as the list shows it.
    void DrawItem(CDC* dc, const RECT& rc, int row, bool selected, bool focused) const;

    double m_referenceHeight = 0;
    double m_scale = 0;
};
