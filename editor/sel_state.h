// The cursor state of a task: the raw, grid-snapped and final point in world and device
// coordinates, the "drawn" copies (each world point as it was when its pixel last
// changed) and the six change flags that tell the rubber bands what to redraw.
#pragma once

#include "model/pt2.h"
#include "platform/windef.h"

class CDBView;

class CSelState {
public:
    CSelState() = default;
    virtual ~CSelState();

    // Every change flag at once (a full erase or redraw of the feedback).
    void SetChangeFlags(int changed);

    CDBView* m_pView = nullptr;  // converts and draws; its window is the view window
    POINT m_cursorDev{0, 0};
    CPt2 m_raw;
    CPt2 m_drawnRaw;
    POINT m_gridDev{0, 0};
    CPt2 m_grid;
    CPt2 m_drawnGrid;
    POINT m_finalDev{0, 0};
    CPt2 m_drawnFinal;
    CPt2 m_final;  // the grid point after ortho; on a click, the snapped point
    int m_cursorDevChanged = 0;
    int m_rawChanged = 0;
    int m_gridDevChanged = 0;
    int m_gridChanged = 0;
    int m_finalDevChanged = 0;
    int m_finalChanged = 0;
};
