// A drop-down list whose rows and selection field are owner-drawn: no texts, one row per
// entry, each drawn through the owner's DrawItem.
#pragma once
#include "platform/owner_draw_item.h"

#include <QComboBox>

class COwnerDrawCombo : public QComboBox {
public:
    COwnerDrawCombo(OwnerDrawFn draw, int nItemHeight, QWidget* parent);
    // Height of the list rows.
    void SetItemHeight(int nHeight);
    // Height of the selection field.
    void SetFieldHeight(int nHeight) { setFixedHeight(nHeight); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OwnerDrawFn m_draw;
    COwnerDrawDelegate* m_pDelegate;
};
