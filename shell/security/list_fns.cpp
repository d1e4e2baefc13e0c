#include "shell/security/list_fns.h"

#include "model/small_font.h"
#include "model/string_halves.h"
#include "platform/gdi.h"
#include "platform/owner_draw_item.h"
#include "shell/security/security_table.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>

#include <algorithm>
#include <strings.h>

namespace {
constexpr int kItemHeight = 16;
}

// The space bar toggles a row like a double click; every other key keeps its meaning.
class CListFns::CWidget : public QListWidget {
public:
    CWidget(CListFns& owner, QWidget* parent) : QListWidget(parent), m_owner(owner) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Space) {
            m_owner.DoubleClicked();
            return;
        }
        QListWidget::keyPressEvent(event);
    }

private:
    CListFns& m_owner;
};

QWidget* CListFns::Create(QWidget* parent, UINT nID)
{
    QListWidget* list = Adopt(new CWidget(*this, parent), nID, kItemHeight);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

void CListFns::Fill()
{
    m_rows.clear();
    m_nCurSel = -1;
    for (int slot = 0; m_pTable && slot < m_pTable->GetCount(); ++slot) {
        const UINT id = m_pTable->GetKeyAt(slot);
        if (id == 0)  // an empty slot names no command
            continue;
        Row row{LoadStringAfterNewline(id), id};
        // A sorted list box orders its rows by text without regard to case.
        const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), row, [](const Row& a, const Row& b) {
            return strcasecmp(a.text.c_str(), b.text.c_str()) < 0;
        });
        m_rows.insert(at, std::move(row));
    }
    if (QListWidget* list = GetWidget()) {
        const QSignalBlocker block(list);
        list->clear();
        for (size_t i = 0; i < m_rows.size(); ++i)
            list->addItem(QString());
    }
}

UINT CListFns::GetItemData(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_rows[size_t(nIndex)].id : 0;
}

void CListFns::SetCurSel(int nIndex)
{
    Select(nIndex >= 0 && nIndex < GetCount() ? nIndex : -1);
}

void CListFns::DrawItem(CDC* pDC, const RECT& rcItem, int nItem, UINT itemAction, UINT itemState) const
{
    if (nItem == -1) {
        pDC->DrawFocusRect(&rcItem);
        return;
    }
    if (!(itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) || nItem < 0 || nItem >= GetCount())
        return;
    const Row& row = m_rows[size_t(nItem)];
    pDC->FillSolidRect(&rcItem, GetSysColor(COLOR_WINDOW));

    const int side = std::max(0, int(rcItem.bottom - rcItem.top) - 4);
    const RECT box = {rcItem.left + 3, rcItem.top + 2, rcItem.left + 3 + side, rcItem.top + 2 + side};
    pDC->FrameRect(&box, GetStockBrush(BLACK_BRUSH));
    const bool allowedInUser = m_pTable && m_pTable->IsAllowedIn(uint16_t(row.id), 0);
    if (allowedInUser) {
        CPen* old = pDC->SelectObject(GetStockPen(BLACK_PEN));
        pDC->MoveTo(box.left, box.top);
        pDC->LineTo(box.right, box.bottom);
        pDC->MoveTo(box.left, box.bottom - 1);
        pDC->LineTo(box.right, box.top - 1);
        pDC->SelectObject(old);
    }

    const bool allowedNow = m_pTable && m_pTable->IsAllowed(uint16_t(row.id));
    const COLORREF oldText = pDC->SetTextColor(GetSysColor(allowedNow ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* oldFont = pDC->SelectObject(GetSmallFont());
    RECT rcText = {box.right + 7, rcItem.top, rcItem.right, rcItem.bottom};
    pDC->DrawText(row.text.c_str(), &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    pDC->SelectObject(oldFont);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);

    if (itemState & ODS_SELECTED) {
        pDC->InvertRect(&rcItem);
        pDC->DrawFocusRect(&rcItem);
    }
}
