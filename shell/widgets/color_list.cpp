#include "shell/widgets/color_list.h"

#include "model/palette.h"
#include "platform/gdi.h"
#include "platform/owner_draw_combo.h"
#include "platform/owner_draw_item.h"

QWidget* CColorList::Create(QWidget* parent, UINT nID)
{
    m_pCombo = new COwnerDrawCombo(
        [this](CDC* pDC, const RECT& rc, int nItem, UINT action, UINT state) {
            DrawItem(pDC, rc, nItem, action, state);
        },
        m_nItemHeight, parent);
    m_pCombo->setObjectName(QString::number(nID));
    for (int i = 0; i < m_nCount; ++i)
        m_pCombo->addItem(QString());
    m_pCombo->setCurrentIndex(m_nCurSel);
    QObject::connect(m_pCombo, QOverload<int>::of(&QComboBox::activated), m_pCombo, [this](int nIndex) {
        m_nCurSel = nIndex;
        if (m_onSelChange)
            m_onSelChange(nIndex);
    });
    return m_pCombo;
}

QWidget* CColorList::GetWidget() const
{
    return m_pCombo;
}

void CColorList::FillColors()
{
    for (int i = 0; i < PALETTE_SIZE; ++i) {
        ++m_nCount;
        if (m_pCombo)
            m_pCombo->addItem(QString());
    }
    if (m_pCombo) {
        m_pCombo->SetFieldHeight(m_nItemHeight + 4);
        m_pCombo->SetItemHeight(m_nItemHeight);
    }
}

int CColorList::SetCurSel(int nIndex)
{
    m_nCurSel = nIndex >= 0 && nIndex < m_nCount ? nIndex : -1;
    if (m_pCombo)
        m_pCombo->setCurrentIndex(m_nCurSel);
    return m_nCurSel;
}

int CColorList::MeasureItem(int) const
{
    return m_nItemHeight;
}

void CColorList::DrawItem(CDC* pDC, const RECT& rcItem, int nItem, UINT itemAction, UINT itemState)
{
    if (nItem == -1) {
        pDC->DrawFocusRect(&rcItem);
        return;
    }
    if (!(itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        return;
    pDC->FillSolidRect(&rcItem, RGB(255, 255, 255));
    if (itemState & ODS_SELECTED)
        pDC->DrawFocusRect(&rcItem);
    const RECT rcSwatch = InsetRect(rcItem, 2, 2);
    FillSwatch(pDC, rcSwatch, nItem);
    pDC->FrameRect(&rcSwatch, GetStockBrush(BLACK_BRUSH));
}

void CColorList::FillSwatch(CDC* pDC, const RECT& rcSwatch, int nItem)
{
    pDC->FillSolidRect(&rcSwatch, PaletteColor(nItem));
}

void CColorList::Invalidate()
{
    if (m_pCombo)
        m_pCombo->update();
}
