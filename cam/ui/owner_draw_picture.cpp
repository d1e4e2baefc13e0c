#include "cam/ui/owner_draw_picture.h"

#include "platform/dc.h"
#include "platform/gdi.h"

#include <QImage>
#include <QPainter>

COwnerDrawPicture::COwnerDrawPicture(QWidget* parent, UINT nID) : QWidget(parent)
{
    setObjectName(QString::number(nID));
}

void COwnerDrawPicture::paintEvent(QPaintEvent*)
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(QColor(GetRValue(GetSysColor(COLOR_BTNFACE)), GetGValue(GetSysColor(COLOR_BTNFACE)),
                      GetBValue(GetSysColor(COLOR_BTNFACE))));
    {
        CDC dc;
        dc.AttachImage(&image);
        DrawItem(&dc, RECT{0, 0, width(), height()});
    }
    QPainter(this).drawImage(0, 0, image);
}
