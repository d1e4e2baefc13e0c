#include "cam/ui/tool_list.h"

#include "cam/tool_library.h"
#include "kernel/geo_tol.h"
#include "platform/dc.h"
#include "platform/gdi.h"

#include <QImage>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kLabelStrip = 13;

// The tool's picture area within an entry.
RECT PictureArea(const RECT& rc)
{
    return RECT{rc.left + 2, rc.top + 2, rc.right - 2, rc.bottom - kLabelStrip - 2};
}

// Paints each entry through the list's own drawing, into an image of the entry.
class ToolItemDelegate : public QStyledItemDelegate {
public:
    explicit ToolItemDelegate(CListTools* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QImage image(option.rect.size(), QImage::Format_RGB32);
        {
            CDC dc;
            dc.AttachImage(&image);
            m_list->DrawItem(&dc, RECT{0, 0, image.width(), image.height()}, index.row(),
                             option.state & QStyle::State_Selected, option.state & QStyle::State_HasFocus);
        }
        painter->drawImage(option.rect.topLeft(), image);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), CListTools::kItemHeight);
    }

private:
    CListTools* m_list;
};

}  // namespace

CListTools::CListTools(QWidget* parent, UINT nID) : QListWidget(parent)
{
    setObjectName(QString::number(nID));
    setItemDelegate(new ToolItemDelegate(this));
    setUniformItemSizes(true);
}

int CListTools::Fill(const CToolLibrary& library, int flags)
{
    for (int slot = 0; slot < library.GetToolCount(); ++slot) {
        CTool* tool = library.GetTool(slot);
        if ((slot == 0 && (flags & LIST_TOOLS_SKIP_REFERENCE)) || !tool ||
            (tool->Type == TOOL_UNDEFINED && (flags & LIST_TOOLS_SKIP_EMPTY)))
            continue;
        QListWidgetItem* item = new QListWidgetItem(QString::number(slot), this);
        item->setData(Qt::UserRole, QVariant::fromValue(quintptr(tool)));
    }
    return 1;
}

CTool* CListTools::GetTool(int row) const
{
    const QListWidgetItem* it = item(row);
    return it ? reinterpret_cast<CTool*>(it->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

void CListTools::UpdateScale()
{
    double tallest = -1e99, widest = -1e99;
    for (int row = 0; row < count(); ++row) {
        const CTool* tool = GetTool(row);
        tallest = std::max(tallest, tool->Height);
        widest = std::max(widest, tool->Diam);
        if (tool->Type == TOOL_TAPERED_END_MILL)
            widest = std::max(widest, tool->Extra2);
    }
    tallest += m_referenceHeight;
    const RECT area = PictureArea(RECT{0, 0, viewport()->width(), kItemHeight});
    // Without a tool of positive size there is nothing to fit: no picture rather than an
    // endless scale.
    const double scale = widest > 0 && tallest > 0
                             ? std::min((area.right - area.left) / widest, (area.bottom - area.top) / tallest)
                             : 0;
    if (std::fabs(scale - m_scale) > g_geoZeroTol) {
        m_scale = scale;
        viewport()->update();
    }
}

void CListTools::DrawItem(CDC* dc, const RECT& rc, int row, bool selected, bool focused) const
{
    const CTool* tool = GetTool(row);
    if (!tool) {
        if (focused)
            dc->DrawFocusRect(&rc);
        return;
    }
    CBrush window(GetSysColor(COLOR_WINDOW));
    dc->FillRect(&rc, &window);
    CGdiObject* oldPen = dc->SelectStockObject(BLACK_PEN);
    tool->DrawSilhouette(dc, PictureArea(rc), m_scale, m_referenceHeight);
    dc->SelectObject(oldPen);
    char label[32];
    std::snprintf(label, sizeof label, "Tool %02d", item(row)->text().toInt());
    RECT strip{rc.left, rc.bottom - 15, rc.right, rc.bottom};
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(label, &strip, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    if (selected) {
        if (focused)
            dc->InvertRect(&rc);
        else
            dc->DrawFocusRect(&rc);
    }
}
