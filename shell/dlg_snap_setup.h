// "Setup Snaps": which running snaps are on and whether they are enabled, ortho and grid
// snap, the grid spacing, and the snap box size with a live picture of the box.
#pragma once
#include "platform/modal_dialog.h"
#include "shell/widgets/hscroll.h"

#include <QWidget>

class CFilter;
class CSnap;
class QScrollBar;

constexpr UINT IDD_SNAP_SETUP = 104;
constexpr UINT IDC_SNAP_GRID_SPACING = 102;
constexpr UINT IDC_SNAP_END_POINT = 109;
constexpr UINT IDC_SNAP_MID_POINT = 110;
constexpr UINT IDC_SNAP_CENTER = 111;
constexpr UINT IDC_SNAP_QUADRANT = 112;
constexpr UINT IDC_SNAP_POINT = 113;
constexpr UINT IDC_SNAP_NEAR = 114;
constexpr UINT IDC_SNAP_INTERSECTION = 115;
constexpr UINT IDC_SNAP_ORTHO = 118;
constexpr UINT IDC_SNAP_GRID = 119;
constexpr UINT IDC_SNAP_PERPENDICULAR = 120;
constexpr UINT IDC_SNAP_TANGENT = 121;
constexpr UINT IDC_SNAP_BOX_SIZE = 133;
constexpr UINT IDC_SNAP_BOX_FRAME = 134;
constexpr UINT IDC_SNAP_BOX_PLACE = 135;
constexpr UINT IDC_SNAP_ENABLE = 141;
constexpr UINT IDC_SNAP_BOX_PICTURE = 263;

// The snap box as the cursor will show it: a black square of twice the box size.
class CBoxPreviewButton : public QWidget {
public:
    explicit CBoxPreviewButton(QWidget* parent);
    int m_nBoxSize = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class CSnapDlg : public CModalDialog {
public:
    static constexpr int kMinBox = 5;
    static constexpr int kMaxBox = 14;
    static constexpr double kMinSpacing = 0.0001;
    static constexpr double kMaxSpacing = 100;

    // Over the active window, as every modal dialog.
    CSnapDlg(CFilter* pFilter, CSnap* pSnap);

    BOOL OnInitDialog() override;
    // The values into the settings; a spacing out of range keeps the dialog open.
    void OnOK() override;
    // A scroll code of the box-size bar, thumbPos for the thumb codes.
    void OnHScroll(UINT nSBCode, int thumbPos);
    // bSave: the controls into the values (FALSE with a message when the spacing is
    // refused), else the values into the controls. Without a window only the values count.
    BOOL UpdateData(BOOL bSaveAndValidate);
    // The bar's position (the aperture that OK stores).
    int GetBoxSize() const { return m_nBarPos; }
    const CBoxPreviewButton* GetBoxPicture() const { return m_pBoxPicture; }

    BOOL m_bCenter;
    BOOL m_bEndPoint;
    BOOL m_bGrid;
    BOOL m_bIntersection;
    BOOL m_bMidPoint;
    BOOL m_bNear;
    BOOL m_bOrtho;
    BOOL m_bQuadrant;
    double m_dGridSpacing;
    BOOL m_bPerpendicular;
    BOOL m_bPoint;
    BOOL m_bEnable;
    BOOL m_bTangent;
    int m_nGridChanged = 0;

protected:
    void CreateControls(QDialog& window) override;

private:
    struct CheckBinding {
        UINT id;
        BOOL CSnapDlg::*value;
        unsigned snapBit;  // 0: a filter flag
    };
    static const CheckBinding kChecks[];

    QScrollBar* m_pBar = nullptr;  // lives with the window
    CBoxPreviewButton* m_pBoxPicture = nullptr;
    CFilter* m_pFilter;
    CSnap* m_pSnap;
    int m_nBarPos;
};
