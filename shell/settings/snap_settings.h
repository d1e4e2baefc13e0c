// The running object snaps the application keeps for every task: which kinds of snap
// point a click looks for, the aperture in pixels and the on/off switch, with the settings
// text "CAD SETTINGS"/"SNAPS" = "%u %d %d" (mode bits, aperture, enabled). The search for
// a snap point is the editor's (editor/snap_find.h).
#pragma once
#include "platform/windef.h"

class CSnap {
public:
    static constexpr unsigned kEndPoint = 0x001;
    static constexpr unsigned kNear = 0x002;
    static constexpr unsigned kCenter = 0x004;
    static constexpr unsigned kQuadrant = 0x008;
    static constexpr unsigned kPerpendicular = 0x010;
    static constexpr unsigned kIntersection = 0x020;
    static constexpr unsigned kMidpoint = 0x040;
    static constexpr unsigned kPoint = 0x080;
    static constexpr unsigned kTangent = 0x100;

    CSnap();  // no modes, aperture 5, off

    void SetEndPoint(BOOL bOn) { SetMode(kEndPoint, bOn); }
    void SetNear(BOOL bOn) { SetMode(kNear, bOn); }
    void SetCenter(BOOL bOn) { SetMode(kCenter, bOn); }
    void SetQuadrant(BOOL bOn) { SetMode(kQuadrant, bOn); }
    void SetPerpendicular(BOOL bOn) { SetMode(kPerpendicular, bOn); }
    void SetIntersection(BOOL bOn) { SetMode(kIntersection, bOn); }
    void SetMidpoint(BOOL bOn) { SetMode(kMidpoint, bOn); }
    void SetPoint(BOOL bOn) { SetMode(kPoint, bOn); }
    void SetTangent(BOOL bOn) { SetMode(kTangent, bOn); }
    void SetMode(unsigned bit, BOOL bOn) { m_modes = bOn ? (m_modes | bit) : (m_modes & ~bit); }
    void SetModes(unsigned bits) { m_modes = bits; }
    unsigned GetModes() const { return m_modes; }
    void SetAperture(int pixels) { m_aperture = pixels; }
    int GetAperture() const { return m_aperture; }
    void SetEnabled(BOOL bOn) { m_enabled = bOn ? 1 : 0; }
    BOOL IsEnabled() const { return m_enabled ? TRUE : FALSE; }

    void Save(LPCTSTR section, LPCTSTR key) const;
    // The text's three values, else no modes, aperture 5, off (FALSE).
    BOOL Load(LPCTSTR section, LPCTSTR key);

private:
    unsigned m_modes;
    int m_aperture;
    int m_enabled;
};
