#include "editor/edit_values.h"

namespace {

double s_filletRadius = 0.5;
double s_offsetDistance = 0.5;

}  // namespace

double GetFilletRadius()
{
    return s_filletRadius;
}

void SetFilletRadius(double radius)
{
    if (radius >= 0)
        s_filletRadius = radius;
}

double GetOffsetDistance()
{
    return s_offsetDistance;
}

void SetOffsetDistance(double distance)
{
    if (distance >= 0.0001)
        s_offsetDistance = distance;
}
