#include "cam/toolpath_params.h"

#include <cstring>

void InitToolpathParams(ToolpathParams* params)
{
    std::memset(params, 0, sizeof *params);
    params->mode = 8;
    params->toolId = 1;
    params->toolRadius = 0.125;
    params->feed = 10.0;
    params->plungeFeed = 3.0;
    params->spindleSpeed = 5.0;
    params->rapidHeight = 0.5;
    params->topOfStock = 0.0;
    params->finalDepth = -0.1;
    params->xyStep = 0.675;
    params->depthIncrement = 0.05;
}
