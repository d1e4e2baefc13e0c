// Document templates: which document, frame and view classes make up a kind of document,
// which files it opens, and the single-document flow of File New and File Open (ask to
// save the current drawing, empty or read the one document, show it in its frame).
#pragma once
#include "platform/cmdtarget.h"

#include <string>

class CDocument;
class CFrameWnd;
class CView;

// What a frame needs to build its view for a document.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    class CDocTemplate* m_pNewDocTemplate = nullptr;
};

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // The fields of the document string (string nIDResource, fields split at "\n").
    enum DocStringIndex {
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName,
    };
    enum Confidence {
        noAttempt,
        maybeAttemptForeign,
        maybeAttemptNative,
        yesAttemptForeign,
        yesAttemptNative,
        yesAlreadyOpen,
    };

    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                 const CRuntimeClass* pViewClass);

    // The field of the document string; FALSE (and "") when it has none.
    virtual BOOL GetDocString(std::string& rString, DocStringIndex index) const;
    // The open document of that path (compared exactly: Linux paths keep their case):
    // yesAlreadyOpen; a path whose extension is one of the filter extension's (";"
    // separated, "*" skipped, without regard to case): yesAttemptNative; otherwise
    // yesAttemptForeign.
    virtual Confidence MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch);

    // Null path: a new, empty document; otherwise the file. Null when it failed or the
    // user cancelled the question to save the current document.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual CDocument* GetFirstDocument() const = 0;
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);

    // The document class's new object, attached to this template (null when the class
    // cannot be created).
    virtual CDocument* CreateNewDocument();
    // A frame of the frame class with a view of the view class on the document; null on failure.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    // The document's title before it has a path ("Untitled", the docName field).
    virtual void SetDefaultTitle(CDocument* pDocument);
    // Closing: every document's OnCloseDocument.
    virtual void CloseAllDocuments();

    UINT GetResourceId() const { return m_nIDResource; }

protected:
    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
};

class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    using CDocTemplate::CDocTemplate;
    ~CSingleDocTemplate() override;

    // The one document is re-used: it is asked to save its changes first (a refusal keeps
    // it as it is); the frame is created with the first document. A failed open keeps
    // the document the user had when nothing was read into it, and otherwise starts a new
    // one, so a half-read file never looks like the open drawing.
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    CDocument* GetFirstDocument() const override { return m_pOnlyDoc; }
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;

private:
    CDocument* m_pOnlyDoc = nullptr;
};

// The template's first file extension (".dxf" of ".dxf;.dxt"), or "".
std::string AfxFirstDocExtension(const CDocTemplate* pTemplate);
