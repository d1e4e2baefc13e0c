// The application's documents: its templates, the framework's File New and File Open, the
// file prompt the documents use, and the recent-file list with the framework's profile
// settings. The application object reaches it through AfxGetDocManager; an application
// with its own file prompt installs a derived manager.
#pragma once
#include "platform/windef.h"

#include <memory>
#include <string>
#include <vector>

class CCmdUI;
class CDocTemplate;
class CDocument;
class CRecentFileList;

class CDocManager {
public:
    CDocManager();
    virtual ~CDocManager();
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    // Owned from now on.
    void AddDocTemplate(CDocTemplate* pTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>>& GetTemplates() const { return m_templates; }
    // Closes every document, then deletes the templates (at exit).
    void DeleteTemplates();

    // File New: the first template's new document.
    virtual void OnFileNew();
    // File Open: the open prompt, then OpenDocumentFile.
    virtual void OnFileOpen();
    // The best template's document of the path. A path no template takes is refused with
    // "Failed to open document."; the path of an open document shows that one again.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    // The file prompt of Open (bOpenFileDialog) and Save As: filter from the template (or
    // from every template), "All Files (*.*)" last. TRUE with fileName set when chosen.
    virtual BOOL DoPromptFileName(std::string& fileName, UINT nIDSTitle, DWORD lFlags,
                                  BOOL bOpenFileDialog, CDocTemplate* pTemplate);
    // What an application adds to every file prompt (its folder, its preview) before it
    // shows, and what it keeps of a prompt ended with OK.
    virtual void PreparePrompt(struct FilePrompt& prompt);
    virtual void OnPromptChosen(const struct FilePrompt& prompt);
    // Every modified document's SaveModified; FALSE when one was cancelled.
    BOOL SaveAllModified();
    void CloseAllDocuments();

    // The framework's standard settings: the recent-file list of nMaxMRU entries
    // ("Recent File List", "File1"...) and "Settings"/"PreviewPages".
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    // Writes them back; nothing when they were never loaded.
    void SaveStdProfileSettings();
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }
    void AddToRecentFileList(LPCTSTR lpszPathName);
    // Recent-file command nID (ID_FILE_MRU_FILE1 + n): opens entry n; an entry that no
    // longer opens leaves the list.
    BOOL OnOpenRecentFile(UINT nID);
    // Its menu item: "&n name", enabled while the entry exists.
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    int GetPreviewPages() const { return m_nNumPreviewPages; }

private:
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    int m_nNumPreviewPages = 0;
};

// The installed manager (a default one until an application installs its own).
CDocManager* AfxGetDocManager();
// Installs pManager (not owned; null: the default); returns the previous one.
CDocManager* AfxSetDocManager(CDocManager* pManager);
