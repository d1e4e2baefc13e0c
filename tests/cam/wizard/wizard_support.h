// The Engrave wizard driven as a person would: the command harness's real offscreen view
// with an opened drawing, the sheet's real buttons, radio buttons and edits, the task's
// clicks and keys on the view.
#pragma once

#include "cam/ui/engraving_prop_sheet.h"
#include "cam/ui/wiz_cut_params.h"
#include "cam/ui/wiz_job_summary.h"
#include "cam/ui/wiz_select_geometry.h"
#include "tests/editor/view_harness_support.h"

#include <string>
#include <tuple>
#include <vector>

class CDBItem;

// The controls of the pages that the tests touch, by the pages' own ids.
constexpr UINT IDC_METHOD_MOUSE = CWizPgSelectGeometry::IDC_METHOD_MOUSE;
constexpr UINT IDC_METHOD_ALL = CWizPgSelectGeometry::IDC_METHOD_ALL;
constexpr UINT IDC_METHOD_REMAINING = CWizPgSelectGeometry::IDC_METHOD_REMAINING;
constexpr UINT IDC_ENTITY_COUNT = CWizPgSelectGeometry::IDC_ENTITY_COUNT;
constexpr UINT IDC_TOOLPATH_NAME = CWizPgSelectGeometry::IDC_TOOLPATH_NAME;
constexpr UINT IDC_DO_SELECTION = CWizPgSelectGeometry::IDC_DO_SELECTION;
constexpr UINT IDC_DEPTH_INCREMENT = CWizPgSelectCutParams::IDC_DEPTH_INCREMENT;
constexpr UINT IDC_FEED = CWizPgSelectCutParams::IDC_FEED;
constexpr UINT IDC_SPINDLE = CWizPgSelectCutParams::IDC_SPINDLE;
constexpr UINT IDC_PLUNGE = CWizPgSelectCutParams::IDC_PLUNGE;
constexpr UINT IDC_AUTOMATIC = CWizPgSelectCutParams::IDC_AUTOMATIC;
constexpr UINT IDC_FINISH_PASS = CWizPgSelectCutParams::IDC_FINISH_PASS;
constexpr UINT IDC_FINISH_AMOUNT = CWizPgSelectCutParams::IDC_FINISH_AMOUNT;
constexpr UINT IDC_TOP_OF_STOCK = CWizPgSelectCutParams::IDC_TOP_OF_STOCK;
constexpr UINT IDC_RAPID_HEIGHT = CWizPgSelectCutParams::IDC_RAPID_HEIGHT;
constexpr UINT IDC_DELETE = CWizPgEngraveJobSummary::IDC_DELETE;
constexpr UINT IDC_NEW = CWizPgEngraveJobSummary::IDC_NEW;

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
