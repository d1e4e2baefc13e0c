#include "platform/doc_template.h"

#include "platform/doc.h"
#include "platform/frame.h"
#include "platform/string_table.h"
#include "platform/view.h"
#include "platform/winapp.h"

#include <strings.h>

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

namespace {

// The parts of a filter extension text (".dxf;.dxt", "*.dxf;*.dxt"), without "*".
std::vector<std::string> FilterExtensions(const std::string& filterExt)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= filterExt.size()) {
        const size_t end = std::min(filterExt.find(';', start), filterExt.size());
        std::string part = filterExt.substr(start, end - start);
        if (!part.empty() && part[0] == '*')
            part.erase(0, 1);
        if (!part.empty())
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

// The extension from the last "." of the file part, or "".
std::string PathExtension(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string();
    return path.substr(dot);
}

// A first document that did not come about goes with the frame made for it.
void DropCreated(CFrameWnd* frame, CDocument* doc)
{
    frame->DestroyWindow();
    delete doc;
}

}  // namespace

std::string AfxFirstDocExtension(const CDocTemplate* pTemplate)
{
    std::string ext;
    if (!pTemplate || !pTemplate->GetDocString(ext, CDocTemplate::filterExt))
        return std::string();
    const std::vector<std::string> parts = FilterExtensions(ext);
    return parts.empty() ? std::string() : parts.front();
}

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

BOOL CDocTemplate::GetDocString(std::string& rString, DocStringIndex index) const
{
    rString.clear();
    const std::string all = LoadString(m_nIDResource);
    size_t start = 0;
    for (int i = 0; i < int(index); ++i) {
        const size_t nl = all.find('\n', start);
        if (nl == std::string::npos)
            return FALSE;
        start = nl + 1;
    }
    if (start > all.size())
        return FALSE;
    rString = all.substr(start, all.find('\n', start) - start);
    return rString.empty() ? FALSE : TRUE;
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    const std::string path = lpszPathName ? lpszPathName : "";
    CDocument* open = GetFirstDocument();
    if (open && !path.empty() && open->GetPathName() == path) {
        rpDocMatch = open;
        return yesAlreadyOpen;
    }
    std::string ext;
    GetDocString(ext, filterExt);
    const std::string pathExt = PathExtension(path);
    for (const std::string& e : FilterExtensions(ext))
        if (!pathExt.empty() && strcasecmp(e.c_str(), pathExt.c_str()) == 0)
            return yesAttemptNative;
    return yesAttemptForeign;
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    if (pDoc->m_pDocTemplate == this)
        pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* obj = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
    CDocument* doc = dynamic_cast<CDocument*>(obj);
    if (!doc) {
        delete obj;
        return nullptr;
    }
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc)
{
    CObject* obj = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
    CFrameWnd* frame = dynamic_cast<CFrameWnd*>(obj);
    if (!frame) {
        delete obj;
        return nullptr;
    }
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewDocTemplate = this;
    // A refused frame deletes itself.
    return frame->LoadFrame(m_nIDResource, &context) ? frame : nullptr;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    std::string title;
    if (!GetDocString(title, docName))
        title = "Untitled";
    pDocument->SetTitle(title.c_str());
}

void CDocTemplate::CloseAllDocuments()
{
    while (CDocument* doc = GetFirstDocument()) {
        const BOOL autoDelete = doc->m_bAutoDelete;
        doc->OnCloseDocument();
        if (!autoDelete || GetFirstDocument() == doc)
            RemoveDocument(doc);
    }
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    if (m_pOnlyDoc)
        m_pOnlyDoc->m_bAutoDelete ? delete m_pOnlyDoc : RemoveDocument(m_pOnlyDoc);
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* doc = m_pOnlyDoc;
    CFrameWnd* frame = nullptr;
    bool created = false;
    if (doc) {
        if (!doc->SaveModified())
            return nullptr;
        frame = AfxGetMainWnd<CFrameWnd>();
    } else {
        doc = CreateNewDocument();
        if (!doc)
            return nullptr;
        created = true;
    }
    if (!frame) {
        const BOOL autoDelete = doc->m_bAutoDelete;
        doc->m_bAutoDelete = FALSE;  // a failed frame must not take the document with it
        frame = CreateNewFrame(doc);
        doc->m_bAutoDelete = autoDelete;
        if (!frame) {
            if (created)
                delete doc;
            return nullptr;
        }
    }
    if (!lpszPathName) {
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            if (created)
                DropCreated(frame, doc);
            return nullptr;
        }
    } else {
        const BOOL wasModified = doc->IsModified();
        doc->SetModifiedFlag(FALSE);
        if (!doc->OnOpenDocument(lpszPathName)) {
            if (created) {
                DropCreated(frame, doc);
            } else if (!doc->IsModified()) {
                doc->SetModifiedFlag(wasModified);
            } else {
                // Part of the file was read: what the document holds is neither drawing.
                SetDefaultTitle(doc);
                doc->OnNewDocument();
            }
            return nullptr;
        }
        doc->SetPathName(lpszPathName);
    }
    CWinApp* app = AfxGetApp();
    if (created && app && !app->m_pMainWnd)
        app->m_pMainWnd = frame;
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}
