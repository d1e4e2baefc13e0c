#include "kernel_support.h"

#include "kernel/geo_tol.h"

void TolGuard::SetUp()
{
    point_ = g_geoPointTol;
    zero_ = g_geoZeroTol;
    fine_ = g_geoFineTol;
}

void TolGuard::TearDown()
{
    g_geoPointTol = point_;
    g_geoZeroTol = zero_;
    g_geoFineTol = fine_;
}
