#include "platform/messages.h"
#include "platform/ui_services.h"
#include "platform/winapp.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageBoxes, ScriptedAnswersAndRecordedTexts)
{
    CWinApp app;  // caption: the string-table title
    CScriptedUi ui;
    ui.AnswerNextMessageBox(IDCANCEL);
    EXPECT_EQ(AfxMessageBox(2513, MB_OKCANCEL | MB_ICONQUESTION), IDCANCEL);
    // Unscripted boxes take their default button.
    EXPECT_EQ(AfxMessageBox("Save changes?", MB_YESNOCANCEL | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(AfxMessageBox("Done."), IDOK);
    EXPECT_EQ(AfxMessageBoxFor(nullptr, "Bad", "Error Starting Tarnwick", MB_ICONEXCLAMATION), IDOK);

    ASSERT_EQ(ui.MessageBoxes().size(), 4u);
    const auto& first = ui.MessageBoxes()[0];
    EXPECT_EQ(first.request.text, "Tarnwick Application is not currently running.\nStart Tarnwick?");
    EXPECT_EQ(first.request.caption, "Orvelle Engraver");
    EXPECT_EQ(first.request.type & MB_ICONMASK, MB_ICONQUESTION);
    EXPECT_EQ(first.answer, IDCANCEL);
    EXPECT_EQ(ui.MessageBoxes()[3].request.caption, "Error Starting Tarnwick");
    EXPECT_EQ(ui.MessageTexts()[2], "Done.");
}

TEST(MessageBoxes, DefaultButtonsOfEveryType)
{
    struct Case {
        UINT type;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
        {MB_OK | MB_DEFBUTTON3, IDOK},  // out of range: the first button
    };
    for (const Case& c : cases)
        EXPECT_EQ(AfxMessageBoxDefault(c.type), c.answer) << std::hex << c.type;
}

TEST(MessageBoxes, ScriptsNestAndRestore)
{
    CScriptedUi outer;
    {
        CScriptedUi inner;
        AfxMessageBox("inner");
        EXPECT_EQ(inner.MessageBoxes().size(), 1u);
    }
    AfxMessageBox("outer");
    ASSERT_EQ(outer.MessageBoxes().size(), 1u);
    EXPECT_EQ(outer.MessageBoxes()[0].request.text, "outer");
    EXPECT_EQ(&AfxGetUiServices(), &outer);
}

class CNameDialog : public CModalDialogHost {
public:
    std::string m_name;
    UINT GetDialogId() const override { return 193; }
    int RunModal() override { return IDCANCEL; }  // never reached under a script
    int DoModal() { return AfxGetUiServices().DoModal(*this); }
};

TEST(Dialogs, AHandlerFillsTheDialogAndChoosesItsResult)
{
    CScriptedUi ui;
    CNameDialog unscripted;
    EXPECT_EQ(unscripted.DoModal(), IDCANCEL);
    ui.OnDialog(193, [](CModalDialogHost& d) {
        static_cast<CNameDialog&>(d).m_name = "secret";
        return IDOK;
    });
    CNameDialog dlg;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_name, "secret");
    EXPECT_EQ(ui.Dialogs(), (std::vector<UINT>{193, 193}));
}

TEST(FilePrompts, ScriptedChoicesAndCancels)
{
    CScriptedUi ui;
    ui.ChooseNextFile("/tmp/PART.DXF");
    ui.CancelNextFile();
    FilePrompt p;
    p.title = "Import File";
    p.filter = "Autocad file (*.dxf;*.dxt)|*.dxf;*.dxt|All Files (*.*)|*.*||";
    p.flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    EXPECT_TRUE(AfxGetUiServices().PromptForFile(p));
    EXPECT_EQ(p.fileName, "/tmp/PART.DXF");
    FilePrompt q;
    q.fileName = "keep";
    EXPECT_FALSE(AfxGetUiServices().PromptForFile(q));
    EXPECT_EQ(q.fileName, "keep");
    EXPECT_FALSE(AfxGetUiServices().PromptForFile(q));  // nothing scripted: cancelled
    ASSERT_EQ(ui.FilePrompts().size(), 3u);
    EXPECT_EQ(ui.FilePrompts()[0].title, "Import File");
}

class COwner : public CCmdTarget {
public:
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

TEST(PopupMenus, TheChoiceIsPostedToTheOwner)
{
    CScriptedUi ui;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 57643, "&Undo Draw Line");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING | MF_GRAYED, 32772, "Zoom Box");
    menu.AppendMenu(MF_STRING, 32775, "Zoom All");
    COwner owner;
    ui.ChooseNextMenuItem(32775);
    ui.ChooseNextMenuItem(32772);  // grayed: cannot be chosen
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 10, 20, &owner));
    EXPECT_TRUE(owner.commands.empty());  // posted, not sent
    EXPECT_FALSE(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 10, 20, &owner));
    AfxPumpMessages();
    EXPECT_EQ(owner.commands, (std::vector<UINT>{32775}));

    ui.ChooseNextMenuItem(57643);
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 57643);
    ASSERT_EQ(ui.Menus().size(), 3u);
    EXPECT_EQ(ui.Menus()[0].size(), 4u);
    EXPECT_TRUE(ui.Menus()[0][1].IsSeparator());
    EXPECT_FALSE(ui.Menus()[0][2].IsEnabled());
}

TEST(Beeps, AreCounted)
{
    CScriptedUi ui;
    MessageBeep(MB_OK);
    EXPECT_EQ(ui.Beeps(), 1);
}

}  // namespace
