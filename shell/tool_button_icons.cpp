#include "shell/tool_button_icons.h"

#include "platform/resource_ids.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace {

const QColor kInk(0, 0, 0);
const QColor kAccent(0, 0, 160);
const QColor kMarker(192, 0, 0);

void Letters(QPainter& p, const char* text, const QColor& color = kInk)
{
    QFont f("DejaVu Sans");
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(color);
    p.drawText(QRectF(0, 0, kToolButtonWidth, kToolButtonHeight), Qt::AlignCenter, QString::fromLatin1(text));
}

void Dot(QPainter& p, double x, double y, const QColor& color = kMarker)
{
    p.fillRect(QRectF(x - 1.5, y - 1.5, 3, 3), color);
}

void Page(QPainter& p)
{
    p.setPen(kInk);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({{6, 2}, {15, 2}, {19, 6}, {19, 19}, {6, 19}}));
    p.drawLine(QLineF(15, 2, 15, 6));
    p.drawLine(QLineF(15, 6, 19, 6));
}

// The snap buttons: a small figure with the snapped spot marked.
void SnapGlyph(QPainter& p, UINT nID)
{
    p.setPen(QPen(kAccent, 1.5));
    switch (nID) {
    case ID_SNAP_ENDPOINT: p.drawLine(QLineF(4, 17, 18, 5)); Dot(p, 18, 5); break;
    case ID_SNAP_MIDPOINT: p.drawLine(QLineF(3, 17, 21, 5)); Dot(p, 12, 11); break;
    case ID_SNAP_NEAR: p.drawLine(QLineF(3, 17, 21, 5)); Dot(p, 8, 13.7); break;
    case ID_SNAP_CENTER: p.drawEllipse(QRectF(5, 3, 14, 14)); Dot(p, 12, 10); break;
    case ID_SNAP_QUADRANT: p.drawEllipse(QRectF(5, 3, 14, 14)); Dot(p, 19, 10); break;
    case ID_SNAP_INTERSECTION: p.drawLine(QLineF(3, 17, 21, 4)); p.drawLine(QLineF(3, 4, 21, 17)); Dot(p, 12, 10.5); break;
    case ID_SNAP_PERPENDICULAR: p.drawLine(QLineF(3, 17, 21, 17)); p.drawLine(QLineF(12, 4, 12, 17)); Dot(p, 12, 17); break;
    case ID_SNAP_TANGENT: p.drawEllipse(QRectF(7, 6, 11, 11)); p.drawLine(QLineF(2, 6, 22, 6)); Dot(p, 12.5, 6); break;
    case ID_SNAP_POINT: Dot(p, 12, 10, kAccent); p.setPen(kMarker); p.drawEllipse(QRectF(8, 6, 8, 8)); break;
    default: break;
    }
}

void Draw(QPainter& p, UINT nID)
{
    p.setPen(QPen(kInk, 1.2));
    switch (nID) {
    case ID_FILE_NEW: Page(p); break;
    case ID_FILE_OPEN:
        p.setBrush(QColor(230, 200, 90));
        p.drawPolygon(QPolygonF({{3, 6}, {9, 6}, {11, 8}, {20, 8}, {20, 18}, {3, 18}}));
        break;
    case ID_FILE_IMPORT: Page(p); p.setPen(QPen(kAccent, 2)); p.drawLine(QLineF(1, 11, 11, 11)); p.drawLine(QLineF(8, 8, 11, 11)); p.drawLine(QLineF(8, 14, 11, 11)); break;
    case ID_FILE_SAVE:
        p.setBrush(QColor(60, 60, 140));
        p.drawRect(QRectF(4, 3, 16, 16));
        p.fillRect(QRectF(7, 3.5, 10, 6), Qt::white);
        break;
    case ID_EDIT_COPY: p.setBrush(Qt::white); p.drawRect(QRectF(4, 3, 10, 12)); p.drawRect(QRectF(9, 7, 10, 12)); break;
    case ID_FILE_PRINT:
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(3, 9, 18, 7));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 10, 6));
        break;
    case ID_APP_ABOUT: Letters(p, "?", kAccent); break;
    case ID_VIEW_SHOW_GRID:
        for (int x = 5; x <= 19; x += 4)
            for (int y = 4; y <= 17; y += 4)
                p.drawPoint(x, y);
        break;
    case ID_VIEW_SHOW_ENDPOINTS: p.drawLine(QLineF(5, 16, 19, 5)); Dot(p, 5, 16); Dot(p, 19, 5); break;
    case ID_VIEW_SHOW_TEXT: Letters(p, "Abc"); break;
    case ID_VIEW_PAN:
        p.setPen(QPen(kAccent, 1.5));
        p.drawLine(QLineF(12, 3, 12, 18));
        p.drawLine(QLineF(4, 10.5, 20, 10.5));
        break;
    case ID_VIEW_REDRAW: p.setPen(QPen(kAccent, 1.5)); p.drawArc(QRectF(5, 4, 14, 13), 60 * 16, 280 * 16); break;
    case ID_SNAP_ORTHO: p.setPen(QPen(kAccent, 1.5)); p.drawLine(QLineF(5, 4, 5, 17)); p.drawLine(QLineF(5, 17, 19, 17)); break;
    case ID_SNAP_GRID:
        for (int x = 5; x <= 19; x += 4)
            for (int y = 4; y <= 17; y += 4)
                p.drawPoint(x, y);
        Dot(p, 13, 12);
        break;
    case ID_MODIFY_DELETE: p.setPen(QPen(kMarker, 2)); p.drawLine(QLineF(6, 4, 18, 17)); p.drawLine(QLineF(18, 4, 6, 17)); break;
    case ID_MODIFY_MOVE:
        p.drawRect(QRectF(3, 9, 7, 7));
        p.setPen(QPen(kAccent, 1.5));
        p.drawLine(QLineF(10, 9, 20, 4));
        p.drawLine(QLineF(16, 4, 20, 4));
        break;
    case ID_MODIFY_COPY: p.drawRect(QRectF(3, 9, 7, 7)); p.setPen(kAccent); p.drawRect(QRectF(13, 3, 7, 7)); break;
    case ID_DRAW_LINE: p.drawLine(QLineF(4, 17, 20, 4)); break;
    case ID_DRAW_ARC3P: p.drawArc(QRectF(4, 4, 16, 22), 10 * 16, 160 * 16); Dot(p, 4.5, 13); Dot(p, 12, 4); Dot(p, 19.5, 13); break;
    case ID_DRAW_ARC_RADIUS: p.drawArc(QRectF(4, 4, 16, 22), 10 * 16, 160 * 16); p.setPen(kAccent); p.drawLine(QLineF(12, 15, 19, 8)); break;
    case ID_DRAW_RECTANGLE: p.drawRect(QRectF(4, 5, 16, 11)); break;
    case ID_DRAW_CIRCLE: p.drawEllipse(QRectF(5, 3, 14, 14)); break;
    case ID_DRAW_POINT: Dot(p, 12, 10, kInk); break;
    case ID_DRAW_TEXT: Letters(p, "A"); break;
    case ID_MODIFY_OFFSET: p.drawLine(QLineF(3, 15, 21, 15)); p.setPen(kAccent); p.drawLine(QLineF(3, 7, 21, 7)); break;
    case ID_MODIFY_SCALE: p.drawRect(QRectF(3, 11, 6, 6)); p.setPen(kAccent); p.drawRect(QRectF(3, 3, 14, 14)); break;
    case ID_MODIFY_TEXT: Letters(p, "A*"); break;
    case ID_MODIFY_MIRROR:
        p.drawPolygon(QPolygonF({{3, 16}, {9, 16}, {9, 6}}));
        p.setPen(kAccent);
        p.drawPolygon(QPolygonF({{21, 16}, {15, 16}, {15, 6}}));
        p.setPen(Qt::DashLine);
        p.drawLine(QLineF(12, 3, 12, 19));
        break;
    case ID_MODIFY_TRIM: p.drawLine(QLineF(15, 3, 15, 18)); p.setPen(kAccent); p.drawLine(QLineF(3, 10, 15, 10)); break;
    case ID_MODIFY_BREAK: p.drawLine(QLineF(3, 10, 10, 10)); p.drawLine(QLineF(14, 10, 21, 10)); break;
    case ID_MODIFY_ROTATE: p.drawLine(QLineF(5, 16, 19, 16)); p.setPen(kAccent); p.drawLine(QLineF(5, 16, 16, 5)); break;
    case ID_MODIFY_FILLET: p.drawLine(QLineF(4, 17, 4, 10)); p.drawArc(QRectF(4, 4, 12, 12), 90 * 16, 90 * 16); p.drawLine(QLineF(10, 4, 20, 4)); break;
    case ID_MODIFY_EXPLODE: p.setPen(kAccent); p.drawLine(QLineF(12, 10, 4, 4)); p.drawLine(QLineF(12, 10, 20, 4)); p.drawLine(QLineF(12, 10, 4, 17)); p.drawLine(QLineF(12, 10, 20, 17)); break;
    case ID_SNAP_SETUP: Letters(p, "Set"); break;
    case ID_SNAP_SNAPS: Letters(p, "Sn", kMarker); break;
    case ID_VIEW_ZOOM_IN: Letters(p, "Z+"); break;
    case ID_VIEW_ZOOM_OUT: Letters(p, "Z-"); break;
    case ID_VIEW_ZOOM_BOX: p.setPen(Qt::DashLine); p.drawRect(QRectF(4, 4, 16, 13)); break;
    case ID_VIEW_ZOOM_ALL: Letters(p, "All"); break;
    case ID_VIEW_ZOOM_PREVIOUS: Letters(p, "Zp"); break;
    case ID_TOOLS_GROUP: p.drawRect(QRectF(3, 4, 7, 6)); p.drawEllipse(QRectF(12, 9, 8, 8)); p.setPen(Qt::DotLine); p.drawRect(QRectF(1, 2, 21, 17)); break;
    case ID_TOOLS_UNGROUP: p.drawRect(QRectF(3, 4, 7, 6)); p.drawEllipse(QRectF(12, 9, 8, 8)); break;
    case ID_MEASURE_DISTANCE: p.drawLine(QLineF(3, 10, 21, 10)); p.drawLine(QLineF(3, 6, 3, 14)); p.drawLine(QLineF(21, 6, 21, 14)); break;
    case ID_MEASURE_ANGLE: p.drawLine(QLineF(4, 17, 20, 17)); p.drawLine(QLineF(4, 17, 18, 5)); p.setPen(kAccent); p.drawArc(QRectF(-4, 9, 16, 16), 0, 40 * 16); break;
    case ID_TOOLS_QUERY: Letters(p, "i", kAccent); break;
    case ID_ENGRAVE: p.setPen(QPen(kInk, 2)); p.drawLine(QLineF(12, 2, 12, 13)); p.setPen(kMarker); p.drawLine(QLineF(4, 18, 20, 18)); break;
    case ID_ENGRAVING_SETUP: Letters(p, "CAM"); break;
    default: SnapGlyph(p, nID); break;
    }
}

}  // namespace

QImage ToolButtonImage(UINT nID)
{
    QImage image(kToolButtonWidth, kToolButtonHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Draw(p, nID);
    return image;
}

QIcon ToolButtonIcon(UINT nID)
{
    return QIcon(QPixmap::fromImage(ToolButtonImage(nID)));
}
