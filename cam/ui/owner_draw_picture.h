// An owner-drawn button of the set-up pages: its picture is drawn through a device context
// into the widget's client rectangle, exactly as the framework's owner-drawn buttons are.
#pragma once
#include "platform/windef.h"

#include <QWidget>

class CDC;

class COwnerDrawPicture : public QWidget {
public:
    COwnerDrawPicture(QWidget* parent, UINT nID);
    // The picture of the whole client rectangle (0, 0, width, height).
    virtual void DrawItem(CDC* dc, const RECT& rc) = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
};
