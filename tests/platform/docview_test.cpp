// The document/view framework end to end: a real frame window (offscreen) with its view,
// a document that reads and writes real files, the save prompts answered by script.
#include "platform/doc.h"
#include "platform/doc_manager.h"
#include "platform/doc_template.h"
#include "platform/frame.h"
#include "platform/recent_files.h"
#include "platform/resource_ids.h"
#include "platform/view.h"
#include "platform/winapp.h"
#include "tests/platform/harness_support.h"
#include "tests/platform/platform_test_support.h"

#include <QMainWindow>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A document of one line of text; "fail" in a file makes it unreadable after reading
// part of it, a save into a name ending in ".bad" fails.
class CTextDoc : public CDocument {
    DECLARE_DYNCREATE(CTextDoc)
public:
    std::string text;
    int saves = 0;
    void DeleteContents() override { text.clear(); }
    BOOL OnOpenDocument(LPCTSTR path) override
    {
        DeleteContents();
        SetModifiedFlag(FALSE);
        struct stat st;
        if (stat(path, &st) != 0) {
            AfxMessageBox((std::string(path) + " was not found.").c_str());
            return FALSE;
        }
        text = ReadAll(path);
        if (text.find("fail") != std::string::npos) {
            SetModifiedFlag(TRUE);  // part of it went in
            return FALSE;
        }
        return TRUE;
    }
    BOOL OnSaveDocument(LPCTSTR path) override
    {
        const std::string p = path;
        if (p.size() > 4 && p.compare(p.size() - 4, 4, ".bad") == 0) {
            WriteAll(p, "partial");  // a writer that left something behind
            return FALSE;
        }
        WriteAll(p, text);
        ++saves;
        SetModifiedFlag(FALSE);
        return TRUE;
    }
    void OnCount() { ++commands; }
    int commands = 0;
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CTextDoc, CDocument)
BEGIN_MESSAGE_MAP(CTextDoc, CDocument)
    ON_COMMAND(ID_EDIT_SELECT_ALL, OnCount)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {};

// A frame that refuses its window.
class CRefusingFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CRefusingFrame)
protected:
    int OnCreate(LPCREATESTRUCT) override { return -1; }
};
IMPLEMENT_DYNCREATE(CRefusingFrame, CFrameWnd)

class DocView : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        app.SetProfileName(dir.File("test.ini").c_str());
        AfxGetDocManager()->AddDocTemplate(
            new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CView)));
        AfxGetDocManager()->LoadStdProfileSettings(8);
    }
    void TearDown() override { AfxGetDocManager()->DeleteTemplates(); }

    CTextDoc* NewDoc() { return static_cast<CTextDoc*>(Template()->OpenDocumentFile(nullptr)); }
    CDocTemplate* Template() { return AfxGetDocManager()->GetTemplates().front().get(); }
    CFrameWnd* Frame() { return AfxGetMainWnd<CFrameWnd>(); }
    std::string Title() { return Frame()->GetMainWindow()->windowTitle().toStdString(); }

    ScratchDir dir;
    CTestApp app;
    CScriptedUi ui;
};

TEST_F(DocView, NewDocumentMakesFrameAndViewAndTitle)
{
    CTextDoc* doc = NewDoc();
    ASSERT_TRUE(doc);
    ASSERT_TRUE(Frame());
    CView* view = Frame()->GetActiveView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetDocument(), doc);
    EXPECT_EQ(view->GetParentFrame(), Frame());
    EXPECT_EQ(Frame()->GetActiveDocument(), doc);
    EXPECT_EQ(doc->GetTitle(), "Untitled");
    EXPECT_EQ(Title(), "Untitled - Orvelle Engraver");
    EXPECT_TRUE(Frame()->GetMainWindow()->isVisible());
    // The view fills the frame's client area.
    RECT r;
    view->GetClientRect(&r);
    EXPECT_GT(r.right, 100);
    EXPECT_GT(r.bottom, 100);

    // A second New re-uses the document and the frame.
    CFrameWnd* frame = Frame();
    EXPECT_EQ(NewDoc(), doc);
    EXPECT_EQ(Frame(), frame);
}

TEST_F(DocView, CommandsReachTheDocumentThroughFrameAndView)
{
    CTextDoc* doc = NewDoc();
    Frame()->SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);
    EXPECT_EQ(doc->commands, 1);
    CCmdUI ui(ID_EDIT_SELECT_ALL);
    EXPECT_FALSE(ui.DoUpdate(Frame(), TRUE));
    EXPECT_TRUE(ui.m_bEnabled) << "a command with a handler on the route stays enabled";
}

TEST_F(DocView, OpenAsksToSaveChangesAndCancelKeepsEverything)
{
    const std::string a = dir.File("Part A.dxf");
    WriteAll(a, "alpha");
    CTextDoc* doc = NewDoc();
    doc->text = "mine";
    doc->SetModifiedFlag(TRUE);

    ui.AnswerNextMessageBox(IDCANCEL);
    EXPECT_FALSE(AfxGetDocManager()->OpenDocumentFile(a.c_str()));
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(ui.MessageTexts()[0], "Save changes to Untitled?");
    EXPECT_EQ(doc->text, "mine");
    EXPECT_TRUE(doc->IsModified());

    ui.AnswerNextMessageBox(IDNO);
    EXPECT_EQ(AfxGetDocManager()->OpenDocumentFile(a.c_str()), doc);
    EXPECT_EQ(doc->text, "alpha");
    EXPECT_EQ(doc->GetPathName(), a);
    EXPECT_EQ(Title(), "Part A.dxf - Orvelle Engraver");
    EXPECT_EQ((*AfxGetDocManager()->GetRecentFileList())[0], a);
}

TEST_F(DocView, FailedOpenKeepsTheDrawingOrStartsAfresh)
{
    const std::string a = dir.File("a.dxf");
    WriteAll(a, "alpha");
    CTextDoc* doc = static_cast<CTextDoc*>(AfxGetDocManager()->OpenDocumentFile(a.c_str()));
    ASSERT_TRUE(doc);

    // Nothing read: the drawing and its path stay.
    EXPECT_FALSE(AfxGetDocManager()->OpenDocumentFile(dir.File("missing.dxf").c_str()));
    EXPECT_EQ(ui.MessageTexts().back(), dir.File("missing.dxf") + " was not found.");
    EXPECT_EQ(doc->GetPathName(), a);

    // Half read: the document is a new, empty one, never the broken file under the old name.
    const std::string broken = dir.File("broken.dxf");
    WriteAll(broken, "fail");
    EXPECT_FALSE(AfxGetDocManager()->OpenDocumentFile(broken.c_str()));
    EXPECT_EQ(doc->GetPathName(), "");
    EXPECT_EQ(doc->GetTitle(), "Untitled");
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DocView, MatchDocTypeByPathAndExtension)
{
    const std::string a = dir.File("a.dxf");
    WriteAll(a, "alpha");
    CDocument* doc = AfxGetDocManager()->OpenDocumentFile(a.c_str());
    ASSERT_TRUE(doc);
    struct Case {
        std::string path;
        CDocTemplate::Confidence expected;
    } cases[] = {
        {a, CDocTemplate::yesAlreadyOpen},
        {dir.File("A.DXF"), CDocTemplate::yesAttemptNative},  // Linux paths keep their case
        {dir.File("b.DxT"), CDocTemplate::yesAttemptNative},
        {dir.File("b.txt"), CDocTemplate::yesAttemptForeign},
        {dir.File("dxf"), CDocTemplate::yesAttemptForeign},
        {dir.File("x.dxf/b"), CDocTemplate::yesAttemptForeign},
    };
    for (const Case& c : cases) {
        CDocument* match = nullptr;
        EXPECT_EQ(Template()->MatchDocType(c.path.c_str(), match), c.expected) << c.path;
        EXPECT_EQ(match, c.expected == CDocTemplate::yesAlreadyOpen ? doc : nullptr) << c.path;
    }
    // The open drawing's own path shows it again without reading.
    WriteAll(a, "changed on disk");
    EXPECT_EQ(AfxGetDocManager()->OpenDocumentFile(a.c_str()), doc);
    EXPECT_EQ(static_cast<CTextDoc*>(doc)->text, "alpha");
}

TEST_F(DocView, SaveAsProposesTitleAndAFailedSaveNeverLosesAFile)
{
    CTextDoc* doc = NewDoc();
    doc->text = "drawing";
    doc->SetTitle("My #1 drawing");
    ui.ChooseNextFile(dir.File("first.dxf"));
    EXPECT_TRUE(doc->DoSave(nullptr));
    ASSERT_EQ(ui.FilePrompts().size(), 1u);
    const FilePrompt& p = ui.FilePrompts()[0];
    EXPECT_FALSE(p.open);
    EXPECT_EQ(p.fileName, "My.dxf");
    EXPECT_EQ(p.title, "Save As");
    EXPECT_EQ(p.filter, "Autocad file (*.dxf;*.dxt)|*.dxf;*.dxt|All Files (*.*)|*.*||");
    EXPECT_EQ(p.defaultExt, ".dxf");
    EXPECT_EQ(ReadAll(dir.File("first.dxf")), "drawing");
    EXPECT_EQ(doc->GetPathName(), dir.File("first.dxf"));

    // A failed Save As onto a file that was there leaves it; a new one is cleaned up.
    const std::string old = dir.File("old.bad");
    WriteAll(old, "precious");
    ui.ChooseNextFile(old);
    EXPECT_FALSE(doc->DoSave(nullptr));
    EXPECT_EQ(ReadAll(old), "partial") << "the writer's own doing, but the file is still there";
    ui.ChooseNextFile(dir.File("new.bad"));
    EXPECT_FALSE(doc->DoSave(nullptr));
    struct stat st;
    EXPECT_NE(stat(dir.File("new.bad").c_str(), &st), 0);
    EXPECT_EQ(doc->GetPathName(), dir.File("first.dxf"));

    // Save writes the document's own file, unless it became read-only: then Save As asks.
    doc->text = "second";
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(ReadAll(dir.File("first.dxf")), "second");
    EXPECT_EQ(ui.FilePrompts().size(), 3u);
    chmod(dir.File("first.dxf").c_str(), 0444);
    ui.ChooseNextFile(dir.File("second.dxf"));
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(ui.FilePrompts().size(), 4u);
    EXPECT_EQ(ui.FilePrompts().back().fileName, dir.File("first.dxf"));
    EXPECT_EQ(doc->GetPathName(), dir.File("second.dxf"));

    // Cancelling the prompt saves nothing.
    ui.CancelNextFile();
    EXPECT_FALSE(doc->DoSave(nullptr));
    EXPECT_EQ(doc->saves, 3);
}

TEST_F(DocView, ClosingTheMainFrameAsksAndCancelKeepsItOpen)
{
    CTextDoc* doc = NewDoc();
    doc->text = "unsaved";
    doc->SetModifiedFlag(TRUE);
    CFrameWnd* frame = Frame();

    ui.AnswerNextMessageBox(IDCANCEL);
    frame->GetMainWindow()->close();  // the window system's close goes through WM_CLOSE
    EXPECT_EQ(Frame(), frame);
    EXPECT_TRUE(frame->GetMainWindow()->isVisible());
    EXPECT_EQ(Template()->GetFirstDocument(), doc);

    // Yes with a cancelled file prompt is a cancel too.
    ui.AnswerNextMessageBox(IDYES);
    ui.CancelNextFile();
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(Frame(), frame);

    ui.AnswerNextMessageBox(IDNO);
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(Frame(), nullptr);
    EXPECT_EQ(Template()->GetFirstDocument(), nullptr);
}

TEST_F(DocView, AFrameThatCannotBeMadeLeavesNothingBehind)
{
    struct Case {
        const CRuntimeClass* frame;
        const CRuntimeClass* view;
    } cases[] = {
        {RUNTIME_CLASS(CRefusingFrame), RUNTIME_CLASS(CView)},
        {RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CTextDoc)},  // no view class
        {RUNTIME_CLASS(CView), RUNTIME_CLASS(CView)},         // no frame class
    };
    for (const Case& c : cases) {
        CSingleDocTemplate t(IDR_MAINFRAME, RUNTIME_CLASS(CTextDoc), c.frame, c.view);
        EXPECT_EQ(t.OpenDocumentFile(nullptr), nullptr) << c.frame->m_lpszClassName;
        EXPECT_EQ(t.GetFirstDocument(), nullptr);
        EXPECT_EQ(Frame(), nullptr);
    }
}

TEST(RecentFileList, NewestFirstMovesUpAndDropsTheOldest)
{
    ScratchDir dir;
    CTestApp app;
    app.SetProfileName(dir.File("mru.ini").c_str());
    CRecentFileList list(0, "Recent File List", "File%d", 3);
    for (const char* p : {"/a.dxf", "/b.dxf", "/c.dxf", "/b.dxf", "/d.dxf", ""})
        list.Add(p);
    EXPECT_EQ(list[0], "/d.dxf");
    EXPECT_EQ(list[1], "/b.dxf");
    EXPECT_EQ(list[2], "/c.dxf");
    list.Add("/B.dxf");  // another file on Linux
    EXPECT_EQ(list[1], "/d.dxf");
    list.WriteList();
    list.Remove(0);
    list.Remove(0);
    list.WriteList();  // no stale "File2" or "File3" stays behind
    EXPECT_EQ(ReadAll(dir.File("mru.ini")), "[Recent File List]\nFile1=/b.dxf\n");

    CRecentFileList back(0, "Recent File List", "File%d", 3);
    back.ReadList();
    EXPECT_EQ(back[0], "/b.dxf");
    EXPECT_EQ(back[1], "");

    back.Add("/home/someone/projects/engraving/customers/2026/plates/front panel.dxf");
    EXPECT_EQ(back.GetDisplayName(0, 30), "/home/someo.../front panel.dxf");
    EXPECT_EQ(back.GetDisplayName(0, 10), "front panel.dxf");
}

}  // namespace
