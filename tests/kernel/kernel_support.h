// Shared helpers for the kernel tests: tolerance restore, allocation checks, random data.
#pragma once

#include "kernel/geo_mem.h"
#include "kernel/geo_types.h"

#include <gtest/gtest.h>

#include <random>

// Restores the three tolerances bit for bit after each test (GeoSetZeroTol drifts).
class TolGuard : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    double point_ = 0, zero_ = 0, fine_ = 0;
};

// Runs make() with the n-th allocation failing, for n = 1, 2, ... until it succeeds.
// Every failing run must return null and leave no block behind; the successful result is
// handed to release(). Returns the number of allocations the successful run needed.
template <class Make, class Release>
int ExpectCleanFailures(Make make, Release release)
{
    for (int n = 1; n < 100000; ++n) {
        const long before = MemTestLiveBlocks();
        MemTestFailAt(n);
        auto* result = make();
        MemTestFailAt(0);
        if (result) {
            release(result);
            EXPECT_EQ(MemTestLiveBlocks(), before) << "release left blocks";
            return n - 1;
        }
        EXPECT_EQ(MemTestLiveBlocks(), before) << "failure at allocation " << n << " leaked";
        if (MemTestLiveBlocks() != before)
            return -1;
    }
    ADD_FAILURE() << "never succeeded";
    return -1;
}

// A reproducible random source for property tests.
struct Rng {
    explicit Rng(unsigned seed) : gen(seed) {}
    double Uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(gen); }
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); }
    GeoPt2 Pt(double range) { return GeoPt2{Uniform(-range, range), Uniform(-range, range)}; }
    std::mt19937 gen;
};

struct GeoCurve;
// A random polyline of n vertices running left to right, with straight and arc segments,
// split into continuation pieces every `piece` segments (0: one piece).
GeoCurve* RandomPline(Rng& r, int n, int piece);

#define EXPECT_PT_NEAR(a, b, tol)                                                   \
    do {                                                                            \
        const GeoPt2 pa_ = (a), pb_ = (b);                                          \
        EXPECT_NEAR(pa_.x, pb_.x, tol);                                             \
        EXPECT_NEAR(pa_.y, pb_.y, tol);                                             \
    } while (0)
