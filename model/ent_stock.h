// The outline of the engraving stock: a display item of the view's overlay database.
#pragma once

#include "model/db_item.h"
#include "platform/windef.h"

class CDBStock : public CDBItem {
    DECLARE_DYNAMIC(CDBStock)
public:
    CDBStock(double x, double y, double w, double h);

    // The box of the corners (x, y) and (x + w, y + h): negative sizes are allowed.
    virtual void SetRect(double x, double y, double w, double h);

    const GeoBox* GetExtentsBox() const override { return &m_box; }
    // The outline in the outline colour; erasing invalidates the box's rectangle.
    void Draw(CViewport* vp, int mode) override;

private:
    GeoBox m_box{0, 0, 0, 0};
    COLORREF m_outline = 0;
};
