// The application's printer: one QPrinter for the program's life, chosen and set up by
// File > Print Setup and used by printing.
#pragma once
#include "platform/ui_services.h"

class QPrinter;

QPrinter& AfxGetPrinter();

// The printer set-up as a modal dialog of the UI services (scripted in tests).
class CPrintSetupDialog : public CModalDialogHost {
public:
    static constexpr UINT kDialogId = 1538;
    UINT GetDialogId() const override { return kDialogId; }
    int RunModal() override;
};
