// Tools > Measure > Distance and Angle: pushed over the running command, each shows its
// read-out for two or three points, live while the cursor moves and held in the drawing
// until the next measurement starts or the command ends; nothing is changed or recorded.
#pragma once

#include "editor/draw_line.h"
#include "editor/measure_entities.h"

// The one-line distance from the anchor to the cursor.
class CSelBkProcMeasDist : public CSelBkProcAnchored {
public:
    void Draw(CSelState* task, BOOL erase) override;
};

// The angle from the first side (the anchors: vertex, side point) to the cursor, without
// the second side line.
class CSelBkProcMeasAngle : public CSelBkProcAnchors {
public:
    void Draw(CSelState* task, BOOL erase) override;
};

class CMeasureDist : public CSelPointTask {
public:
    CMeasureDist();
    ~CMeasureDist() override;
    UINT GetCommandId() override;
    void GetPrompt(std::string& out) override;
    void BeginStep1() override;
    void BeginStep2() override;
    BOOL Execute() override;
    const CDispDistEntity& GetReadout() const { return m_readout; }

private:
    CSelBkProcMeasDist m_band;
    CDispDistEntity m_readout;
    CReadoutInDb m_inDb{m_readout};
};

class CMeasureAngle : public CStandard {
public:
    CMeasureAngle();
    ~CMeasureAngle() override;
    UINT GetCommandId() override;
    void GetPrompt(std::string& out) override;
    void BeginStep1() override;
    void BeginStep2() override;
    // A first side point on the vertex is refused and asked for again.
    void BeginStep3() override;
    BOOL Execute() override;
    const CDispAngleEntity& GetReadout() const { return m_readout; }

private:
    CSelBkProcMeasAngle m_band;
    CDispAngleEntity m_readout;
    CReadoutInDb m_inDb{m_readout};
};

CSelTask* CreateMeasureDistTask();
CSelTask* CreateMeasureAngleTask();
