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

    // Entities still marked: used by a toolpath, selected or highlighted.
    int MarkedEntities() const;
    std::vector<CDBItem*> Entities() const;

    ViewHarness h;
};

std::string SamplePath(const std::string& name);  // resources/install/Documents/Samples/<name>
