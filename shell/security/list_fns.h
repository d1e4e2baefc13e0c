// The Security page's list of lockable commands: one row per command of a rights table,
// sorted by its tool-tip text, each with a check box that shows whether User mode may run it.
#pragma once
#include "platform/owner_draw_list.h"

#include <string>
#include <vector>

class CSecurityTable;
class QWidget;

class CListFns : public COwnerDrawList {
public:
    // The list's widget in parent, its id as object name; without one the list keeps its
    // rows and selection by itself. The space bar acts as a double click.
    QWidget* Create(QWidget* parent, UINT nID);

    // The table whose commands are shown and whose flags the rows draw.
    void SetTable(const CSecurityTable* pTable) { m_pTable = pTable; }
    // One row per command of the table in slot order, kept sorted by text.
    void Fill();
    int GetCount() const { return int(m_rows.size()); }
    const std::string& GetText(int nIndex) const { return m_rows[size_t(nIndex)].text; }
    // The command id of a row, 0 outside the list.
    UINT GetItemData(int nIndex) const;
    // Selects the row (none outside the list) without notifying.
    void SetCurSel(int nIndex);

    // Item -1 draws only the focus rectangle. A row: the window colour, a check box 3
    // pixels in (an X when User mode may run the command), the text 7 pixels right of it
    // (grey when the table's own mode may not run it); a selected row inverted with the
    // focus rectangle.
    void DrawItem(CDC* pDC, const RECT& rcItem, int nItem, UINT itemAction, UINT itemState) const override;

private:
    class CWidget;
    struct Row {
        std::string text;
        UINT id;
    };
    const CSecurityTable* m_pTable = nullptr;
    std::vector<Row> m_rows;
};
