#include "shell/dlg_layer_list.h"

#include "platform/owner_draw_item.h"
#include "shell/widgets/layer_combo_row.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace {
constexpr int kItemHeight = 10;
}

QWidget* CListLayers::Create(QWidget* parent, UINT nID)
{
    m_pList = new QListWidget(parent);
    m_pList->setObjectName(QString::number(nID));
    m_pList->setItemDelegate(new COwnerDrawDelegate(
        [this](CDC* pDC, const RECT& rc, int nItem, UINT action, UINT state) {
            DrawItem(pDC, rc, nItem, action, state);
        },
        kItemHeight, m_pList));
    m_pList->setUniformItemSizes(true);
    for (size_t i = 0; i < m_layers.size(); ++i)
        m_pList->addItem(QString());
    QObject::connect(m_pList, &QListWidget::currentRowChanged, m_pList, [this](int row) {
        m_nCurSel = row;
        if (m_onSelChange)
            m_onSelChange();
    });
    QObject::connect(m_pList, &QListWidget::itemDoubleClicked, m_pList, [this] {
        if (m_onDblClk)
            m_onDblClk();
    });
    return m_pList;
}

int CListLayers::AddLayer(std::unique_ptr<CLayerEdit> layer)
{
    m_layers.push_back(std::move(layer));
    if (m_pList) {
        const QSignalBlocker block(m_pList);
        m_pList->addItem(QString());
    }
    return int(m_layers.size()) - 1;
}

int CListLayers::DeleteItem(int nIndex)
{
    if (!GetItem(nIndex))
        return 0;
    m_layers.erase(m_layers.begin() + nIndex);
    if (m_nCurSel == nIndex)
        m_nCurSel = -1;
    else if (m_nCurSel > nIndex)
        --m_nCurSel;
    if (m_pList) {
        const QSignalBlocker block(m_pList);
        delete m_pList->takeItem(nIndex);
        m_pList->setCurrentRow(m_nCurSel);
    }
    return 1;
}

CLayerEdit* CListLayers::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_layers[size_t(nIndex)].get() : nullptr;
}

void CListLayers::SetCurSel(int nIndex)
{
    m_nCurSel = GetItem(nIndex) ? nIndex : -1;
    if (m_pList) {
        const QSignalBlocker block(m_pList);
        m_pList->setCurrentRow(m_nCurSel);
    }
}

CLayerEdit* CListLayers::FindByName(const char* text) const
{
    for (int i = GetCount() - 1; i >= 0; --i) {
        if (LayerNamesEqual(m_layers[size_t(i)]->GetName(), text))
            return m_layers[size_t(i)].get();
    }
    return nullptr;
}

void CListLayers::RedrawItem(int nIndex)
{
    if (!m_pList)
        return;
    if (QListWidgetItem* item = m_pList->item(nIndex))
        m_pList->update(m_pList->indexFromItem(item));
    else
        m_pList->viewport()->update();
}

void CListLayers::DrawItem(CDC* pDC, const RECT& rcItem, int nItem, UINT itemAction, UINT itemState) const
{
    DrawLayerItem(pDC, rcItem, GetItem(nItem), itemAction, itemState);
}
