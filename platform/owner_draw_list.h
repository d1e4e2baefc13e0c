// An owner-drawn list box of fixed rows: each row is painted by the subclass's DrawItem, and
// the user's selection change and double click reach the owner's callbacks. Without a
// widget the list keeps its selection by itself.
#pragma once
#include "platform/dc.h"

#include <QListWidget>
#include <QPointer>

#include <functional>

class COwnerDrawList {
public:
    COwnerDrawList() = default;
    virtual ~COwnerDrawList() = default;
    COwnerDrawList(const COwnerDrawList&) = delete;
    COwnerDrawList& operator=(const COwnerDrawList&) = delete;

    QListWidget* GetWidget() const { return m_pList; }
    int GetCurSel() const { return m_nCurSel; }
    void SetOnSelChange(std::function<void()> fn) { m_onSelChange = std::move(fn); }
    void SetOnDblClk(std::function<void()> fn) { m_onDblClk = std::move(fn); }
    // Repaints one row, or every row for an index outside the list.
    void RedrawItem(int nIndex);
    virtual void DrawItem(CDC* pDC, const RECT& rcItem, int nItem, UINT itemAction, UINT itemState) const = 0;

protected:
    // Takes list as the widget, named by nID, with rows nHeight high.
    QListWidget* Adopt(QListWidget* list, UINT nID, int nHeight);
    // Selects the row (-1: none) without notifying.
    void Select(int nIndex);
    void DoubleClicked()
    {
        if (m_onDblClk)
            m_onDblClk();
    }

    int m_nCurSel = -1;

private:
    std::function<void()> m_onSelChange;
    std::function<void()> m_onDblClk;
    QPointer<QListWidget> m_pList;
};
