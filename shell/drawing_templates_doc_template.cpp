#include "shell/drawing_templates_doc_template.h"

#include "platform/resource_ids.h"

IMPLEMENT_DYNAMIC(CCADDocTemplate, CSingleDocTemplate)

CCADDocTemplate::CCADDocTemplate(const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                                 const CRuntimeClass* pViewClass)
    : CSingleDocTemplate(IDR_MAINFRAME, pDocClass, pFrameClass, pViewClass)
{
}

BOOL CCADDocTemplate::GetDocString(std::string& rString, DocStringIndex index) const
{
    CSingleDocTemplate::GetDocString(rString, index);
    if (index == filterExt) {
        const size_t semicolon = rString.find(';');
        if (semicolon != std::string::npos)
            rString.insert(semicolon + 1, "*");
    }
    return TRUE;
}

CDocTemplate::Confidence CCADDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
    const Confidence c = CSingleDocTemplate::MatchDocType(lpszPathName, rpDocMatch);
    return c == yesAlreadyOpen || c == yesAttemptNative ? c : noAttempt;
}
