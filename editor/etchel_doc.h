// The program's one document: the drawing database as a framework document. Document and
// database share one modified flag; emptying the document also ends the view's task and
// clears its undo and redo lists; files are read and written by their extension.
#pragma once
#include "model/database.h"
#include "platform/doc.h"

#include <string>

class CEngravingInfo;

class EtchelDoc : public CDocument, public CDatabase {
    DECLARE_DYNCREATE(EtchelDoc)
public:
    EtchelDoc();
    ~EtchelDoc() override;

    // The one modified flag, seen from either base.
    BOOL IsModified() override;
    int IsModified() const override;
    void SetModified(int modified) override;

    // Later calls (the first one after construction empties nothing) tell the view to end
    // its task and empty its undo and redo lists, then drop every item and layer.
    void DeleteContents() override;
    BOOL OnNewDocument() override;
    // The file is read into a drawing of its own first: only a file that was read whole
    // replaces what the document holds, so a bad file leaves the document as it was.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    // Without a path the user is asked (proposed: the path, else DefaultFileName). A saved
    // drawing becomes the document's path and the CAM job's drawing; a saved template
    // (".dxt") changes neither, nor the drawing's modified state.
    BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE) override;

    // A layer "Layer_0" (colour 0, on) when the drawing has none; TRUE.
    BOOL EnsureDefaultLayer();

    // The NC program of the engraving wizard's toolpaths, written for the live CAM job (the
    // document gives the CAM side its entity-to-curve conversion when it is made).
    int WriteNCFile(CEngravingInfo* const* toolpaths, int count);

    // The file name a title proposes: its first 8 characters, cut before the first of
    // " #%;/\", followed by the extension (".dxf").
    static std::string DefaultFileName(const std::string& title, const std::string& extension);

    // Takes over every item and layer of a freshly read drawing.
    void TakeDrawing(CDatabase& source);

private:
    // The drawing's view, or null before it exists.
    CView* DrawingView() const;

    int m_firstDelete = 1;
};
