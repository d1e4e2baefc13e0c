// The General page of the Preferences: zoom step, DXF and status-text precision, grid
// drawing, import and undo options, and the companion program's path (changed only by
// Browse). OK applies the values to the view and the settings; Cancel changes nothing.
#pragma once
#include "platform/property_sheet.h"

#include <string>

class CDBView;

constexpr UINT IDD_PREF_GENERAL = 113;
constexpr UINT IDC_PREF_ZOOM = 101;
constexpr UINT IDC_PREF_SELECT_IMPORTED = 127;
constexpr UINT IDC_PREF_FAST_GRID = 128;
constexpr UINT IDC_PREF_UNDO_VIEW = 129;
constexpr UINT IDC_PREF_RENAME_LAYERS = 130;
constexpr UINT IDC_PREF_DXF_PRECISION = 131;
constexpr UINT IDC_PREF_STATUS_PRECISION = 132;
constexpr UINT IDC_PREF_CAM_PATH = 1019;
constexpr UINT IDC_PREF_CAM_BROWSE = 1020;

class CPrefGeneral : public CPropertyPage {
public:
    static constexpr int kMinZoom = 1;
    static constexpr int kMaxZoom = 50;

    // The values of the view (may be null) and the settings as they are now.
    explicit CPrefGeneral(CDBView* pView);

    void DoDataExchange(CDataExchange* pDX) override;
    // The values into the view and the settings (the page was checked when it was left).
    void OnOK() override;
    // The zoom edit held to its range while it is typed.
    void OnZoomChange();
    void OnBrowseCam();

    int m_nZoomAmount;
    int m_nDxfPrecision;     // combo index: "DXFPrecision" - 3
    int m_bFastGrid;
    int m_bSelectImported;
    int m_nStatusPrecision;  // combo index: "StatusTextPrecision" - 2
    int m_bUndoViewActions;
    int m_bRenameDuplicateLayers;
    std::string m_strCamPath;
    CDBView* m_pView;
    int m_bPathChanged = 0;

protected:
    void CreateControls(QWidget& page) override;
};
