#include "platform/doc_manager.h"

#include "platform/cmdui.h"
#include "platform/doc.h"
#include "platform/doc_template.h"
#include "platform/frame.h"
#include "platform/qt_text.h"
#include "platform/recent_files.h"
#include "platform/resource_ids.h"
#include "platform/string_table.h"
#include "platform/ui_services.h"
#include "platform/winapp.h"

#include <unistd.h>

namespace {

CDocManager* g_pInstalled = nullptr;

// "Name|*.a;*.b|" of one template; "" when it names no filter.
std::string TemplateFilter(const CDocTemplate* pTemplate)
{
    std::string name, ext;
    if (!pTemplate->GetDocString(name, CDocTemplate::filterName) || !pTemplate->GetDocString(ext, CDocTemplate::filterExt))
        return std::string();
    std::string patterns;
    size_t start = 0;
    while (start <= ext.size()) {
        const size_t end = std::min(ext.find(';', start), ext.size());
        std::string part = ext.substr(start, end - start);
        if (!part.empty() && part[0] != '*')
            part.insert(0, "*");
        if (!part.empty())
            patterns += (patterns.empty() ? "" : ";") + part;
        start = end + 1;
    }
    return patterns.empty() ? std::string() : name + "|" + patterns + "|";
}

}  // namespace

CDocManager::CDocManager() = default;
CDocManager::~CDocManager() = default;

CDocManager* AfxGetDocManager()
{
    static CDocManager standard;
    return g_pInstalled ? g_pInstalled : &standard;
}

CDocManager* AfxSetDocManager(CDocManager* pManager)
{
    CDocManager* previous = AfxGetDocManager();
    g_pInstalled = pManager;
    return previous;
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (pTemplate)
        m_templates.emplace_back(pTemplate);
}

void CDocManager::DeleteTemplates()
{
    CloseAllDocuments();
    m_templates.clear();
}

void CDocManager::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

void CDocManager::OnFileOpen()
{
    std::string name;
    if (DoPromptFileName(name, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        OpenDocumentFile(name.c_str());
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (!lpszFileName || !*lpszFileName)
        return nullptr;
    CDocTemplate* best = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    CDocument* open = nullptr;
    for (const auto& t : m_templates) {
        CDocument* match = nullptr;
        const CDocTemplate::Confidence c = t->MatchDocType(lpszFileName, match);
        if (c > bestMatch) {
            bestMatch = c;
            best = t.get();
            open = match;
        }
    }
    if (bestMatch == CDocTemplate::yesAlreadyOpen && open) {
        for (CView* v : open->GetViews())
            if (CFrameWnd* f = v->GetParentFrame()) {
                f->ActivateFrame();
                break;
            }
        return open;
    }
    if (!best) {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    return best->OpenDocumentFile(lpszFileName);
}

BOOL CDocManager::DoPromptFileName(std::string& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate)
{
    FilePrompt prompt;
    prompt.open = bOpenFileDialog != FALSE;
    prompt.title = LoadString(nIDSTitle);
    prompt.flags = lFlags | (bOpenFileDialog ? 0 : OFN_OVERWRITEPROMPT);
    prompt.fileName = fileName;
    if (pTemplate) {
        prompt.filter = TemplateFilter(pTemplate);
        prompt.defaultExt = AfxFirstDocExtension(pTemplate);
    } else {
        for (const auto& t : m_templates)
            prompt.filter += TemplateFilter(t.get());
    }
    prompt.filter += LoadString(AFX_IDS_ALLFILTER) + "|*.*||";
    PreparePrompt(prompt);
    if (!AfxGetUiServices().PromptForFile(prompt))
        return FALSE;
    fileName = prompt.fileName;
    OnPromptChosen(prompt);
    return TRUE;
}

void CDocManager::PreparePrompt(FilePrompt&) {}

void CDocManager::OnPromptChosen(const FilePrompt&) {}

BOOL CDocManager::SaveAllModified()
{
    for (const auto& t : m_templates)
        if (CDocument* doc = t->GetFirstDocument())
            if (!doc->SaveModified())
                return FALSE;
    return TRUE;
}

void CDocManager::CloseAllDocuments()
{
    for (const auto& t : m_templates)
        t->CloseAllDocuments();
}

void CDocManager::LoadStdProfileSettings(UINT nMaxMRU)
{
    CWinApp* app = AfxGetApp();
    if (nMaxMRU > 0) {
        m_pRecentFileList = std::make_unique<CRecentFileList>(0, "Recent File List", "File%d", int(nMaxMRU));
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = app ? app->GetProfileInt("Settings", "PreviewPages", 0) : 0;
}

void CDocManager::SaveStdProfileSettings()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    app->BeginProfileBatch();
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    if (m_nNumPreviewPages != 0)
        app->WriteProfileInt("Settings", "PreviewPages", m_nNumPreviewPages);
    app->EndProfileBatch();
}

void CDocManager::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

BOOL CDocManager::OnOpenRecentFile(UINT nID)
{
    const int n = int(nID) - int(ID_FILE_MRU_FILE1);
    if (!m_pRecentFileList || n < 0 || n >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[n].empty())
        return FALSE;
    const std::string path = (*m_pRecentFileList)[n];
    // Only a file that is gone leaves the list; a cancelled save question or a file that
    // is there but did not read keeps its entry.
    if (!OpenDocumentFile(path.c_str()) && access(path.c_str(), F_OK) != 0 && m_pRecentFileList) {
        for (int i = 0; i < m_pRecentFileList->GetSize(); ++i)
            if ((*m_pRecentFileList)[i] == path) {
                m_pRecentFileList->Remove(i);
                break;
            }
    }
    return TRUE;
}

void CDocManager::OnUpdateRecentFileMenu(CCmdUI* pCmdUI)
{
    const int n = int(pCmdUI->m_nID) - int(ID_FILE_MRU_FILE1);
    if (!m_pRecentFileList || n < 0 || n >= m_pRecentFileList->GetSize() || (*m_pRecentFileList)[n].empty()) {
        if (n == 0)
            pCmdUI->SetText("Recent File");
        pCmdUI->Enable(FALSE);
        return;
    }
    // A path is UTF-8, a menu text Windows-1252; an "&" of the path is no mnemonic.
    std::string name = Afx1252FromQString(QString::fromUtf8(m_pRecentFileList->GetDisplayName(n).c_str()));
    for (size_t i = name.find('&'); i != std::string::npos; i = name.find('&', i + 2))
        name.insert(i, "&");
    const std::string text = "&" + std::to_string(n + 1) + " " + name;
    pCmdUI->SetText(text.c_str());
    pCmdUI->Enable(TRUE);
}
