// Helpers of the drawing tests: a counting device context over an image, and a view on a
// headless window whose world units are pixels: the world point (x, y) is the pixel
// (x + 2, 198 - y) of a 200 x 200 window.
#pragma once

#include "model/db_view.h"
#include "platform/dc.h"
#include "tests/platform/harness_support.h"

#include <QImage>
#include <memory>

// Counts the polyline calls that reach the image and the most points in one.
class CCountingDC : public CDC {
public:
    explicit CCountingDC(QImage* image);
    int polylines = 0;       // calls of more than two points
    int lines = 0;           // two-point calls (LineTo)
    int mostPoints = 0;
    long points = 0;
    long pixels = 0;         // SetPixel calls
};

struct PixelView {
    PixelView();
    WindowHarness harness;
    CDBView view;
    // The client pixel as 0xRRGGBB.
    uint32_t At(int x, int y);
    // Fills the client area with the view's background.
    void Clear();
};

constexpr int kPixelWindow = 200;
uint32_t Rgb(int paletteIndex);
