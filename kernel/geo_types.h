// Plain records of the kernel's numeric base. Their layouts are part of the interface:
// class-based code hands the kernel the address of its own coordinate pair.
#pragma once

#include <type_traits>

struct GeoPt2 {
    double x;
    double y;
};

struct GeoBox {
    double xmin;
    double ymin;
    double xmax;
    double ymax;
};

// x' = m[0] x + m[1] y + m[2];  y' = m[3] x + m[4] y + m[5]
struct GeoXform {
    double m[6];
};

static_assert(sizeof(GeoPt2) == 2 * sizeof(double) && std::is_standard_layout<GeoPt2>::value,
              "GeoPt2 is two adjacent doubles");
static_assert(sizeof(GeoBox) == 4 * sizeof(double) && std::is_standard_layout<GeoBox>::value,
              "GeoBox is four adjacent doubles");
static_assert(sizeof(GeoXform) == 6 * sizeof(double), "GeoXform is six adjacent doubles");
