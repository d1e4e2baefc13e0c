#include "platform/doc.h"

#include "platform/doc_manager.h"
#include "platform/doc_template.h"
#include "platform/frame.h"
#include "platform/qt_text.h"
#include "platform/resource_ids.h"
#include "platform/ui_services.h"
#include "platform/view.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNCREATE(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

bool FileExists(const std::string& path)
{
    return !path.empty() && access(path.c_str(), F_OK) == 0;
}

// A file the user may write: also for root, whom the system lets write anything, a file
// without a write bit counts as read-only.
bool IsWritableFile(const std::string& path)
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) &&
           access(path.c_str(), R_OK | W_OK) == 0;
}

std::string FilePart(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    for (CView* v : m_views)
        v->AttachDocument(nullptr);
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle ? lpszTitle : "";
    for (CView* v : m_views)
        if (CFrameWnd* f = v->GetParentFrame())
            f->OnUpdateFrameTitle(TRUE);
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = lpszPathName ? lpszPathName : "";
    // Titles are Windows-1252 text like every text the program shows; paths are UTF-8.
    SetTitle(Afx1252FromQString(QString::fromUtf8(FilePart(m_strPathName).c_str())).c_str());
    if (bAddToMRU)
        AfxGetDocManager()->AddToRecentFileList(m_strPathName.c_str());
}

void CDocument::AddView(CView* pView)
{
    if (!pView || std::find(m_views.begin(), m_views.end(), pView) != m_views.end())
        return;
    m_views.push_back(pView);
    pView->AttachDocument(this);
}

void CDocument::RemoveView(CView* pView)
{
    const auto it = std::find(m_views.begin(), m_views.end(), pView);
    if (it == m_views.end())
        return;
    m_views.erase(it);
    pView->AttachDocument(nullptr);
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    const std::vector<CView*> views = m_views;  // an update may add or remove views
    for (CView* v : views)
        if (v != pSender && std::find(m_views.begin(), m_views.end(), v) != m_views.end())
            v->OnUpdate(pSender, lHint, pHint);
}

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR)
{
    AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR)
{
    AfxMessageBox("Failed to save document.", MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

void CDocument::OnCloseDocument()
{
    // The frames destroy their views, which detach themselves; the list shrinks meanwhile.
    while (!m_views.empty()) {
        CView* v = m_views.front();
        if (CFrameWnd* f = v->GetParentFrame())
            f->DestroyWindow();
        if (!m_views.empty() && m_views.front() == v)
            RemoveView(v);
    }
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    const std::string& name = m_strTitle;
    const std::string prompt = "Save changes to " + name + "?";
    switch (AfxMessageBox(prompt.c_str(), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CDocument::CanCloseFrame(CFrameWnd*)
{
    return SaveModified();
}

BOOL CDocument::DoFileSave()
{
    return DoSave(IsWritableFile(m_strPathName) ? m_strPathName.c_str() : nullptr);
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    std::string newName = lpszPathName ? lpszPathName : "";
    const bool prompted = newName.empty();
    if (prompted) {
        newName = m_strPathName;
        if (bReplace && newName.empty()) {
            newName = m_strTitle;
            // A title is no file name where it holds the characters a name cannot.
            const size_t cut = newName.find_first_of(" #%;/\\");
            if (cut != std::string::npos)
                newName.resize(cut);
            newName += AfxFirstDocExtension(m_pDocTemplate);
        }
        if (!AfxGetDocManager()->DoPromptFileName(newName, AFX_IDS_SAVEFILE, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST,
                                                  FALSE, m_pDocTemplate))
            return FALSE;
    }
    const bool existed = FileExists(newName);
    if (!OnSaveDocument(newName.c_str())) {
        if (prompted && !existed)
            std::remove(newName.c_str());
        return FALSE;
    }
    if (bReplace)
        SetPathName(newName.c_str());
    return TRUE;
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}
