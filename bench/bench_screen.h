// The screen of the benchmarks that draw: a full-HD window on an offscreen Qt application,
// which labels and the view's painting need for their fonts.
#pragma once

#include <QGuiApplication>

#include <cstdlib>

constexpr int kBenchWidth = 1920, kBenchHeight = 1080;

inline void EnsureBenchGui()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}
