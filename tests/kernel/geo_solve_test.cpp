#include "kernel/geo_solve.h"
#include "kernel_support.h"

#include <vector>

namespace {

struct Case {
    double a, b, c;
    int n;
    std::vector<double> roots;
    std::vector<int> mults;
};

void CheckTable(int (*solve)(double, double, double, double*, int*), const std::vector<Case>& cases)
{
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.a << "," << k.b << "," << k.c);
        double r[2] = {-99, -99};
        int m[2] = {-9, -9};
        ASSERT_EQ(solve(k.a, k.b, k.c, r, m), k.n);
        for (size_t i = 0; i < k.roots.size(); ++i) {
            EXPECT_NEAR(r[i], k.roots[i], 1e-12);
            EXPECT_EQ(m[i], k.mults[i]);
        }
        if (k.n <= 0) {
            EXPECT_EQ(m[0], 0);
        }
    }
}

}  // namespace

TEST(Solve, Linear)
{
    double root = 7;
    int mult = 7;
    EXPECT_EQ(GeoSolveLinear(2, -4, &root, &mult), 1);
    EXPECT_EQ(root, 2);
    EXPECT_EQ(mult, 1);
    EXPECT_EQ(GeoSolveLinear(1e-6, 1, &root, &mult), 0);
    EXPECT_EQ(mult, 0);
    EXPECT_EQ(GeoSolveLinear(0, 1e-6, &root, nullptr), -1);
}

TEST(Solve, Quadratic)
{
    CheckTable(GeoSolveQuadratic, {
                                      {1, -2, 1, 1, {1}, {2}},
                                      {1, 0, -4, 2, {-2, 2}, {1, 1}},
                                      {-1, 0, 4, 2, {-2, 2}, {1, 1}},
                                      {0, 2, -4, 1, {2}, {1}},
                                      {0, 0, 0, -1, {}, {}},
                                      {1, 0, 1, 0, {}, {}},
                                      {1, -3, 2, 2, {1, 2}, {1, 1}},
                                      {-1, 3, -2, 2, {1, 2}, {1, 1}},  // ascending when a < 0
                                      {1, 1, 1, 0, {}, {}},
                                      {2, 0, 0, 1, {0}, {2}},
                                  });
}

TEST(Solve, Bernstein)
{
    CheckTable(GeoSolveBernstein2, {
                                       {0, 0, 1, 1, {0}, {2}},
                                       {0, 1, 1, 2, {0, 2}, {1, 1}},
                                       {1, 1, 0, 2, {-1, 1}, {1, 1}},
                                       {1, 0, 0, 1, {1}, {2}},
                                       {1, -1, 0, 2, {1.0 / 3, 1}, {1, 1}},  // (1-t)(1-3t)
                                       {0, 1, -1, 2, {0, 2.0 / 3}, {1, 1}},  // t(2-3t)
                                       {0, 0, 0, -1, {}, {}},
                                       {1, -1, 1, 1, {0.5}, {2}},
                                       {1, -2, 1, 2, {0.5 - 0.28867513459481287, 0.5 + 0.28867513459481287}, {1, 1}},
                                       {1, 1, 1, 0, {}, {}},
                                   });
}
