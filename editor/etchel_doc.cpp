#include "editor/etchel_doc.h"

#include "cam/cam_app_hooks.h"
#include "cam/cam_info.h"
#include "cam/engraving_info.h"
#include "cam/nc_job.h"
#include "dxf/adapter/db_file.h"
#include "editor/etchel_doc_curves.h"
#include "editor/view_hooks.h"
#include "kernel/geo_list.h"
#include "model/db_item.h"
#include "model/layer.h"
#include "platform/doc_manager.h"
#include "platform/doc_template.h"
#include "platform/messages.h"
#include "platform/qt_text.h"
#include "platform/resource_ids.h"
#include "platform/ui_services.h"
#include "platform/view.h"

#include <strings.h>
#include <vector>

IMPLEMENT_DYNCREATE(EtchelDoc, CDocument)

namespace {

constexpr size_t kTitleNameLength = 8;

bool IsTemplatePath(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) &&
           strcasecmp(path.c_str() + dot, ".dxt") == 0;
}

void TellCamOfDrawing(const char* path)
{
    if (CCamInfo* cam = GetCamInfo())
        cam->SetDrawingPath(path);
}

}  // namespace

EtchelDoc::EtchelDoc()
{
    CamSetEntityCurveConverter(EtchelDocEntityCurves);
}

EtchelDoc::~EtchelDoc() = default;

BOOL EtchelDoc::IsModified()
{
    return CDocument::IsModified();
}

int EtchelDoc::IsModified() const
{
    return const_cast<EtchelDoc*>(this)->CDocument::IsModified();
}

void EtchelDoc::SetModified(int modified)
{
    SetModifiedFlag(modified ? TRUE : FALSE);
}

CView* EtchelDoc::DrawingView() const
{
    return GetViews().empty() ? nullptr : GetViews().front();
}

void EtchelDoc::DeleteContents()
{
    if (m_firstDelete) {
        m_firstDelete = 0;
        return;
    }
    // An engraving wizard still open lets go of its toolpaths while their entities live.
    if (EditorViewHooks().closeEngravingWizard)
        EditorViewHooks().closeEngravingWizard();
    if (CView* view = DrawingView()) {
        // The current task is cancelled; the tasks suspended under it go too, before the
        // entities they may still point at.
        ::SendMessage(view, WM_END_TASK, 1);
        ::SendMessage(view, WM_SET_TASK, 0, 0);
        ::SendMessage(view, WM_ADD_UNDO, 0, 0);
    }
    // Every top-level item goes (its group takes the members along), also the deleted ones
    // that the emptied undo lists no longer hold.
    std::vector<CDBItem*> topLevel;
    for (GeoListNode* n = LstHead(GetItems()); n; n = LstTail(n))
        if (static_cast<CDBItem*>(LstData(n))->GetGroupId() == 0)
            topLevel.push_back(static_cast<CDBItem*>(LstData(n)));
    for (CDBItem* item : topLevel)
        DeleteEntity(item, nullptr);
    ReplaceLayers(nullptr, nullptr);
}

BOOL EtchelDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    SetModified(0);
    return TRUE;
}

void EtchelDoc::TakeDrawing(CDatabase& source)
{
    ReplaceLayers(source.GetLayers(), source.GetCurrentLayer());
    MergeFrom(&source, 0, nullptr);
}

BOOL EtchelDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    const char* path = lpszPathName ? lpszPathName : "";
    CDatabase drawing;
    if (!DbReadFile(&drawing, path)) {
        const std::string text = Afx1252FromQString(QString::fromUtf8(path)) + " was not found.";
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    DeleteContents();
    TakeDrawing(drawing);
    EnsureDefaultLayer();
    SetModified(0);
    if (CView* view = DrawingView()) {
        // Zoom All first, so that the emptying of the lists also drops its view record.
        ::PostMessage(view, WM_COMMAND, ID_VIEW_ZOOM_ALL);
        ::PostMessage(view, WM_ADD_UNDO, 0, 0);
    }
    TellCamOfDrawing(path);
    return TRUE;
}

BOOL EtchelDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    if (!DbSaveFile(this, lpszPathName))
        return FALSE;
    SetModified(0);
    return TRUE;
}

std::string EtchelDoc::DefaultFileName(const std::string& title, const std::string& extension)
{
    std::string name = title.substr(0, kTitleNameLength);
    const size_t cut = name.find_first_of(" #%;/\\");
    if (cut != std::string::npos)
        name.resize(cut);
    return name + extension;
}

BOOL EtchelDoc::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    std::string name = lpszPathName ? lpszPathName : "";
    if (name.empty()) {
        name = GetPathName();
        if (name.empty())
            name = DefaultFileName(GetTitle(), AfxFirstDocExtension(GetDocTemplate()));
        if (!AfxGetDocManager()->DoPromptFileName(name, AFX_IDS_SAVEFILE, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                                                  FALSE, GetDocTemplate()))
            return FALSE;
    }
    // The writer replaces the file only once it is whole, so a failed save leaves no file
    // to clean up and the old one as it was.
    const bool isTemplate = IsTemplatePath(name);
    const BOOL wasModified = IsModified();
    if (!CDocument::DoSave(name.c_str(), bReplace && !isTemplate))
        return FALSE;
    if (isTemplate)
        SetModifiedFlag(wasModified);
    else if (bReplace)
        TellCamOfDrawing(name.c_str());
    return TRUE;
}

BOOL EtchelDoc::EnsureDefaultLayer()
{
    if (!LstHead(GetLayers())) {
        CLayer* layer = new CLayer("Layer_0", 0, 1);
        if (!AddLayer(layer))  // the first layer becomes the current one
            delete layer;
    }
    return TRUE;
}

int EtchelDoc::WriteNCFile(CEngravingInfo* const* toolpaths, int count)
{
    return CamWriteNCFile(GetCamInfo(), toolpaths, count);
}
