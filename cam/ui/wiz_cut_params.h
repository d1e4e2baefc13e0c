// Select Cutting Parameters: the tool of the current toolpath, its depths, and its feeds
// and speeds, computed from the tool and the material when Automatic is on.
#pragma once

#include "cam/ui/engraving_prop_sheet.h"

#include <string>

class CTool;

class CWizPgSelectCutParams : public CTPPropertyPage {
public:
    // The ids of its controls.
    enum : UINT {
        IDC_DEPTH_INCREMENT = 1013,
        IDC_FEED = 1029,
        IDC_SPINDLE = 1030,
        IDC_PLUNGE = 1031,
        IDC_TOOL = 1037,
        IDC_AUTOMATIC = 1038,
        IDC_DEFAULTS = 1039,
        IDC_FINISH_PASS = 1046,
        IDC_FINISH_AMOUNT = 1047,
        IDC_TOP_OF_STOCK = 1048,
        IDC_RAPID_HEIGHT = 1049,
        IDC_FINAL_DEPTH = 1051,
        IDC_MATERIAL = 1063,
        IDC_UNITS = 194,
        IDC_AUX1 = 167,
        IDC_AUX2 = 169,
    };

    CWizPgSelectCutParams();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    // The tool entry the user picked (the combo closing up).
    void OnToolChosen();
    void OnAutomatic();
    void OnDefaults();

    double m_depthIncrement = 0, m_finalDepth = 0, m_rapidHeight = 0, m_topOfStock = 0, m_finishAmount = 0;
    double m_feed = 0, m_plungeFeed = 0;
    int m_spindleSpeed = 0;
    int m_finishPass = 0, m_autoFeeds = 1, m_aux1 = 0, m_aux2 = 0;
    std::string m_materialName, m_unitsLabel;
    int m_toolNumber = 0;
    CTool* m_tool = nullptr;
    int m_minSpindle = 0, m_maxSpindle = 0;

protected:
    void CreateControls(QWidget& page) override;
    void OnInitDialog() override;

private:
    void FillToolList();
    // The fields from the controls (save) or into them; FALSE (message shown, focus
    // moved) on a number that cannot be read.
    BOOL Exchange(BOOL save);
    void ComputeFeedsAndSpeeds();
    void EnableFeedEdits();
    // The cutting parameters that would cut wrongly, refused with their message.
    BOOL CheckValues();
    void Load();
    BOOL Store();
    CTool* SelectedTool() const;
};
