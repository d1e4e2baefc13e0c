// One entry of the CAM job record's tool summary, per tool slot; the NC writer takes the
// station and the name of the current tool from it.
#pragma once

struct CamToolSummary {
    int slot;  // -1: empty slot
    int station;
    double diameter;
    int teeth;
    int materialKind;  // 1 high-speed steel, 2 carbide
    char name[60];
};
