// "Preferences" (Edit > Preferences): the General and Display pages on the drawing view's
// record. OK applies both pages; Cancel puts back what the Display page tried live.
#pragma once
#include "platform/property_sheet.h"
#include "shell/prefs/pref_colors.h"
#include "shell/prefs/pref_general.h"

class CDBView;

class CDlgPrefTab : public CPropertySheet {
public:
    // pView: the view record whose zoom step and background the pages edit (may be null).
    explicit CDlgPrefTab(CDBView* pView);

    int DoModal();

    CPrefGeneral m_general;
    CPrefColors m_colors;

protected:
    // The Apply button stays disabled: OK applies.
    void OnCreate() override;
};
