// The two-corner tasks: View > Zoom Box, pushed over the current task for one box, and
// Draw > Rectangle, a closed polyline per box until stopped, with a typed size that is
// offered again for the rest of the program's life.
#pragma once
#include "editor/draw_line.h"
#include "kernel/geo_types.h"

constexpr UINT IDS_RECT_ZERO_SIZE = 2422;
constexpr UINT IDS_UNDO_DRAW_RECT = 1022;

class CSelRect : public CSelPointTask {
public:
    CSelRect(int options);
    ~CSelRect() override;
    void BeginStep1() override;
    void BeginStep2() override;
    // The box of the two corners, whatever their order.
    BOOL Execute() override;
    // TRUE to take another box.
    virtual BOOL DoRect(const GeoBox& box) = 0;
    const CSelBkProcRect& GetBand() const { return m_rect; }

protected:
    CSelBkProcRect m_rect;
};

class CZoomRect : public CSelRect {
public:
    CZoomRect();
    UINT GetCommandId() override;
    void GetPrompt(std::string& out) override;
    // Corners are picked free of the running snaps.
    void LoadSettings() override;
    BOOL DoRect(const GeoBox& box) override;
};

class CDrawRect : public CSelRect {
public:
    CDrawRect();
    ~CDrawRect() override;
    UINT GetCommandId() override;
    void GetPrompt(std::string& out) override;
    void BeginStep1() override;
    void BeginStep2() override;
    // At step 2 a number opens Enter Rectangle Dimensions: the size from the first corner.
    BOOL OnChar(UINT ch, UINT repeat, UINT flags) override;
    BOOL DoRect(const GeoBox& box) override;

    // The last typed width and height (0.5 at first).
    static void LastTypedSize(double* width, double* height);
    static void SetLastTypedSize(double width, double height);

private:
    CSelRectTrackProc m_track;
};

CSelTask* CreateZoomRectTask();
CSelTask* CreateDrawRectTask();
