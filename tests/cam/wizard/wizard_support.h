// The Engrave wizard driven as a person would: the command harness's real offscreen view
// with an opened drawing, the sheet's real buttons, radio buttons and edits, the task's
// clicks and keys on the view.
#pragma once

#include "cam/ui/engraving_prop_sheet.h"
#include "tests/editor/view_harness_support.h"

#include <string>
#include <tuple>
#include <vector>

class CDBItem;

// The controls of the pages that the tests touch.
enum : UINT {
    IDC_METHOD_MOUSE = 1003,
    IDC_METHOD_ALL = 1004,
    IDC_METHOD_REMAINING = 1005,
    IDC_ENTITY_COUNT = 1006,
    IDC_TOOLPATH_NAME = 1007,
    IDC_DO_SELECTION = 1014,
    IDC_DEPTH_INCREMENT = 1013,
    IDC_FEED = 1029,
    IDC_SPINDLE = 1030,
    IDC_PLUNGE = 1031,
    IDC_AUTOMATIC = 1038,
    IDC_FINISH_PASS = 1046,
    IDC_FINISH_AMOUNT = 1047,
    IDC_TOP_OF_STOCK = 1048,
    IDC_RAPID_HEIGHT = 1049,
    IDC_DELETE = 1005,  // the summary's
    IDC_NEW = 1006,
};

class WizardRun {
public:
    WizardRun();
    ~WizardRun();

    // Opens a drawing of the shipped samples (or any path) into the document.
    bool Open(const std::string& path);
    // Engrave, as the menu does; the wizard open now (failure when none).
    CEngravingPropSheet* Engrave();
    CEngravingPropSheet* Sheet() const { return CEngravingPropSheet::Current(); }

    // A button of the sheet or of the shown page, clicked; false when it is not enabled.
    bool Click(UINT id);
    bool Enabled(UINT id) const;
    void Check(UINT id, bool on = true);
    void SetText(UINT id, const std::string& text);
    std::string Text(UINT id) const;
    // A row of the summary's toolpath list chosen.
    void ChooseToolpathRow(int row);
    bool SheetVisible() const;
    // The tool entry of that number chosen in the combo as the user does it.
    bool ChooseTool(int number);
    // The entities picked with the mouse: Do Selection in mouse mode, the clicks, RETURN.
    void PickWithMouse(const std::vector<std::tuple<double, double, UINT>>& clicks);
    // Messages until the wizard is gone (false when it stays).
    bool WaitClosed();
    // Next up to the Generate page, then Finish with the save prompt answered by that file
    // of the harness's folder: true when the wizard closed and LinuxCNC's rs274 accepts
    // the file (its complaints in diagnostics).
    bool FinishAccepted(const std::string& name, std::string* diagnostics);

    // Entities still marked: used by a toolpath, selected or highlighted.
    int MarkedEntities() const;
    std::vector<CDBItem*> Entities() const;

    ViewHarness h;
};

std::string SamplePath(const std::string& name);  // resources/install/Documents/Samples/<name>
