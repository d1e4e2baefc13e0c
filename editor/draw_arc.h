// Draw > 3 Point Arc and Draw > Radius Arc: chained arcs, each started at the end of the
// one before; and the rule that turns three points into an arc, a line or a full circle.
#pragma once
#include "editor/draw_line.h"

constexpr UINT IDS_ARC_ZERO_RADIUS = 2421;
constexpr UINT IDS_UNDO_DRAW_ARC = 1017;
constexpr UINT IDS_ENTER_ARC_RADIUS = 1040;
constexpr UINT IDS_RADIUS_LABEL = 1041;

class CDBEntity;

enum ArcFrom3Points {
    ARC3_ARC = 0,
    ARC3_NOTHING = 1,
    ARC3_LINE = 2,
    ARC3_CIRCLE = 3,
};

// The entity through start, a point on it and end (out: null for ARC3_NOTHING or when
// memory ran out): end on start gives the circle whose diameter start and the middle
// point are; the three collinear, or the middle on an end, give the line start-end.
int BuildArcFrom3Points(const CPt2& start, const CPt2& mid, const CPt2& end, CDBEntity** out);

class CDrawArc : public CStandard {
public:
    CDrawArc();
    ~CDrawArc() override;
    UINT GetCommandId() override;
    void GetPrompt(std::string& out) override;
    void BeginStep1() override;
    void BeginStep3() override;
    BOOL Execute() override;
    const CSelBkProcArc3& GetBand() const { return m_arc; }

private:
    CSelBkProcArc3 m_arc;
};

class CDrawArcRad : public CStandard {
public:
    CDrawArcRad();
    ~CDrawArcRad() override;
    UINT GetCommandId() override;
    void GetPrompt(std::string& out) override;
    void BeginStep1() override;
    void BeginStep3() override;
    // With a typed radius the click only chooses among the candidate arcs: no snap.
    void LoadSettings() override;
    // At step 3 before a radius is typed, a number opens Enter Arc Radius.
    BOOL OnChar(UINT ch, UINT repeat, UINT flags) override;
    BOOL Execute() override;
    const CSelBkProcArcRad& GetBand() const { return m_arc; }
    bool HasTypedRadius() const { return m_typed; }

private:
    CSelBkProcArcRad m_arc;
    bool m_typed = false;
};

CSelTask* CreateDrawArcTask();
CSelTask* CreateDrawArcRadTask();
