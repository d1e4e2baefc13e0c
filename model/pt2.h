// The point class of the class-based code. Its x, y pair is a kernel GeoPt2 (the base
// record), so a CPt2 is handed to kernel functions as it is: CrvNewLine(&a, &b).
#pragma once

#include "kernel/geo_types.h"

typedef GeoPt2 tagPT2;

class CPt2 : public tagPT2 {
public:
    // Starts at the origin, so that no caller can read an unset coordinate.
    CPt2() : tagPT2{0.0, 0.0} {}
    CPt2(double px, double py) : tagPT2{px, py} {}
    CPt2(const GeoPt2& p) : tagPT2{p.x, p.y} {}  // a kernel point converts freely
    CPt2(const CPt2&) = default;
    CPt2& operator=(const CPt2&) = default;
    virtual ~CPt2();

    // Both coordinates within the kernel's point tolerance.
    int IsEqual(const CPt2& other) const;
    int IsDifferent(const CPt2& other) const { return IsEqual(other) ? 0 : 1; }
    // Of a and b the one nearer to this point: a only when b is strictly farther, so a
    // tie gives b.
    const CPt2& Nearer(const CPt2& a, const CPt2& b) const;
};
