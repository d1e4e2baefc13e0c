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
    Adopt(new QListWidget(parent), nID, kItemHeight);
    for (size_t i = 0; i < m_layers.size(); ++i)
        GetWidget()->addItem(QString());
    return GetWidget();
}

int CListLayers::AddLayer(std::unique_ptr<CLayerEdit> layer)
{
    m_layers.push_back(std::move(layer));
    if (QListWidget* list = GetWidget()) {
        const QSignalBlocker block(list);
        list->addItem(QString());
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
    if (QListWidget* list = GetWidget()) {
        const QSignalBlocker block(list);
        delete list->takeItem(nIndex);
        list->setCurrentRow(m_nCurSel);
    }
    return 1;
}

CLayerEdit* CListLayers::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_layers[size_t(nIndex)].get() : nullptr;
}

void CListLayers::SetCurSel(int nIndex)
{
    Select(GetItem(nIndex) ? nIndex : -1);
}

CLayerEdit* CListLayers::FindByName(const char* text) const
{
    for (int i = GetCount() - 1; i >= 0; --i) {
        if (LayerNamesEqual(m_layers[size_t(i)]->GetName(), text))
            return m_layers[size_t(i)].get();
    }
    return nullptr;
}

void CListLayers::DrawItem(CDC* pDC, const RECT& rcItem, int nItem, UINT itemAction, UINT itemState) const
{
    DrawLayerItem(pDC, rcItem, GetItem(nItem), itemAction, itemState);
}
