// The colour list that shows each colour as drawn in XOR mode over a background colour.
#pragma once
#include "shell/widgets/color_list.h"

class CXORColorList : public CColorList {
public:
    // The palette index the swatches are combined with; repaints the list.
    void SetBackground(int nColor);
    int GetBackground() const { return m_nBackground; }

protected:
    // The background, then the item's colour combined by an exclusive-or pattern blit.
    void FillSwatch(CDC* pDC, const RECT& rcSwatch, int nItem) override;

private:
    int m_nBackground = 0;
};
