// Rubber bands: a chain of small procedures that draw a task's feedback in XOR from its
// cursor state. The task calls the chain once to erase with the old points and once to
// draw with the new; each procedure redraws only what the change flags say has changed,
// then passes the call on. Procedures are members of their tasks, never allocated alone;
// a chain links them through their next pointers, which it does not own.
//
// The head of every point task's chain, CSelBkProcDflt, prepares the XOR drawing, draws
// the cross-hair and the pick box and carries the coordinate read-out as its first link.
#pragma once

#include "editor/sel_state.h"

// Process-wide drawing settings of the feedback, kept with the view settings: the XOR
// pen's palette index and the cross-hair style (0 small cross, 1 large cross, 2 lines
// across the window, any other value none).
extern int g_xorPenColor;
extern int g_crosshairStyle;

class CSelBkProc {
public:
    CSelBkProc() = default;
    virtual ~CSelBkProc();
    CSelBkProc(const CSelBkProc&) = delete;
    CSelBkProc& operator=(const CSelBkProc&) = delete;

    // The base does nothing in each.
    virtual void Reset(CSelState* task);
    virtual void Draw(CSelState* task, BOOL erase);
    virtual void Finish(CSelState* task);
    virtual void Begin(CSelState* task);
    virtual void End(CSelState* task);

    CSelBkProc* GetNext() const { return m_pNext; }

    // The chain from head with p and the procedures linked after it at the end; p stays
    // out when that would link a procedure twice (a cycle). Returns the head.
    static CSelBkProc* Append(CSelBkProc* head, CSelBkProc* p);
    // The chain from head without p, whose own link is cleared. Returns the head.
    static CSelBkProc* Remove(CSelBkProc* head, CSelBkProc* p);
    static bool InChain(const CSelBkProc* head, const CSelBkProc* p);

protected:
    void DrawNext(CSelState* task, BOOL erase);
    void SetNext(CSelBkProc* next) { m_pNext = next; }

private:
    CSelBkProc* m_pNext = nullptr;
};

// The final point to the main frame's coordinate read-out, on drawing calls only.
class CSelBkShowCoord : public CSelBkProc {
public:
    void Draw(CSelState* task, BOOL erase) override;
};

// The square outline of the pick box around the grid device point.
class CSelEntBkProc : public CSelBkProc {
public:
    void SetHalfSize(int pixels) { m_halfSize = pixels; }
    int GetHalfSize() const { return m_halfSize; }
    void Draw(CSelState* task, BOOL erase) override;

private:
    int m_halfSize = 0;
};

// Pick-box modes of the head.
enum { PICKBOX_NONE = 0, PICKBOX_SNAP = 1, PICKBOX_SELECT = 2, PICKBOX_ONE_SHOT = 3 };

class CSelBkProcDflt : public CSelBkProc {
public:
    CSelBkProcDflt();  // cross-hair on, no pick box; the read-out linked as next

    void Reset(CSelState* task) override;
    void Draw(CSelState* task, BOOL erase) override;
    void Finish(CSelState* task) override;
    // The main window learns that the view now tracks the cursor (and, at End, no longer).
    void Begin(CSelState* task) override;
    void End(CSelState* task) override;

    // Entity-picking commands switch the cross-hair off.
    void SetCrosshair(BOOL on) { m_crosshair = on ? 1 : 0; }
    int GetCrosshair() const { return m_crosshair; }
    void SetPickBoxMode(int mode) { m_pickBoxMode = mode; }
    int GetPickBoxMode() const { return m_pickBoxMode; }

private:
    void DrawCrosshair(CSelState* task);

    int m_crosshair = 1;
    int m_pickBoxMode = PICKBOX_NONE;
    CSelBkShowCoord m_showCoord;
    CSelEntBkProc m_entBox;  // drawn by the head itself, not linked
};
