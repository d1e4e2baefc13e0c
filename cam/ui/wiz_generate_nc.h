// Generate NC File: the program's file name, the job description and the machine; Finish
// asks where to save the program and writes it.
#pragma once

#include "cam/ui/engraving_prop_sheet.h"

#include <string>

class CWizPgGenerateNCFile : public CTPPropertyPage {
public:
    CWizPgGenerateNCFile();

    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnWizardFinish() override;

    // The save prompt, then the NC job: 1 written, 0 cancelled, a negative job result.
    int Generate();

    std::string m_ncFileName;
    std::string m_description;
    std::string m_machine;

protected:
    void CreateControls(QWidget& page) override;
};
