#include "shell/dlg_desc_btn.h"

#include "platform/gdi.h"

#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <QWidget>

namespace {

// Shows the box: each paint draws the whole item into an image through a device context.
class CDescBtnWidget : public QWidget {
public:
    CDescBtnWidget(CDescBtn& box, QWidget* parent) : QWidget(parent), m_box(box) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QImage image(size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            CDC dc;
            dc.AttachImage(&image);
            const RECT rc = {0, 0, width(), height()};
            m_box.DrawItem(&dc, rc, ODA_DRAWENTIRE);
        }
        QPainter painter(this);
        painter.drawImage(0, 0, image);
    }

private:
    CDescBtn& m_box;
};

}  // namespace

QWidget* CDescBtn::Create(QWidget* parent, UINT nID)
{
    m_pWidget = new CDescBtnWidget(*this, parent);
    m_pWidget->setObjectName(QString::number(nID));
    return m_pWidget;
}

void CDescBtn::Invalidate()
{
    if (m_pWidget)
        m_pWidget->update();
}

void CDescBtn::DrawItem(CDC* pDC, const RECT& rcItem, UINT itemAction)
{
    if (!(itemAction & ODA_DRAWENTIRE))
        return;
    pDC->FillRect(&rcItem, GetStockBrush(LTGRAY_BRUSH));
    CFont* previous = pDC->SelectObject(&m_font);
    // The grey stays behind the letters.
    const int previousMode = pDC->SetBkMode(TRANSPARENT);
    RECT rc = rcItem;
    pDC->DrawText(m_strText.c_str(), &rc, DT_WORDBREAK | DT_NOPREFIX);
    pDC->SetBkMode(previousMode);
    pDC->SelectObject(previous);
}
