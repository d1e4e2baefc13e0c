// The drawing document through the framework: New, Open, Save and Save As with real DXF
// files in a real (offscreen) frame, file prompts and message boxes answered by script, the
// saved files read back by ezdxf.
#include "editor/etchel_doc.h"

#include "cam/cam_app_hooks.h"
#include "cam/cam_info.h"
#include "kernel/geo_list.h"
#include "model/ent_curve.h"
#include "model/layer.h"
#include "platform/doc_manager.h"
#include "platform/doc_template.h"
#include "platform/frame.h"
#include "platform/messages.h"
#include "platform/resource_ids.h"
#include "platform/string_table.h"
#include "platform/view.h"
#include "platform/winapp.h"
#include "tests/editor/command_output_support.h"
#include "tests/platform/harness_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

namespace {

struct ViewMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const ViewMessage& o) const
    {
        return message == o.message && wParam == o.wParam && lParam == o.lParam;
    }
};

std::vector<ViewMessage> g_viewLog;

// Stands in for the drawing view: logs what the document tells it.
class CLogView : public CView {
    DECLARE_DYNCREATE(CLogView)
protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_END_TASK || message == WM_SET_TASK || message == WM_ADD_UNDO ||
            (message == WM_COMMAND && LOWORD(wParam) == ID_VIEW_ZOOM_ALL)) {
            g_viewLog.push_back({message, wParam, lParam});
            *pResult = 0;
            return TRUE;
        }
        return CView::OnWndMsg(message, wParam, lParam, pResult);
    }
};
IMPLEMENT_DYNCREATE(CLogView, CView)

const ViewMessage kEndTask = {WM_END_TASK, 1, 0};
const ViewMessage kEndAllTasks = {WM_SET_TASK, 0, 0};
const ViewMessage kEmptyUndo = {WM_ADD_UNDO, 0, 0};
const ViewMessage kZoomAll = {WM_COMMAND, ID_VIEW_ZOOM_ALL, 0};

CCamInfo* g_cam = nullptr;
CCamInfo* TestCam()
{
    return g_cam;
}
// The shipped libraries and post-processor, only read.
std::string ShippedData()
{
    return std::string(ETCH_SOURCE_DIR) + "/resources/install/AppData/";
}
std::string NoFolder()
{
    return std::string();
}

std::string ReadFile(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), qint64(bytes.size()));
}

// "<entities> <layer names sorted>" as ezdxf reads the file.
std::string EzdxfSummary(const std::string& path)
{
    const std::string cmd =
        "/usr/bin/python3 -c 'import sys, ezdxf; d = ezdxf.readfile(sys.argv[1]); "
        "print(len(d.modelspace()), \",\".join(sorted(l.dxf.name for l in d.layers)))' '" + path + "' 2>&1";
    std::string out = CommandOutput(cmd);
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

class EtchelDocTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        ASSERT_TRUE(dir.isValid());
        app.SetProfileName(File("Etchel.ini").c_str());
        g_cam = &cam;
        CamAppHooks hooks = {TestCam, ShippedData, NoFolder, nullptr};
        CamInstallAppHooks(&hooks);
        AfxGetDocManager()->AddDocTemplate(
            new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(EtchelDoc), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CLogView)));
        doc = static_cast<EtchelDoc*>(Template()->OpenDocumentFile(nullptr));
        ASSERT_TRUE(doc);
        g_viewLog.clear();
    }
    void TearDown() override
    {
        AfxGetDocManager()->DeleteTemplates();
        CamInstallAppHooks(nullptr);
        g_cam = nullptr;
        g_viewLog.clear();
    }

    CDocTemplate* Template() { return AfxGetDocManager()->GetTemplates().front().get(); }
    std::string File(const std::string& name) const { return dir.path().toStdString() + "/" + name; }
    void Command(UINT id) { ::SendMessage(AfxGetMainWnd<CFrameWnd>(), WM_COMMAND, id); }

    // A layer "Cuts" (current) with two lines and a layer "Marks" with one.
    void Draw()
    {
        CLayer* cuts = new CLayer("Cuts", 1, 1);
        CLayer* marks = new CLayer("Marks", 4, 1);
        ASSERT_TRUE(doc->AddLayer(cuts));
        ASSERT_TRUE(doc->AddLayer(marks));
        doc->SetCurrentLayer(cuts, 0);
        doc->AddEntity(new CLine(0, 0, 1, 0), 0, nullptr);
        doc->AddEntity(new CLine(1, 0, 1, 1), 0, nullptr);
        doc->AddEntity(new CLine(0, 0, 1, 1), 0, marks);
    }
    // A saved drawing of Draw() under name.
    std::string SavedDrawing(const std::string& name)
    {
        Draw();
        const std::string path = File(name);
        ui.ChooseNextFile(path);
        Command(ID_FILE_SAVE_AS);
        return path;
    }
    std::string LayerNames() const
    {
        std::string names;
        for (GeoListNode* n = LstHead(doc->GetLayers()); n; n = LstTail(n))
            names += std::string(names.empty() ? "" : ",") + static_cast<CLayer*>(LstData(n))->GetName();
        return names;
    }

    QTemporaryDir dir;
    CWinApp app;
    CScriptedUi ui;
    CCamInfo cam;
    EtchelDoc* doc = nullptr;
};

TEST(EtchelDocName, TitleProposesAShortFileName)
{
    const struct {
        const char* title;
        const char* name;
    } cases[] = {
        {"Untitled", "Untitled.dxf"},
        {"My #1 drawing", "My.dxf"},
        {"Engraving plate", "Engravin.dxf"},
        {"ab;cd", "ab.dxf"},
        {"50%off", "50.dxf"},
        {"a\\b/c", "a.dxf"},
        {"", ".dxf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EtchelDoc::DefaultFileName(c.title, ".dxf"), c.name) << c.title;
}

TEST_F(EtchelDocTest, OneModifiedFlagForDocumentAndDatabase)
{
    CDatabase* db = doc;
    EXPECT_FALSE(doc->IsModified());
    Draw();
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(db->IsModified());
    db->SetModified(0);
    EXPECT_FALSE(doc->IsModified());
    doc->SetModifiedFlag(TRUE);
    EXPECT_TRUE(static_cast<const CDatabase*>(db)->IsModified());
}

TEST_F(EtchelDocTest, SaveAsWritesARealDrawingAndMakesItTheDocumentsPath)
{
    Draw();
    const std::string path = File("Plaque \xC3\xA9 one.dxf");  // spaced and non-ASCII, case kept
    ui.ChooseNextFile(path);
    Command(ID_FILE_SAVE_AS);
    ASSERT_EQ(ui.FilePrompts().size(), 1u);
    EXPECT_FALSE(ui.FilePrompts()[0].open);
    EXPECT_EQ(ui.FilePrompts()[0].fileName, "Untitled.dxf");
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_EQ(doc->GetTitle(), "Plaque \xE9 one.dxf");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(cam.m_ncFileName, "Plaque \xC3\xA9 one.NC");
    EXPECT_EQ(EzdxfSummary(path), "3 0,Cuts,Defpoints,Marks");

    // File > Save goes to the same file without asking.
    doc->AddEntity(new CLine(2, 2, 3, 3), 0, nullptr);
    EXPECT_TRUE(doc->IsModified());
    Command(ID_FILE_SAVE);
    EXPECT_EQ(ui.FilePrompts().size(), 1u);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(EzdxfSummary(path), "4 0,Cuts,Defpoints,Marks");
}

TEST_F(EtchelDocTest, SaveAsProposesTheTitleOrThePath)
{
    ui.CancelNextFile();
    EXPECT_FALSE(doc->DoSave(nullptr));
    ASSERT_EQ(ui.FilePrompts().size(), 1u);
    EXPECT_EQ(ui.FilePrompts()[0].fileName, "Untitled.dxf");
    EXPECT_EQ(ui.FilePrompts()[0].flags & (OFN_HIDEREADONLY | OFN_PATHMUSTEXIST), OFN_HIDEREADONLY | OFN_PATHMUSTEXIST);
    EXPECT_TRUE(doc->GetPathName().empty());

    doc->SetTitle("My #1 drawing");
    ui.CancelNextFile();
    doc->DoSave(nullptr);
    EXPECT_EQ(ui.FilePrompts().back().fileName, "My.dxf");

    const std::string path = SavedDrawing("part.dxf");
    ui.CancelNextFile();
    Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(ui.FilePrompts().back().fileName, path);
}

TEST_F(EtchelDocTest, SaveOnAReadOnlyFileAsksForAName)
{
    const std::string path = SavedDrawing("locked.dxf");
    const std::string before = ReadFile(path);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    doc->AddEntity(new CLine(5, 5, 6, 6), 0, nullptr);
    const size_t prompts = ui.FilePrompts().size();
    ui.CancelNextFile();
    Command(ID_FILE_SAVE);
    EXPECT_EQ(ui.FilePrompts().size(), prompts + 1);
    ui.CancelNextFile();
    EXPECT_FALSE(doc->DoFileSave());  // closing then keeps the program open
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_EQ(doc->GetPathName(), path);
}

TEST_F(EtchelDocTest, TemplateSaveKeepsTheDrawingsPathTitleAndChanges)
{
    const std::string path = SavedDrawing("sign.dxf");
    doc->AddEntity(new CLine(2, 0, 2, 2), 0, nullptr);
    cam.m_ncFileName = "sign.NC";
    const std::string tmpl = File("Plate.DXT");
    ui.ChooseNextFile(tmpl);
    Command(ID_FILE_SAVE_AS);
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_EQ(doc->GetTitle(), "sign.dxf");
    EXPECT_TRUE(doc->IsModified());  // the drawing's edits are still unsaved
    EXPECT_EQ(cam.m_ncFileName, "sign.NC");
    EXPECT_NE(ReadFile(tmpl).find("$GRIDUNIT"), std::string::npos);
    EXPECT_EQ(EzdxfSummary(tmpl), "4 0,Cuts,Defpoints,Marks");
}

TEST_F(EtchelDocTest, FailedSaveKeepsTheOldFileAndThePath)
{
    const std::string path = SavedDrawing("keep.dxf");
    doc->AddEntity(new CLine(7, 7, 8, 8), 0, nullptr);

    // A name the writer refuses, over a file that is there: nothing is written or removed.
    const std::string notes = File("notes.txt");
    WriteFile(notes, "my notes");
    ui.ChooseNextFile(notes);
    // A drawing name whose place is taken by a folder: the writer cannot put it there.
    const std::string folder = File("taken.dxf");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    WriteFile(folder + "/inside", "x");
    ui.ChooseNextFile(folder);
    const size_t boxes = ui.MessageBoxes().size();
    Command(ID_FILE_SAVE_AS);
    Command(ID_FILE_SAVE_AS);
    ASSERT_EQ(ui.MessageBoxes().size(), boxes + 2);
    EXPECT_EQ(ui.MessageTexts()[boxes], LoadString(2405));  // the writer's own messages
    EXPECT_NE(ui.MessageTexts()[boxes + 1].find(folder), std::string::npos) << ui.MessageTexts()[boxes + 1];
    EXPECT_EQ(ReadFile(notes), "my notes");
    EXPECT_EQ(ReadFile(folder + "/inside"), "x");
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(EzdxfSummary(path), "3 0,Cuts,Defpoints,Marks");
    struct stat st;
    EXPECT_TRUE(::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

TEST_F(EtchelDocTest, OpenReadsTheDrawingAndEmptiesTheViewsLists)
{
    const std::string path = SavedDrawing("Open Me.dxf");
    ASSERT_EQ(Template()->OpenDocumentFile(nullptr), doc);
    g_viewLog.clear();
    cam.m_ncFileName.clear();

    ASSERT_EQ(AfxGetDocManager()->OpenDocumentFile(path.c_str()), doc);
    EXPECT_EQ(g_viewLog, (std::vector<ViewMessage>{kEndTask, kEndAllTasks, kEmptyUndo}));
    AfxPumpMessages();
    EXPECT_EQ(g_viewLog, (std::vector<ViewMessage>{kEndTask, kEndAllTasks, kEmptyUndo, kZoomAll, kEmptyUndo}));
    EXPECT_EQ(doc->GetItemCount(), 3);
    EXPECT_EQ(LayerNames(), "Cuts,Marks");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), path);
    EXPECT_EQ(cam.m_ncFileName, "Open Me.NC");
    EXPECT_TRUE(ui.MessageBoxes().empty());

    // New empties the drawing and the lists again, also of an entity an edit left deleted.
    static_cast<CDBItem*>(LstFirstData(doc->GetItems()))->SetDeleted(1);
    g_viewLog.clear();
    ASSERT_EQ(Template()->OpenDocumentFile(nullptr), doc);
    EXPECT_EQ(g_viewLog, (std::vector<ViewMessage>{kEndTask, kEndAllTasks, kEmptyUndo}));
    EXPECT_EQ(doc->GetItemCount(), 0);
    EXPECT_EQ(LayerNames(), "");
    EXPECT_EQ(doc->GetCurrentLayer(), nullptr);
    EXPECT_TRUE(doc->GetPathName().empty());
    EXPECT_EQ(doc->GetTitle(), "Untitled");
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(EtchelDocTest, ADrawingWithoutLayersGetsTheDefaultLayer)
{
    EXPECT_EQ(LayerNames(), "");
    EXPECT_TRUE(doc->EnsureDefaultLayer());
    EXPECT_EQ(LayerNames(), "Layer_0");
    CLayer* layer = doc->GetCurrentLayer();
    ASSERT_TRUE(layer);
    EXPECT_STREQ(layer->GetName(), "Layer_0");
    EXPECT_EQ(layer->GetColor(), 0);
    EXPECT_TRUE(layer->IsOn());

    // A drawing that has a layer keeps its layers as they are.
    EXPECT_TRUE(doc->EnsureDefaultLayer());
    EXPECT_EQ(LayerNames(), "Layer_0");
    doc->ReplaceLayers(nullptr, nullptr);
    doc->AddLayer(new CLayer("Text", 3, 0));
    EXPECT_TRUE(doc->EnsureDefaultLayer());
    EXPECT_EQ(LayerNames(), "Text");

    // A file of no entities reads as a drawing with the reader's layer.
    const std::string path = File("bare.dxf");
    WriteFile(path, "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n");
    ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
    EXPECT_EQ(doc->GetItemCount(), 0);
    EXPECT_EQ(LayerNames(), "0");
    EXPECT_TRUE(doc->GetCurrentLayer());
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(EtchelDocTest, BadFilesLeaveTheDocumentAsItWas)
{
    const std::string path = SavedDrawing("good.dxf");
    doc->AddEntity(new CLine(9, 9, 9, 8), 0, nullptr);
    const std::string whole = ReadFile(path);

    const std::string truncated = File("truncated.dxf");
    WriteFile(truncated, whole.substr(0, whole.size() / 2));
    const std::string garbage = File("garbage.dxf");
    WriteFile(garbage, std::string("\x01\x02 not a drawing \xff\r\n", 20));
    const std::string text = File("letter.txt");
    WriteFile(text, whole);
    const std::string folder = File("folder.dxf");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string missing = File("missing.dxf");

    for (const std::string& bad : {missing, folder, truncated, garbage, text}) {
        for (bool direct : {true, false}) {
            SCOPED_TRACE(bad + (direct ? " direct" : " through the framework"));
            const size_t boxes = ui.MessageBoxes().size();
            cam.m_ncFileName = "good.NC";
            g_viewLog.clear();
            if (direct) {
                EXPECT_FALSE(doc->OnOpenDocument(bad.c_str()));
            } else {
                ui.AnswerNextMessageBox(IDNO);  // the changes stay unsaved
                EXPECT_EQ(AfxGetDocManager()->OpenDocumentFile(bad.c_str()), nullptr);
            }
            ASSERT_EQ(ui.MessageBoxes().size(), boxes + (direct ? 1 : 2));
            EXPECT_EQ(ui.MessageBoxes().back().request.text, bad + " was not found.");
            EXPECT_EQ(doc->GetItemCount(), 4);
            EXPECT_EQ(LayerNames(), "Cuts,Marks");
            EXPECT_EQ(doc->GetPathName(), path);
            EXPECT_TRUE(doc->IsModified());
            EXPECT_EQ(cam.m_ncFileName, "good.NC");
            AfxPumpMessages();
            EXPECT_TRUE(g_viewLog.empty());
        }
    }
}

}  // namespace
