#include "editor/draw_rect.h"

#include "editor/dlg_value_real.h"
#include "kernel/geo_box.h"
#include "kernel/geo_curve.h"
#include "kernel/geo_tol.h"
#include "model/ent_pline.h"
#include "platform/messages.h"
#include "platform/resource_ids.h"
#include "platform/ui_services.h"
#include "platform/wnd.h"

#include <cmath>
#include <new>

namespace {

double g_lastWidth = 0.5;
double g_lastHeight = 0.5;

}  // namespace

CSelRect::CSelRect(int options) : CSelPointTask(2, options) {}

CSelRect::~CSelRect()
{
    RemoveBkProc(&m_rect);
}

void CSelRect::BeginStep1()
{
    BandForStep(*this, m_rect, 1);
}

void CSelRect::BeginStep2()
{
    BandForStep(*this, m_rect, 2);
}

BOOL CSelRect::Execute()
{
    const CPt2& a = m_points[0];
    const CPt2& b = m_points[1];
    GeoBox box;
    box.xmin = std::fmin(a.x, b.x);
    box.ymin = std::fmin(a.y, b.y);
    box.xmax = std::fmax(a.x, b.x);
    box.ymax = std::fmax(a.y, b.y);
    return DoRect(box);
}

CZoomRect::CZoomRect() : CSelRect(TASK_KEEP_BASE | TASK_NO_ORTHO) {}

UINT CZoomRect::GetCommandId()
{
    return ID_VIEW_ZOOM_BOX;
}

void CZoomRect::GetPrompt(std::string& out)
{
    out = m_step == 2 ? "Select the second corner of the box" : "Select the first corner of the box";
}

void CZoomRect::LoadSettings()
{
    CSelRect::LoadSettings();
    CSnap::SetModes(0);
}

BOOL CZoomRect::DoRect(const GeoBox& box)
{
    if (CWnd* wnd = ViewWindow())
        ::SendMessage(wnd, WM_ZOOM_RECT, 0, reinterpret_cast<LPARAM>(&box));
    return FALSE;
}

CDrawRect::CDrawRect() : CSelRect(TASK_NO_ORTHO) {}

CDrawRect::~CDrawRect()
{
    RemoveBkProc(&m_track);
}

void CDrawRect::LastTypedSize(double* width, double* height)
{
    *width = g_lastWidth;
    *height = g_lastHeight;
}

void CDrawRect::SetLastTypedSize(double width, double height)
{
    g_lastWidth = width;
    g_lastHeight = height;
}

UINT CDrawRect::GetCommandId()
{
    return ID_DRAW_RECTANGLE;
}

void CDrawRect::GetPrompt(std::string& out)
{
    out = m_step == 2 ? "Select second corner or type Rectangle's dimensions (Hit ESC to Cancel)"
                      : "Select the first corner of the Rectangle";
}

void CDrawRect::BeginStep1()
{
    BandForStep(*this, m_track, 1, false);
    CSelRect::BeginStep1();
}

void CDrawRect::BeginStep2()
{
    BandForStep(*this, m_track, 2, false);
    CSelRect::BeginStep2();
}

BOOL CDrawRect::OnChar(UINT ch, UINT repeat, UINT flags)
{
    if (m_step != 2)
        return CSelRect::OnChar(ch, repeat, flags);
    if (!StartsTypedValue(ch))
        return FALSE;
    CDlg2Real dialog;
    dialog.Setup("Enter Rectangle Dimensions", "Width:", "Height:", g_lastWidth, g_lastHeight, ch, nullptr, nullptr);
    Deactivate();
    const bool ok = dialog.DoModal() == IDOK;
    Activate();
    if (ok) {
        g_lastWidth = dialog.GetValue(0);
        g_lastHeight = dialog.GetValue(1);
        CPt2 corner = m_points[0];
        GetReferencePoint(&corner);
        AcceptPoint(CPt2(corner.x + g_lastWidth, corner.y + g_lastHeight), TRUE);
    }
    return TRUE;
}

BOOL CDrawRect::DoRect(const GeoBox& box)
{
    if (!(std::fabs(box.xmax - box.xmin) > g_geoZeroTol) || !(std::fabs(box.ymax - box.ymin) > g_geoZeroTol)) {
        AfxMessageBox(IDS_RECT_ZERO_SIZE, MB_OK);
        return TRUE;
    }
    const GeoPt2 corners[4] = {{box.xmin, box.ymin}, {box.xmax, box.ymin}, {box.xmax, box.ymax}, {box.xmin, box.ymax}};
    GeoCurve* outline = CrvNewPlinePts(corners, 4);
    if (outline && !CrvPlineClose(outline)) {
        CrvFree(outline);
        outline = nullptr;
    }
    CPline* rect = outline ? new (std::nothrow) CPline(outline) : nullptr;
    if (!rect) {
        if (outline)
            CrvFree(outline);
        AfxMessageBox("Error Adding Line to DB", MB_OK);
        return FALSE;
    }
    AddDrawnEntity(*this, rect, IDS_UNDO_DRAW_RECT, m_basePoint, m_baseValid, CPt2(), 0);
    return TRUE;
}

CSelTask* CreateZoomRectTask()
{
    return new (std::nothrow) CZoomRect;
}

CSelTask* CreateDrawRectTask()
{
    return new (std::nothrow) CDrawRect;
}
