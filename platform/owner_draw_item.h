// Owner-drawn rows of Qt list and combo controls: each row is painted by the control's own
// DrawItem through a device context over an image, as the program's list controls draw.
#pragma once
#include "platform/dc.h"

#include <QStyledItemDelegate>

#include <functional>

// Owner-draw actions.
constexpr UINT ODA_DRAWENTIRE = 0x0001;
constexpr UINT ODA_SELECT = 0x0002;
constexpr UINT ODA_FOCUS = 0x0004;

// Owner-draw item states.
constexpr UINT ODS_SELECTED = 0x0001;
constexpr UINT ODS_FOCUS = 0x0010;

// Draws one row: rectangle, row index (-1 for an empty control), action and state.
using OwnerDrawFn = std::function<void(CDC* pDC, const RECT& rcItem, int nItem, UINT action, UINT state)>;

class COwnerDrawDelegate : public QStyledItemDelegate {
public:
    // Rows of nHeight pixels, each drawn by draw.
    COwnerDrawDelegate(OwnerDrawFn draw, int nHeight, QObject* parent);
    void SetHeight(int nHeight) { m_nHeight = nHeight; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    OwnerDrawFn m_draw;
    int m_nHeight;
};

// The rectangle moved inwards by dx at left and right and dy at top and bottom.
inline RECT InsetRect(const RECT& rc, int dx, int dy)
{
    return RECT{rc.left + dx, rc.top + dy, rc.right - dx, rc.bottom - dy};
}

// Paints a rectangle of the painter through draw, as one owner-drawn item.
void PaintOwnerDrawn(QPainter& painter, const QRect& rect, const OwnerDrawFn& draw, int nItem, UINT action,
                     UINT state);
