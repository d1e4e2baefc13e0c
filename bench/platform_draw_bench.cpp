// links: etch_platform
// Drawing speed of the image device context on a full-HD client image: 10,000 mixed
// lines and 50-point polylines (solid and XOR), and full-window blits.
#include "platform/dc.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <random>
#include <vector>

namespace {
constexpr int kWidth = 1920, kHeight = 1080;

struct Scene {
    std::vector<POINT> lines;                  // pairs
    std::vector<std::vector<POINT>> polylines;  // 50 points each
    Scene()
    {
        std::mt19937 gen(42);
        std::uniform_int_distribution<int> x(-200, kWidth + 200), y(-200, kHeight + 200), step(-40, 40);
        for (int i = 0; i < 5000; ++i) {
            lines.push_back(POINT{x(gen), y(gen)});
            lines.push_back(POINT{x(gen), y(gen)});
        }
        for (int i = 0; i < 5000; ++i) {
            std::vector<POINT> pl{POINT{x(gen), y(gen)}};
            for (int k = 1; k < 50; ++k)
                pl.push_back(POINT{pl.back().x + step(gen), pl.back().y + step(gen)});
            polylines.push_back(pl);
        }
    }
};

void DrawScene(benchmark::State& state, int rop)
{
    static const Scene scene;
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(0xFF808080u);
    CDC dc;
    dc.AttachImage(&img);
    CPen pen(PS_SOLID, 0, RGB(255, 255, 0));
    dc.SelectObject(&pen);
    dc.SetROP2(rop);
    for (auto _ : state) {
        for (size_t i = 0; i < scene.lines.size(); i += 2) {
            dc.MoveTo(scene.lines[i]);
            dc.LineTo(scene.lines[i + 1]);
        }
        for (const auto& pl : scene.polylines)
            dc.Polyline(pl.data(), int(pl.size()));
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetItemsProcessed(state.iterations() * int64_t(scene.lines.size() / 2 + scene.polylines.size()));
}

void BM_LinesAndPolylinesSolid(benchmark::State& state)
{
    DrawScene(state, R2_COPYPEN);
}
BENCHMARK(BM_LinesAndPolylinesSolid)->Unit(benchmark::kMillisecond);

void BM_LinesAndPolylinesXor(benchmark::State& state)
{
    DrawScene(state, R2_XORPEN);
}
BENCHMARK(BM_LinesAndPolylinesXor)->Unit(benchmark::kMillisecond);

void Blit(benchmark::State& state, DWORD rop)
{
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(0xFF808080u);
    CDC dc;
    dc.AttachImage(&img);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dc, kWidth, kHeight);
    mem.SelectObject(&bmp);
    for (auto _ : state) {
        dc.BitBlt(0, 0, kWidth, kHeight, &mem, 0, 0, rop);
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kWidth) * kHeight * 4);
}

void BM_FullWindowBlitCopy(benchmark::State& state)
{
    Blit(state, SRCCOPY);
}
BENCHMARK(BM_FullWindowBlitCopy)->Unit(benchmark::kMillisecond);

void BM_FullWindowBlitInvert(benchmark::State& state)
{
    Blit(state, SRCINVERT);
}
BENCHMARK(BM_FullWindowBlitInvert)->Unit(benchmark::kMillisecond);
}  // namespace
