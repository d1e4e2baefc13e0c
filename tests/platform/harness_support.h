// Shared helpers for tests that draw: a Qt application for fonts and widgets, image
// comparison, and (with platform/wnd.h) a headless window driven by synthetic input.
//
// Other test folders compile the support source in with a one-line file of their own,
// e.g. tests/editor/platform_harness_support.cpp:  #include "tests/platform/harness_support.cpp"
#pragma once
#include <QImage>
#include <cstdint>
#include <string>

// The process's QApplication (offscreen under CTest), made on first call.
void EnsureQtApplication();

// A 32-bit image of the given size filled with one colour (0xRRGGBB) or with noise.
QImage SolidImage(int w, int h, uint32_t rgb);
QImage NoiseImage(int w, int h, uint32_t seed);

// Byte-for-byte equality of the pixels (alpha included); on a difference, the first
// differing pixel and the count, for the failure message.
bool SameImage(const QImage& a, const QImage& b, std::string* why = nullptr);

// Pixels of the image that differ from rgb.
int CountNot(const QImage& img, uint32_t rgb);
// Pixels of the image that equal rgb.
int CountOf(const QImage& img, uint32_t rgb);
