#include "tests/platform/harness_support.h"

#include <QApplication>
#include <cstdio>
#include <random>

void EnsureQtApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "etch_test";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);  // lives for the whole test program
}

QImage SolidImage(int w, int h, uint32_t rgb)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(0xFF000000u | rgb);
    return img;
}

QImage NoiseImage(int w, int h, uint32_t seed)
{
    QImage img(w, h, QImage::Format_RGB32);
    std::mt19937 gen(seed);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = 0xFF000000u | (gen() & 0xFFFFFF);
    }
    return img;
}

bool SameImage(const QImage& a, const QImage& b, std::string* why)
{
    if (a.size() != b.size() || a.format() != b.format()) {
        if (why)
            *why = "size or format differs";
        return false;
    }
    int diffs = 0, fx = -1, fy = -1;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const uint32_t*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (ra[x] != rb[x] && diffs++ == 0)
                fx = x, fy = y;
        }
    }
    if (diffs && why) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%d pixels differ, first at (%d, %d): %08x vs %08x", diffs, fx, fy,
                      a.pixel(fx, fy), b.pixel(fx, fy));
        *why = buf;
    }
    return diffs == 0;
}

static int Count(const QImage& img, uint32_t rgb, bool equal)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            n += ((row[x] & 0xFFFFFF) == rgb) == equal;
    }
    return n;
}

int CountNot(const QImage& img, uint32_t rgb)
{
    return Count(img, rgb, false);
}

int CountOf(const QImage& img, uint32_t rgb)
{
    return Count(img, rgb, true);
}
