// The framework's document: the data of one file with its title, its path and the modified
// flag, the views that show it, and the save prompts that keep a change from being lost.
#pragma once
#include "platform/cmdtarget.h"

#include <string>
#include <vector>

class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNCREATE(CDocument)
public:
    CDocument();
    // The views stay (they belong to their frame) but forget the document.
    ~CDocument() override;

    const std::string& GetTitle() const { return m_strTitle; }
    // Also the title of every frame that shows the document.
    virtual void SetTitle(LPCTSTR lpszTitle);
    const std::string& GetPathName() const { return m_strPathName; }
    // The path as given (Linux paths keep their case); the title becomes its file part. With
    // bAddToMRU the path goes to the head of the recent-file list.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual BOOL IsModified() { return m_bModified; }
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // Views attach themselves when they are created with the document and detach when
    // they go.
    void AddView(CView* pView);
    void RemoveView(CView* pView);
    const std::vector<CView*>& GetViews() const { return m_views; }
    // Every view but pSender gets OnUpdate with the hint.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

    // Empties the document (the base holds nothing).
    virtual void DeleteContents();
    // Empties the document and clears the modified flag; TRUE.
    virtual BOOL OnNewDocument();
    // The base class reads no file format: it says "Failed to open document." and leaves
    // the document as it was. Documents with a format override this.
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    // The base class writes no file format: it says so and returns FALSE.
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Destroys the frames that show the document, then (auto-delete) the document.
    virtual void OnCloseDocument();

    // A modified document asks "Save changes to <title>?": Yes saves (DoFileSave), No
    // keeps the changes unsaved, Cancel (or a failed save) answers FALSE.
    virtual BOOL SaveModified();
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // Save before closing: the document's own file when it can be written, else Save As.
    virtual BOOL DoFileSave();
    // Saves under the path; without one the user is asked for a name (proposed: the path,
    // else the title with the template's first extension). bReplace: the saved name becomes
    // the document's path. A failed save under a name the user just chose removes that file
    // only when the save created it: a file that was there before is never lost.
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);

    BOOL m_bAutoDelete = TRUE;  // OnCloseDocument deletes the document

protected:
    // File > Save (57603) and File > Save As (57604).
    void OnFileSave();
    void OnFileSaveAs();

private:
    friend class CDocTemplate;
    std::string m_strTitle;
    std::string m_strPathName;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;
    BOOL m_bModified = FALSE;

    DECLARE_MESSAGE_MAP()
};
