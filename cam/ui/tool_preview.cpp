#include "cam/ui/tool_preview.h"

#include "cam/cam_app_hooks.h"
#include "cam/cam_info.h"
#include "cam/tool_library.h"
#include "platform/dc.h"
#include "platform/gdi.h"

namespace {

constexpr int kPictureWidth = 64, kPictureHeight = 96;

// A cutter of the type in proportions that show what tells it apart.
CTool SampleTool(int type)
{
    CTool tool;
    tool.Type = type;
    tool.Diam = type == TOOL_TAPERED_END_MILL ? 0.1 : 0.5;
    tool.Height = 1.2;
    if (type == TOOL_BULL_MILL)
        tool.Extra1 = 0.1;
    if (type == TOOL_TAPERED_END_MILL) {
        tool.Extra1 = 40;
        tool.Extra2 = 0.5;
    }
    return tool;
}

}  // namespace

UINT ToolTypeBitmap(int type)
{
    static const UINT kBitmaps[] = {IDB_TOOL_UNDEFINED, IDB_TOOL_END_MILL, IDB_TOOL_BALL_MILL,
                                    IDB_TOOL_BULL_MILL, IDB_TOOL_DRILL,    IDB_TOOL_TAPERED_END_MILL};
    return type >= 0 && type <= TOOL_TAPERED_END_MILL ? kBitmaps[type] : 0;
}

QImage ToolTypePicture(UINT nIDBitmap)
{
    int type = -1;
    for (int t = TOOL_UNDEFINED; t <= TOOL_TAPERED_END_MILL; ++t)
        if (ToolTypeBitmap(t) == nIDBitmap)
            type = t;
    if (type < 0)
        return QImage();
    QImage image(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc;
    dc.AttachImage(&image);
    CPen pen(PS_SOLID, 2, RGB(0, 0, 128));
    CGdiObject* old = dc.SelectObject(&pen);
    if (type == TOOL_UNDEFINED) {
        // A dashed outline: a slot without a cutter.
        CPen dashed(PS_DASH, 1, RGB(128, 128, 128));
        dc.SelectObject(&dashed);
        dc.Rectangle(16, 8, 48, 88);
        dc.SelectObject(old);
        return image;
    }
    // The shank above the cutting part, then the cutter's own outline.
    dc.MoveTo(24, 0);
    dc.LineTo(24, 16);
    dc.MoveTo(40, 0);
    dc.LineTo(40, 16);
    SampleTool(type).DrawSilhouette(&dc, RECT{8, 16, 56, 92}, 64, 0);
    dc.SelectObject(old);
    return image;
}

void CBtnToolPreview::SetBitmap(UINT nIDBitmap)
{
    m_nIDBitmap = nIDBitmap;
    m_bitmap = ToolTypePicture(nIDBitmap);
    update();
}

void CBtnToolPreview::DrawItem(CDC* dc, const RECT& rc)
{
    const CCamInfo* live = GetCamInfo();
    if (!live || !live->m_toolsLoaded)
        return;
    dc->Draw3dRect(&rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    if (m_bitmap.isNull())
        return;
    CDC source;
    source.AttachImage(&m_bitmap);
    dc->StretchBlt(rc.left + 2, rc.top + 2, rc.right - rc.left - 4, rc.bottom - rc.top - 4, &source, 0, 0,
                   m_bitmap.width(), m_bitmap.height(), SRCCOPY);
}
