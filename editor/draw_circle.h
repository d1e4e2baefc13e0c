// Draw > Circle: a centre and a point on the circle, or a typed radius, which is offered
// again as the next typed radius for the rest of the program's life.
#pragma once
#include "editor/draw_line.h"

constexpr UINT IDS_UNDO_DRAW_CIRCLE = 1018;
constexpr UINT IDS_ENTER_CIRCLE_RADIUS = 1042;

class CDrawCircle : public CStandard {
public:
    CDrawCircle();
    ~CDrawCircle() override;
    UINT GetCommandId() override;
    void GetPrompt(std::string& out) override;
    void BeginStep1() override;
    void BeginStep2() override;
    // At step 2 a number opens Enter Circle Radius; its radius gives the point on the circle.
    BOOL OnChar(UINT ch, UINT repeat, UINT flags) override;
    BOOL Execute() override;
    const CSelBkProcCircle& GetBand() const { return m_circle; }

    // The last typed radius (1 at first).
    static double LastTypedRadius();
    static void SetLastTypedRadius(double r);

private:
    CSelBkProcCircle m_circle;
};

CSelTask* CreateDrawCircleTask();
