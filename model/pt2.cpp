#include "model/pt2.h"

#include "kernel/geo_pt.h"

CPt2::~CPt2() = default;

int CPt2::IsEqual(const CPt2& other) const
{
    return GeoPtEqual(this, &other) ? 1 : 0;
}

const CPt2& CPt2::Nearer(const CPt2& a, const CPt2& b) const
{
    return GeoDist2(this, &b) > GeoDist2(this, &a) ? a : b;
}
