// The program's one document template: the drawing document, main frame and view, and the
// files it opens, drawings (.dxf) and drawing templates (.dxt).
#pragma once
#include "platform/doc_template.h"

class CCADDocTemplate : public CSingleDocTemplate {
    DECLARE_DYNAMIC(CCADDocTemplate)
public:
    // Resource 128 with the run-time classes of document, frame and view.
    CCADDocTemplate(const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                    const CRuntimeClass* pViewClass);

    // The field of the document string; always TRUE. The filter extension gets a "*" after
    // its first ";" (".dxf;*.dxt"), so that the prompt's filter reads "*.dxf;*.dxt".
    BOOL GetDocString(std::string& rString, DocStringIndex index) const override;
    // The open drawing's own path: yesAlreadyOpen; ".dxf" or ".dxt" in any case:
    // yesAttemptNative; anything else: noAttempt, which the framework refuses.
    Confidence MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch) override;
};
