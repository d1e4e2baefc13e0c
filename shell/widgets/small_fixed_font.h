// The small interface font of owner-drawn controls (dialog bar buttons and read-out, layer
// combo box, template description button): 12-pixel "MS Sans Serif", weight 500.
#pragma once
#include "platform/font.h"

class CSmallFixedFont : public CFont {
public:
    CSmallFixedFont();
};
