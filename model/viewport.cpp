#include "model/viewport.h"

#include "kernel/geo_pt.h"
#include "model/palette.h"
#include "model/vw_mapping.h"
#include "platform/dc.h"
#include "platform/wnd.h"

IMPLEMENT_DYNAMIC(CViewport, CObject)

CViewport::CViewport()
{
    CreatePenTables();
}

CViewport::~CViewport()
{
    VwFree(m_mapping);
    DeletePenTables();
}

int CViewport::Create(CWnd* window, const GeoBox& world, int background)
{
    RECT client{0, 0, 1, 1};
    if (window)
        window->GetClientRect(&client);
    VwMapping* mapping = VwCreate(1.5, 1, 3, 2, client.right - client.left, client.bottom - client.top);
    if (!mapping)
        return 0;
    VwFree(m_mapping);
    m_mapping = mapping;
    SetWindow(world);
    m_window = window;
    m_background = background;
    m_penColor = 0;
    return 1;
}

void CViewport::Resize(const RECT* client)
{
    RECT r{0, 0, 1, 1};
    if (client)
        r = *client;
    else if (m_window)
        m_window->GetClientRect(&r);
    if (m_mapping)
        VwSetDeviceSize(m_mapping, r.right - r.left, r.bottom - r.top);
}

CPen* CViewport::CurrentPen() const
{
    return m_dotted ? DottedPen(EffectivePenColor()) : SolidPen(EffectivePenColor());
}

void CViewport::SelectCurrentPen()
{
    if (m_dc && CurrentPen())
        m_dc->SelectObject(CurrentPen());
}

CDC* CViewport::Open(CDC* dc, int owned)
{
    if (!dc)
        return nullptr;
    m_dc = dc;
    m_owned = owned;
    dc->SetBkColor(PaletteColor(m_printing ? PALETTE_WHITE : m_background));
    m_previousPen = CurrentPen() ? dc->SelectObject(CurrentPen()) : nullptr;
    VwSetDC(m_mapping, dc);
    m_nesting = 1;
    return dc;
}

CDC* CViewport::BeginDraw()
{
    if (m_nesting > 0) {
        ++m_nesting;
        return m_dc;
    }
    return m_window ? Open(m_window->GetDC(), 1) : nullptr;
}

CDC* CViewport::BeginDrawDC(CDC* dc)
{
    if (m_nesting > 0) {
        ++m_nesting;
        return m_dc;
    }
    return Open(dc, 0);
}

int CViewport::Close()
{
    if (m_nesting <= 0)
        return 0;
    if (--m_nesting > 0)
        return 1;
    if (m_previousPen)
        m_dc->SelectObject(m_previousPen);
    if (m_owned && m_window)
        m_window->ReleaseDC(m_dc);
    VwSetDC(m_mapping, nullptr);
    m_dc = nullptr;
    m_owned = 0;
    m_previousPen = nullptr;
    return 1;
}

int CViewport::EndDraw()
{
    return Close();
}

int CViewport::EndDrawDC()
{
    return Close();
}

int CViewport::SetPenColor(int index)
{
    const int previous = m_penColor;
    m_penColor = index;
    SelectCurrentPen();
    return previous;
}

int CViewport::SetDottedPen(int dotted)
{
    const int previous = m_dotted;
    m_dotted = dotted ? 1 : 0;
    SelectCurrentPen();
    return previous;
}

int CViewport::GetDrawColor(int index, int mode) const
{
    if (mode == VP_ERASE)
        return m_background;
    return index == m_background ? PALETTE_WHITE - index : index;
}

int CViewport::SetPenFor(int index, int mode)
{
    return SetPenColor(GetDrawColor(index, mode));
}

int CViewport::SetBackgroundColor(int index)
{
    const int previous = m_background;
    m_background = index;
    return previous;
}

void CViewport::SetXorMode(int xorMode, int rop)
{
    if (m_dc)
        m_dc->SetROP2(xorMode ? R2_XORPEN : rop);
}

void CViewport::GetWindow(GeoBox& box) const
{
    VwGetExtents(m_mapping, box);
}

void CViewport::SetWindow(const GeoBox& box)
{
    VwZoomToRect(m_mapping, box);
}

void CViewport::GetWindowSize(double* w, double* h) const
{
    VwGetSize(m_mapping, w, h);
}

void CViewport::SetWindowSize(double w, double h)
{
    VwSetSize(m_mapping, w, h);
}

int CViewport::IsPointVisible(const CPt2& p) const
{
    GeoBox box;
    GetWindow(box);
    return p.x >= box.xmin && p.x <= box.xmax && p.y >= box.ymin && p.y <= box.ymax ? 1 : 0;
}

void CViewport::WorldToDevice(const CPt2& p, POINT& out) const
{
    VwWorldToDevice(m_mapping, p, out);
}

void CViewport::DeviceToWorld(int x, int y, CPt2& out) const
{
    GeoPt2 w;
    VwDeviceToWorld(m_mapping, POINT{x, y}, w);
    out = w;
}

void CViewport::WorldRectToDevice(const GeoBox& box, RECT& out) const
{
    POINT lo, hi;
    WorldToDevice(CPt2(box.xmin, box.ymin), lo);
    WorldToDevice(CPt2(box.xmax, box.ymax), hi);
    out = RECT{lo.x, hi.y, hi.x, lo.y};
}

void CViewport::DeviceRectToWorld(const RECT& r, GeoBox& out) const
{
    CPt2 a, b;
    DeviceToWorld(r.left, r.top, a);
    DeviceToWorld(r.right, r.bottom, b);
    out = GeoBox{a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
}

double CViewport::PixelsToWorld(int n) const
{
    CPt2 a, b;
    DeviceToWorld(0, 0, a);
    DeviceToWorld(0, n, b);
    return GeoDist(&a, &b);
}

double CViewport::PixelSize() const
{
    return VwPixelSize(m_mapping);
}

void CViewport::SaveTransform(double m[8]) const
{
    VwGetMatrix(m_mapping, m);
}

void CViewport::RestoreTransform(const double m[8])
{
    VwSetMatrix(m_mapping, m);
}

void CViewport::ApplyTransform(const double xf[6])
{
    VwApplyTransform(m_mapping, xf);
}

void CViewport::MoveTo(const CPt2& p)
{
    if (BeginDraw()) {
        VwMoveTo(m_mapping, p);
        EndDraw();
    }
}

void CViewport::LineTo(const CPt2& p)
{
    if (BeginDraw()) {
        VwLineTo(m_mapping, p);
        EndDraw();
    }
}

void CViewport::LineToXY(double x, double y)
{
    LineTo(CPt2(x, y));
}

void CViewport::MoveToDevice(int x, int y)
{
    if (CDC* dc = BeginDraw()) {
        dc->MoveTo(x, y);
        EndDraw();
    }
}

void CViewport::LineToDevice(int x, int y)
{
    if (CDC* dc = BeginDraw()) {
        dc->LineTo(x, y);
        EndDraw();
    }
}

void CViewport::LineToDevicePoint(POINT p)
{
    LineToDevice(p.x, p.y);
}

void CViewport::DrawLine(const CPt2& a, const CPt2& b)
{
    if (BeginDraw()) {
        VwDrawLine(m_mapping, a, b);
        EndDraw();
    }
}

void CViewport::DrawRectDevice(int l, int t, int r, int b)
{
    if (CDC* dc = BeginDraw()) {
        const POINT outline[5] = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
        dc->Polyline(outline, 5);
        EndDraw();
    }
}

void CViewport::DrawRect(const CPt2& a, const CPt2& b)
{
    if (BeginDraw()) {
        POINT outline[5];
        const CPt2 corners[5] = {a, CPt2(a.x, b.y), b, CPt2(b.x, a.y), a};
        for (int i = 0; i < 5; ++i)
            WorldToDevice(corners[i], outline[i]);
        VwPolylinePixels(m_mapping, outline, 5);
        EndDraw();
    }
}

void CViewport::DrawBox(const GeoBox& box)
{
    DrawRect(CPt2(box.xmin, box.ymin), CPt2(box.xmax, box.ymax));
}

void CViewport::DrawCurve(const GeoCurve* c)
{
    if (BeginDraw()) {
        VwDrawCurve(m_mapping, c, nullptr, nullptr);
        EndDraw();
    }
}

void CViewport::DrawCurveInColor(const GeoCurve* c, int index)
{
    if (BeginDraw()) {
        const int previous = SetPenColor(index);
        VwDrawCurve(m_mapping, c, nullptr, nullptr);
        SetPenColor(previous);
        EndDraw();
    }
}

void CViewport::FillRect(const RECT* r, int index)
{
    if (CDC* dc = BeginDraw()) {
        RECT all{0, 0, m_mapping ? m_mapping->devWidth : 1, m_mapping ? m_mapping->devHeight : 1};
        if (!r && m_window)
            m_window->GetClientRect(&all);
        dc->FillSolidRect(r ? r : &all, PaletteColor(index));
        EndDraw();
    }
}

void CViewport::SetPixelDevice(int x, int y)
{
    if (m_dc)
        m_dc->SetPixelV(x, y, PaletteColor(EffectivePenColor()));
}

void CViewport::DrawPoint(const CPt2& p)
{
    POINT d;
    WorldToDevice(p, d);
    SetPixelDevice(d.x, d.y);
}

void CViewport::InvalidateDevice(const RECT& r)
{
    if (m_window)
        m_window->InvalidateRect(&r, FALSE);
}

void CViewport::InvalidateWorld(const GeoBox& box)
{
    RECT r;
    WorldRectToDevice(box, r);
    ++r.right;
    ++r.bottom;
    InvalidateDevice(r);
}
