#include "editor/point_filter.h"

#include "platform/c_locale.h"
#include "platform/winapp.h"

#include <cmath>
#include <cstdio>
#include <locale.h>

namespace {

// The four values of the settings text, read with a decimal point whatever the locale.
bool ScanFilter(const std::string& text, unsigned* flags, int* mode, double* spacing, double* second)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const locale_t previous = uselocale(c);
    const int n = std::sscanf(text.c_str(), "%u %d %lf %lf", flags, mode, spacing, second);
    uselocale(previous);
    return n == 4;
}

double RoundHalfAway(double q)
{
    return q < 0 ? std::ceil(q - 0.5) : std::floor(q + 0.5);
}

}  // namespace

CFilter::CFilter() : m_flags(0), m_mode(0), m_gridSpacing(0), m_secondValue(0), m_refValid(0) {}

void CFilter::SetOrtho(BOOL bOn)
{
    m_flags = bOn ? (m_flags | kOrtho) : (m_flags & ~kOrtho);
}

void CFilter::SetGridSnap(BOOL bOn)
{
    m_flags = bOn ? (m_flags | kGridSnap) : (m_flags & ~kGridSnap);
}

void CFilter::SetGridSpacing(double value)
{
    if (std::isnan(value))
        return;
    m_gridSpacing = value > kMinGridSpacing ? value : kMinGridSpacing;
}

void CFilter::SetReferencePoint(const CPt2& pt)
{
    m_refPoint = pt;
    m_refValid = 1;
}

BOOL CFilter::GetReferencePoint(CPt2* out) const
{
    if (m_refValid && out)
        *out = m_refPoint;
    return m_refValid ? TRUE : FALSE;
}

void CFilter::RoundToGrid(const CPt2& in, CPt2* out, double spacing)
{
    out->x = spacing * RoundHalfAway(in.x / spacing);
    out->y = spacing * RoundHalfAway(in.y / spacing);
}

BOOL CFilter::ApplyGridSnap(const CPt2& in, CPt2* out) const
{
    if (!IsGridSnap() || !(m_gridSpacing > 0)) {
        *out = in;
        return FALSE;
    }
    RoundToGrid(in, out, m_gridSpacing);
    return TRUE;
}

BOOL CFilter::ApplyOrtho(const CPt2& in, CPt2* out) const
{
    *out = in;
    if (!IsOrtho() || !m_refValid)
        return FALSE;
    if (std::fabs(in.y - m_refPoint.y) < std::fabs(in.x - m_refPoint.x))
        out->y = m_refPoint.y;
    else
        out->x = m_refPoint.x;
    return TRUE;
}

BOOL CFilter::FilterPoint(const CPt2& in, CPt2* grid, CPt2* final) const
{
    const BOOL snapped = ApplyGridSnap(in, grid);
    const BOOL locked = ApplyOrtho(*grid, final);
    return snapped || locked;
}

void CFilter::SaveSettings(LPCTSTR section, LPCTSTR key) const
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    char text[128];
    FormatC(text, sizeof text, "%u %d %lf %lf", m_flags, m_mode, m_gridSpacing, m_secondValue);
    app->WriteProfileString(section, key, text);
}

BOOL CFilter::LoadSettings(LPCTSTR section, LPCTSTR key)
{
    m_refValid = 0;
    m_mode = 2;
    CWinApp* app = AfxGetApp();
    const std::string text = app ? app->GetProfileString(section, key, "") : std::string();
    unsigned flags = 0;
    int mode = 0;
    double spacing = 0, second = 0;
    if (!text.empty() && ScanFilter(text, &flags, &mode, &spacing, &second) && std::isfinite(spacing)) {
        m_flags = flags;
        SetGridSpacing(spacing);
        m_secondValue = second;
        return TRUE;
    }
    m_flags = 0;
    m_gridSpacing = 0.1;
    m_secondValue = 0.01;
    return FALSE;
}
