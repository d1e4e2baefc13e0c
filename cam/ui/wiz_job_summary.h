// Engraving Job Summary: the toolpaths with the attributes of the selected one; New adds a
// toolpath like it, Delete removes it, Back edits it.
#pragma once

#include "cam/ui/engraving_prop_sheet.h"

#include <string>
#include <utility>
#include <vector>

class CWizPgEngraveJobSummary : public CTPPropertyPage {
public:
    // The ids of its controls.
    enum : UINT {
        IDC_DELETE = 1005,
        IDC_NEW = 1006,
        IDC_TOOLPATHS = 1052,
        IDC_ATTRIBUTES = 1060,
    };

    CWizPgEngraveJobSummary();

    BOOL OnSetActive() override;
    int OnWizardBack() override;

    void OnSelChange();
    void OnNew();
    void OnDelete();

    // The rows of label and value the page shows for a toolpath.
    static std::vector<std::pair<std::string, std::string>> Attributes(const CEngravingInfo& toolpath);

protected:
    void CreateControls(QWidget& page) override;

private:
    void ShowAttributes(const CEngravingInfo* toolpath);
    CEngravingInfo* SelectedToolpath() const;
};
