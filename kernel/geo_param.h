// A position on a curve: t runs over [0, 1] on a line, [0, 2] on an arc (the
// complementary arc beyond 1) and [0, n - 1] on a polyline of n vertices; span is the
// segment holding t on a polyline, 0 or 1 on an arc, 1 (2 at a new line's end) on a line.
#pragma once

#include <type_traits>

struct GeoParam {
    double t;
    int span;
};

static_assert(std::is_standard_layout<GeoParam>::value, "GeoParam is a plain record");
