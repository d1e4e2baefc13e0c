// One toolpath's cutting parameters as the depth passes and the toolpath builder read them.
// Lengths in the job's units, feeds in units per minute, spindle speed in rpm; depths are z
// values (negative below the stock top at 0).
#pragma once

struct ToolpathParams {
    int mode;  // 8: engraving
    char name[80];
    int toolId;
    double toolRadius;
    double feed;
    double plungeFeed;
    double spindleSpeed;
    int aux1, aux2;
    double rapidHeight;
    double topOfStock;
    double finalDepth;
    int finishPass;
    double finishAmount;
    double xyStep;
    double depthIncrement;
    int metric;  // 1: the job is in millimetres
};

void InitToolpathParams(ToolpathParams* params);
