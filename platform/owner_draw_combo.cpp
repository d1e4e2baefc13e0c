#include "platform/owner_draw_combo.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

COwnerDrawCombo::COwnerDrawCombo(OwnerDrawFn draw, int nItemHeight, QWidget* parent)
    : QComboBox(parent), m_draw(std::move(draw)), m_pDelegate(new COwnerDrawDelegate(m_draw, nItemHeight, this))
{
    setItemDelegate(m_pDelegate);
}

void COwnerDrawCombo::SetItemHeight(int nHeight)
{
    m_pDelegate->SetHeight(nHeight);
}

void COwnerDrawCombo::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const UINT state = hasFocus() ? ODS_SELECTED | ODS_FOCUS : 0;
    PaintOwnerDrawn(painter, field, m_draw, currentIndex(), ODA_DRAWENTIRE, state);
}
