// The drop-down lists of the 16 palette colours: entry i is palette index i, so the
// selection is the colour index.
#pragma once
#include "platform/dc.h"

#include "platform/owner_draw_combo.h"

#include <QPointer>

#include <functional>

class QWidget;

class CColorList {
public:
    CColorList() = default;
    virtual ~CColorList() = default;
    CColorList(const CColorList&) = delete;
    CColorList& operator=(const CColorList&) = delete;

    // The control's widget in parent, its id as object name. Without one the list keeps
    // its entries and selection by itself.
    QWidget* Create(QWidget* parent, UINT nID);
    QWidget* GetWidget() const;

    void SetItemHeight(int nHeight) { m_nItemHeight = nHeight; }
    int GetItemHeight() const { return m_nItemHeight; }
    // Adds the 16 entries; the selection field is 4 pixels higher than a row.
    void FillColors();
    int GetCount() const { return m_nCount; }
    int GetCurSel() const { return m_nCurSel; }
    // -1 or an index outside the entries selects none; returns the selection (CB_ERR: none).
    int SetCurSel(int nIndex);
    // Called with the new selection when the user chooses an entry.
    void SetOnSelChange(std::function<void(int)> fn) { m_onSelChange = std::move(fn); }
    // The height of every entry.
    int MeasureItem(int nItem) const;
    // Item -1 draws only the focus rectangle. A whole or selection drawing fills the item
    // white, marks a selected item with the focus rectangle and shows the colour inset by 2
    // pixels with a black frame.
    virtual void DrawItem(CDC* pDC, const RECT& rcItem, int nItem, UINT itemAction, UINT itemState);
    // Repaints the widget, when there is one.
    void Invalidate();

protected:
    // Fills the swatch rectangle with the colour of nItem.
    virtual void FillSwatch(CDC* pDC, const RECT& rcSwatch, int nItem);

private:
    int m_nItemHeight = 14;
    int m_nCount = 0;
    int m_nCurSel = -1;
    std::function<void(int)> m_onSelChange;
    QPointer<COwnerDrawCombo> m_pCombo;
};
