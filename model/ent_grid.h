// The grid of dots at the snap spacing: a display item of the view's overlay database.
#pragma once

#include "model/db_item.h"

class CDBGrid : public CDBItem {
    DECLARE_DYNAMIC(CDBGrid)
public:
    CDBGrid(double spacing, const GeoBox* extents);

    virtual void SetSpacing(double spacing) { m_spacing = spacing; }
    // A copy of the box, or (-100, -100)-(100, 100) when null.
    virtual void SetExtents(const GeoBox* extents);
    double GetSpacing() const { return m_spacing; }
    const GeoBox& GetExtents() const { return m_extents; }

    // DrawGrid with the application's "SlowGridDraw" and "GridColor" settings.
    void Draw(CViewport* vp, int mode) override;

private:
    GeoBox m_extents{-100, -100, 100, 100};
    double m_spacing;
};

// The dots of a grid of spacing inside extents and the area being drawn (the clip box
// while a database is drawn, else the whole window), one pixel each in colour. Slow mode
// converts every dot; fast mode steps in fixed point and never sets more dots than there
// are pixels (a grid denser than the pixels is always drawn that way). An Esc key waiting
// for the viewport's window stops the drawing; other keys stay queued. Returns the number
// of dots set.
long DrawGrid(CViewport* vp, const GeoBox& extents, double spacing, int slow, int colour, int mode);
