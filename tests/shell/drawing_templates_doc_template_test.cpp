// The program's document template: its document string, the Open prompt's filter, and
// which files it opens, refuses or shows again, on a real frame and view.
#include "shell/drawing_templates_doc_template.h"

#include "platform/doc.h"
#include "platform/doc_manager.h"
#include "platform/frame.h"
#include "platform/view.h"
#include "platform/winapp.h"
#include "shell_test_support.h"
#include "tests/platform/harness_support.h"

#include <gtest/gtest.h>

namespace {

// A document that only counts what it was asked to read.
class CCountingDoc : public CDocument {
    DECLARE_DYNCREATE(CCountingDoc)
public:
    BOOL OnOpenDocument(LPCTSTR path) override
    {
        opened.push_back(path);
        SetModifiedFlag(FALSE);
        return TRUE;
    }
    std::vector<std::string> opened;
};
IMPLEMENT_DYNCREATE(CCountingDoc, CDocument)

class CTestApp : public CWinApp {};

class CadDocTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        app.SetProfileName((dir / "test.ini").c_str());
        AfxGetDocManager()->AddDocTemplate(
            new CCADDocTemplate(RUNTIME_CLASS(CCountingDoc), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CView)));
    }
    void TearDown() override { AfxGetDocManager()->DeleteTemplates(); }
    CDocTemplate* Template() { return AfxGetDocManager()->GetTemplates().front().get(); }

    TempDir dir;
    CTestApp app;
    CScriptedUi ui;
};

TEST_F(CadDocTemplateTest, DocumentStringFields)
{
    const struct {
        CDocTemplate::DocStringIndex index;
        const char* text;
    } cases[] = {
        {CDocTemplate::windowTitle, "Orvelle Engraver"},
        {CDocTemplate::docName, "Untitled"},
        {CDocTemplate::fileNewName, "Orvelle"},
        {CDocTemplate::filterName, "Autocad file (*.dxf;*.dxt)"},
        {CDocTemplate::filterExt, ".dxf;*.dxt"},
        {CDocTemplate::regFileTypeId, "Orvelle.Document"},
        {CDocTemplate::regFileTypeName, "Orvelle Document"},
    };
    for (const auto& c : cases) {
        std::string text = "stale";
        EXPECT_TRUE(Template()->GetDocString(text, c.index)) << c.text;
        EXPECT_EQ(text, c.text);
    }
    EXPECT_EQ(Template()->GetResourceId(), 128u);
}

TEST_F(CadDocTemplateTest, OpenPromptFiltersDrawingsAndTemplates)
{
    std::string name;
    EXPECT_FALSE(AfxGetDocManager()->DoPromptFileName(name, AFX_IDS_OPENFILE, OFN_HIDEREADONLY, TRUE, Template()));
    ASSERT_EQ(ui.FilePrompts().size(), 1u);
    EXPECT_EQ(ui.FilePrompts()[0].filter, "Autocad file (*.dxf;*.dxt)|*.dxf;*.dxt|All Files (*.*)|*.*||");
    EXPECT_EQ(ui.FilePrompts()[0].defaultExt, ".dxf");
}

TEST_F(CadDocTemplateTest, OpensDrawingsAndTemplatesOnly)
{
    const std::string a = dir / "a.dxf";
    WriteFileBytes(a, "");
    CCountingDoc* doc = static_cast<CCountingDoc*>(AfxGetDocManager()->OpenDocumentFile(a.c_str()));
    ASSERT_NE(doc, nullptr);
    struct {
        std::string path;
        CDocTemplate::Confidence expected;
    } cases[] = {
        {a, CDocTemplate::yesAlreadyOpen},
        {dir / "A.DXF", CDocTemplate::yesAttemptNative},
        {dir / "Plate 1.5in.DXT", CDocTemplate::yesAttemptNative},
        {dir / "b.dXt", CDocTemplate::yesAttemptNative},
        {dir / "notes.txt", CDocTemplate::noAttempt},
        {dir / "dxf", CDocTemplate::noAttempt},
        {dir / "x.dxf/b", CDocTemplate::noAttempt},
        {dir / "a.dxf.bak", CDocTemplate::noAttempt},
    };
    for (const auto& c : cases) {
        CDocument* match = nullptr;
        EXPECT_EQ(Template()->MatchDocType(c.path.c_str(), match), c.expected) << c.path;
        EXPECT_EQ(match, c.expected == CDocTemplate::yesAlreadyOpen ? doc : nullptr) << c.path;
    }
    // The open drawing is shown again, not read again; a text file is refused.
    EXPECT_EQ(AfxGetDocManager()->OpenDocumentFile(a.c_str()), doc);
    EXPECT_EQ(doc->opened, std::vector<std::string>{a});
    WriteFileBytes(dir / "notes.txt", "");
    EXPECT_EQ(AfxGetDocManager()->OpenDocumentFile((dir / "notes.txt").c_str()), nullptr);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Failed to open document."});
    const std::string t = dir / "Plate 1.5in.DXT";
    WriteFileBytes(t, "");
    EXPECT_EQ(AfxGetDocManager()->OpenDocumentFile(t.c_str()), doc);
    EXPECT_EQ(doc->opened, (std::vector<std::string>{a, t}));
}

}  // namespace
