// The view record of the drawing view: display flags, an item filter, a zoom step, the
// current and previous world windows with zoom and pan, and the drawing of a whole
// database clipped to an update rectangle.
#pragma once

#include "model/viewport.h"

class CDatabase;
class CDBItem;

// Display flag bits.
enum { VIEW_SHOW_END_POINTS = 0x01, VIEW_SHOW_TEXT = 0x02, VIEW_SHOW_TYPE9 = 0x04 };

constexpr double VIEW_MIN_ZOOM_WIDTH = 0.001;
constexpr double VIEW_MAX_ZOOM_WIDTH = 10000.0;

class CDBView : public CViewport {
    DECLARE_DYNAMIC(CDBView)
public:
    typedef int (*ItemFilter)(CDBView* view, CDBItem* item);

    CDBView() = default;

    // Create, then both windows are the window actually shown.
    int Attach(CWnd* window, const GeoBox& world, int background);
    void OnSize(const RECT* client);

    int GetDisplayFlags() const { return m_displayFlags; }
    void SetDisplayFlags(int flags) { m_displayFlags = flags; }
    void SetShowEndPoints(int show);
    void SetShowText(int show);
    int GetZoomStep() const { return m_zoomStep; }
    void SetZoomStep(int percent) { m_zoomStep = percent; }
    void SetFilter(ItemFilter filter) { m_filter = filter ? filter : DefaultFilter; }
    // Texts pass only with VIEW_SHOW_TEXT, items of type 9 only with VIEW_SHOW_TYPE9.
    static int DefaultFilter(CDBView* view, CDBItem* item);

    void InvalidateAll();
    // Every visible live item that is not a group, in list order, whose box meets the
    // update rectangle (the whole window when null).
    int DrawDatabase(CDatabase* db, const RECT* update);

    // Refused (message 2403, 0) when the width would leave the zoom limits.
    int Zoom(double factor);
    int ZoomWindow(const GeoBox& box, double factor);
    void ZoomPrevious();
    void Pan(const CPt2& delta);

    const GeoBox& GetCurrentWindow() const { return m_current; }
    // Both windows at once, showing current (undoing and redoing a zoom or pan).
    void SetWindows(const GeoBox& previous, const GeoBox& current);
    const GeoBox& GetPreviousWindow() const { return m_previous; }

private:
    void SetItemFlags(int bit, int on);

    int m_displayFlags = 0;
    int m_zoomStep = 10;
    ItemFilter m_filter = DefaultFilter;
    GeoBox m_previous{0, 0, 0, 0};
    GeoBox m_current{0, 0, 0, 0};
    GeoBox m_clip{0, 0, 0, 0};
};
