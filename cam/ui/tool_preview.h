// The tool-type picture of the Tool Library page: one line picture per cutter type (and one
// for "Undefined"), shown stretched inside a sunken 3-D frame.
#pragma once
#include "cam/ui/owner_draw_picture.h"

#include <QImage>

constexpr UINT IDB_TOOL_END_MILL = 172;
constexpr UINT IDB_TOOL_BALL_MILL = 173;
constexpr UINT IDB_TOOL_BULL_MILL = 174;
constexpr UINT IDB_TOOL_DRILL = 175;
constexpr UINT IDB_TOOL_TAPERED_END_MILL = 176;
constexpr UINT IDB_TOOL_UNDEFINED = 177;

// The picture of a tool type (0 to 5), by its bitmap id: a null image for other ids.
QImage ToolTypePicture(UINT nIDBitmap);
// The bitmap id of a tool type.
UINT ToolTypeBitmap(int type);

class CBtnToolPreview : public COwnerDrawPicture {
public:
    CBtnToolPreview(QWidget* parent, UINT nID) : COwnerDrawPicture(parent, nID) {}
    // Replaces the picture and repaints.
    void SetBitmap(UINT nIDBitmap);
    UINT GetBitmap() const { return m_nIDBitmap; }
    void DrawItem(CDC* dc, const RECT& rc) override;

private:
    UINT m_nIDBitmap = 0;
    QImage m_bitmap;
};
