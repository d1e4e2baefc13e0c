#include "platform/owner_draw_list.h"

#include "platform/owner_draw_item.h"

#include <QSignalBlocker>

QListWidget* COwnerDrawList::Adopt(QListWidget* list, UINT nID, int nHeight)
{
    m_pList = list;
    list->setObjectName(QString::number(nID));
    list->setItemDelegate(new COwnerDrawDelegate(
        [this](CDC* pDC, const RECT& rc, int nItem, UINT action, UINT state) {
            DrawItem(pDC, rc, nItem, action, state);
        },
        nHeight, list));
    list->setUniformItemSizes(true);
    QObject::connect(list, &QListWidget::currentRowChanged, list, [this](int row) {
        m_nCurSel = row;
        if (m_onSelChange)
            m_onSelChange();
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [this] { DoubleClicked(); });
    return list;
}

void COwnerDrawList::Select(int nIndex)
{
    m_nCurSel = nIndex;
    if (m_pList) {
        const QSignalBlocker block(m_pList);
        m_pList->setCurrentRow(m_nCurSel);
    }
}

void COwnerDrawList::RedrawItem(int nIndex)
{
    if (!m_pList)
        return;
    if (QListWidgetItem* item = m_pList->item(nIndex))
        m_pList->update(m_pList->indexFromItem(item));
    else
        m_pList->viewport()->update();
}
