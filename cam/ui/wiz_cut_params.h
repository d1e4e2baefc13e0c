// Select Cutting Parameters: the tool of the current toolpath, its depths, and its feeds
// and speeds, computed from the tool and the material when Automatic is on.
#pragma once

#include "cam/ui/engraving_prop_sheet.h"

#include <string>

class CTool;

class CWizPgSelectCutParams : public CTPPropertyPage {
public:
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
