// The drawing context of one window (or of a caller's device context: paint, print,
// picture): the world-to-pixel mapping, nested acquisition of the window's context, the
// shared pens chosen by palette index, a dotted pen for marked items, and erasing by the
// background colour or by invalidation. Every drawing call opens its own BeginDraw/EndDraw
// pair, which is cheap while an outer one is open.
#pragma once

#include "kernel/geo_types.h"
#include "model/pt2.h"
#include "platform/cmdtarget.h"
#include "platform/windef.h"

class CDC;
class CPen;
class CWnd;
struct GeoCurve;
struct VwMapping;

// Modes of GetDrawColor and of the items' Draw.
enum { VP_ERASE = 0, VP_DRAW = 1 };

class CViewport : public CObject {
    DECLARE_DYNAMIC(CViewport)
public:
    CViewport();
    ~CViewport() override;
    CViewport(const CViewport&) = delete;
    CViewport& operator=(const CViewport&) = delete;

    // The mapping for the window's client size showing world; 0 when it cannot be made.
    int Create(CWnd* window, const GeoBox& world, int background);
    // Refits to a new device size (the window's client rectangle when null), same centre.
    void Resize(const RECT* client);

    CDC* BeginDraw();  // the window's context; null when it cannot be had
    CDC* BeginDrawDC(CDC* dc);
    int EndDraw();
    int EndDrawDC();
    CDC* GetDC() const { return m_dc; }
    CWnd* GetWnd() const { return m_window; }

    int SetPenColor(int index);  // returns the previous index
    int GetPenColor() const { return m_penColor; }
    int SetDottedPen(int dotted);  // returns the previous flag
    int IsDottedPen() const { return m_dotted; }
    // The colour an item of colour index is drawn in: the background when erasing, 15 minus
    // the index when it equals the background, else the index.
    int GetDrawColor(int index, int mode) const;
    int SetPenFor(int index, int mode);
    int SetBackgroundColor(int index);
    int GetBackgroundColor() const { return m_background; }
    void SetXorMode(int xorMode, int rop);
    // While set, drawing is black on white.
    void SetPrinting(int printing) { m_printing = printing ? 1 : 0; }
    int IsPrinting() const { return m_printing; }
    // The box being redrawn while a database is drawn, else null.
    const GeoBox* GetClipBox() const { return m_clipBox; }

    void GetWindow(GeoBox& box) const;
    void SetWindow(const GeoBox& box);
    void GetWindowSize(double* w, double* h) const;
    void SetWindowSize(double w, double h);
    int IsPointVisible(const CPt2& p) const;
    void WorldToDevice(const CPt2& p, POINT& out) const;
    void DeviceToWorld(int x, int y, CPt2& out) const;
    void WorldRectToDevice(const GeoBox& box, RECT& out) const;
    void DeviceRectToWorld(const RECT& r, GeoBox& out) const;
    double PixelsToWorld(int n) const;
    double PixelSize() const;
    void SaveTransform(double m[8]) const;
    void RestoreTransform(const double m[8]);
    void ApplyTransform(const double xf[6]);
    VwMapping* GetMapping() const { return m_mapping; }

    void MoveTo(const CPt2& p);
    void LineTo(const CPt2& p);
    void LineToXY(double x, double y);
    void MoveToDevice(int x, int y);
    void LineToDevice(int x, int y);
    void LineToDevicePoint(POINT p);
    void DrawLine(const CPt2& a, const CPt2& b);
    void DrawRectDevice(int l, int t, int r, int b);
    void DrawRect(const CPt2& a, const CPt2& b);
    void DrawBox(const GeoBox& box);
    void DrawCurve(const GeoCurve* c);
    void DrawCurveInColor(const GeoCurve* c, int index);
    void FillRect(const RECT* r, int index);  // the client area when null
    // One pixel in the pen colour; need an open BeginDraw.
    void SetPixelDevice(int x, int y);
    void DrawPoint(const CPt2& p);

    void InvalidateDevice(const RECT& r);
    // The box's rectangle, one pixel larger to the right and bottom.
    void InvalidateWorld(const GeoBox& box);

protected:
    const GeoBox* m_clipBox = nullptr;

private:
    CDC* Open(CDC* dc, int owned);
    int Close();
    CPen* CurrentPen() const;
    void SelectCurrentPen();
    int EffectivePenColor() const { return m_printing ? 0 : m_penColor; }

    CWnd* m_window = nullptr;
    int m_nesting = 0;
    CPen* m_previousPen = nullptr;
    CDC* m_dc = nullptr;
    int m_owned = 0;
    int m_penColor = 0;
    int m_dotted = 0;
    int m_printing = 0;
    VwMapping* m_mapping = nullptr;
    int m_background = 8;
};
