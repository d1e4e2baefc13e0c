// Draw > Line: chained lines, each started at once at the end of the one before, until ESC
// or another command; and the standard point task, which shows a rubber line from its
// first point while the next one is chosen (the base of the arc, circle and text commands).
#pragma once
#include "editor/rubber_band_figures.h"
#include "editor/sel_point_task.h"

constexpr UINT IDS_LINE_SAME_POINTS = 2420;
constexpr UINT IDS_UNDO_DRAW_LINE = 1019;

class CDBEntity;

// The entity added on the current layer, shown in every view and handed to the view as
// one drawing record with the points before and after it; FALSE (the entity destroyed)
// when it could not be added.
BOOL AddDrawnEntity(CSelTask& task, CDBEntity* entity, UINT undoId, const CPt2& before, int hasBefore,
                    const CPt2& after, int hasAfter);

// Step 1 takes the band away; step 2 anchors it at the first point and shows it. With
// resume the step's prompt is shown.
void BandForStep(CSelPointTask& task, CSelBkProcAnchored& band, int step, bool resume = true);
// A character that starts a typed value of the commands' own dialogs: the Type command's
// 0, a digit, "+" or "." (a "-" is left to the point dialog).
bool StartsTypedValue(UINT ch);

class CStandard : public CSelPointTask {
public:
    CStandard(int pointsPerRepetition, int options);
    ~CStandard() override;
    void BeginStep1() override;
    void BeginStep2() override;

protected:
    CSelBkProcLine m_line;
};

class CDrawLine : public CSelPointTask {
public:
    CDrawLine();
    ~CDrawLine() override;
    UINT GetCommandId() override;
    void GetPrompt(std::string& out) override;
    void BeginStep1() override;
    void BeginStep2() override;
    // The line of the two points on the current layer, drawn and handed to the view's undo
    // list; the same point twice is refused with a message and adds nothing. Always repeats.
    BOOL Execute() override;
    const CSelBkProcLineLen& GetBand() const { return m_line; }

private:
    CSelBkProcLineLen m_line;
};

// A new line task for the view's SetTask (null when it cannot be made).
CSelTask* CreateDrawLineTask();
