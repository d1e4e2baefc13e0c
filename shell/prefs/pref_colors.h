// The Display page of the Preferences: background, cross-hair, grid and status-text colours,
// cross-hair style, pick-box and status-text sizes, with a live preview. The cross-hair,
// the pick box and the status text change at once while the user tries values; Cancel
// puts them back, OK keeps them and applies the rest to the view and the settings.
#pragma once
#include "platform/property_sheet.h"
#include "shell/widgets/color_list.h"
#include "shell/widgets/color_list_xor.h"

class CColorPreview;
class CDBView;
class QScrollBar;

constexpr UINT IDD_PREF_COLORS = 115;
constexpr UINT IDC_PREF_PREVIEW = 101;
constexpr UINT IDC_PREF_BACKGROUND = 131;
constexpr UINT IDC_PREF_CROSSHAIR_COLOR = 132;
constexpr UINT IDC_PREF_GRID_COLOR = 133;
constexpr UINT IDC_PREF_STATUS_COLOR = 134;
constexpr UINT IDC_PREF_CROSSHAIR_STYLE = 174;
constexpr UINT IDC_PREF_PICKBOX_SIZE = 175;
constexpr UINT IDC_PREF_STATUS_SIZE = 176;

class CPrefColors : public CPropertyPage {
public:
    static constexpr int kMinStatusSize = 10;
    static constexpr int kMaxStatusSize = 40;
    static constexpr int kMinPickBox = 5;
    static constexpr int kMaxPickBox = 14;

    explicit CPrefColors(CDBView* pView);

    BOOL OnInitDialog() override;
    // The selections and sizes into the view and the settings.
    void OnOK() override;
    // Cancel of the sheet: the values tried live get back what they were.
    void RevertSettings();
    // A scroll code of one of the two bars, thumbPos for the thumb codes.
    void OnHScroll(UINT nBarID, UINT nSBCode, int thumbPos);
    void OnBackgroundChange();
    void RepaintPreview();
    const CColorPreview* GetPreview() const { return m_pPreview; }

    int m_nStatusSize = kMinStatusSize;  // the bars' positions
    int m_nPickBoxSize = kMinPickBox;
    int m_nCrosshairStyle = -1;  // combo index: the style, -1 none
    CColorList m_gridList;
    CXORColorList m_statusColorList;
    CXORColorList m_crosshairColorList;
    CColorList m_backgroundList;

protected:
    void CreateControls(QWidget& page) override;

private:
    CColorPreview* m_pPreview = nullptr;  // lives with the page's widget
    int m_nOldCrosshairStyle = 0;
    int m_nOldPickBoxSize = 0;
    int m_nOldStatusSize = 0;
    int m_nOldStatusColor = 0;
    int m_nOldCrosshairColor = 0;
    CDBView* m_pView;
    int m_bInitialised = 0;
};
