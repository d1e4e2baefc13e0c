// The point filter the application keeps for every task: grid snap and ortho lock, the
// grid spacing, and the reference point (the last accepted point), with its settings text
// "CAD SETTINGS"/"FILTER" = "%u %d %lf %lf" (flags, mode, spacing, second value).
#pragma once
#include "model/pt2.h"
#include "platform/windef.h"

class CFilter {
public:
    static constexpr unsigned kOrtho = 0x1;
    static constexpr unsigned kGridSnap = 0x2;
    static constexpr double kMinGridSpacing = 0.00001;

    CFilter();  // all zero, no reference point

    void SetOrtho(BOOL bOn);
    void SetGridSnap(BOOL bOn);
    BOOL IsOrtho() const { return (m_flags & kOrtho) ? TRUE : FALSE; }
    BOOL IsGridSnap() const { return (m_flags & kGridSnap) ? TRUE : FALSE; }
    unsigned GetFlags() const { return m_flags; }
    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    // Never below kMinGridSpacing; a value that is not a number leaves the spacing.
    void SetGridSpacing(double value);
    double GetGridSpacing() const { return m_gridSpacing; }
    double GetSecondValue() const { return m_secondValue; }

    void SetReferencePoint(const CPt2& pt);
    void ClearReferencePoint() { m_refValid = 0; }
    // Copies the point out when there is one; returns whether there is.
    BOOL GetReferencePoint(CPt2* out) const;

    // Each coordinate to the nearest multiple of spacing, halves away from zero.
    static void RoundToGrid(const CPt2& in, CPt2* out, double spacing);
    BOOL ApplyGridSnap(const CPt2& in, CPt2* out) const;
    // Onto the horizontal or vertical through the reference point, whichever is nearer
    // (equal distances: vertical).
    BOOL ApplyOrtho(const CPt2& in, CPt2* out) const;
    // Grid snap, then ortho; TRUE when either applied.
    BOOL FilterPoint(const CPt2& in, CPt2* grid, CPt2* final) const;

    void SaveSettings(LPCTSTR section, LPCTSTR key) const;
    // The reference point goes; the text's four values, else flags 0, spacing 0.1 and
    // second value 0.01 (FALSE). The mode is 2 afterwards in either case. A spacing read
    // goes through SetGridSpacing, so a hand-edited 0 can never divide a point by zero.
    BOOL LoadSettings(LPCTSTR section, LPCTSTR key);

private:
    unsigned m_flags;
    int m_mode;
    double m_gridSpacing;
    double m_secondValue;
    CPt2 m_refPoint;
    int m_refValid;
};
