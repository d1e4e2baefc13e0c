// Modify > Text: one text picked (group members too), its string and font edited in the
// Enter Text dialog, OK applying the change as one undo record; an emptied string deletes
// the text. The command ends after the pick of a text, whether the dialog was accepted or
// cancelled.
#pragma once

#include "editor/sel_point_task.h"

constexpr UINT IDS_UNDO_MODIFY_TEXT = 1009;

class CModifyText : public CSelPointTask {
public:
    CModifyText();  // no cross-hair

    UINT GetCommandId() override;
    void GetPrompt(std::string& out) override;
    void BeginStep1() override;
    // A pick beside every text repeats the step.
    BOOL Execute() override;
};

CSelTask* CreateModifyTextTask();
