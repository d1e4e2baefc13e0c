#include "platform/owner_draw_item.h"

#include <QImage>
#include <QPainter>

COwnerDrawDelegate::COwnerDrawDelegate(OwnerDrawFn draw, int nHeight, QObject* parent)
    : QStyledItemDelegate(parent), m_draw(std::move(draw)), m_nHeight(nHeight)
{
}

void COwnerDrawDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const UINT state = (option.state & QStyle::State_Selected) ? ODS_SELECTED : 0;
    PaintOwnerDrawn(*painter, option.rect, m_draw, index.row(), ODA_DRAWENTIRE, state);
}

QSize COwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), m_nHeight);
}

void PaintOwnerDrawn(QPainter& painter, const QRect& rect, const OwnerDrawFn& draw, int nItem, UINT action,
                     UINT state)
{
    if (rect.isEmpty())
        return;
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CDC dc;
        dc.AttachImage(&image);
        const RECT rc = {0, 0, rect.width(), rect.height()};
        draw(&dc, rc, nItem, action, state);
    }
    painter.drawImage(rect.topLeft(), image);
}
