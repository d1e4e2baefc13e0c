#include "shell/etchel_app.h"

#include "editor/etchel_doc.h"
#include "platform/doc_template.h"
#include "platform/frame.h"
#include "platform/messages.h"
#include "shell/drawing_templates.h"

int CEtchelApp::LoadTemplate(const char* name, BOOL bReport)
{
    auto* frame = AfxGetMainWnd<CFrameWnd>();
    CView* view = frame ? frame->GetActiveView() : nullptr;
    auto* doc = dynamic_cast<EtchelDoc*>(view ? view->GetDocument() : nullptr);
    if (!doc)
        return 0;
    // Read whole into a drawing of its own first, so that a broken template leaves nothing.
    CDatabase drawing;
    const TemplateRead read = ReadDrawingTemplate(&drawing, m_strDocumentsFolder, name, bReport);
    if (read.bRead) {
        doc->TakeDrawing(drawing);
        if (read.bHasGrid) {
            m_filter.SetGridSpacing(read.gridSpacing);
            ::PostMessage(view, WM_GRID_CHANGED, 0, 0);
            ::PostMessage(view, WM_REDRAW_VIEW, 0, 0);
        }
    }
    doc->EnsureDefaultLayer();
    ::PostMessage(view, WM_ZOOM_EXTENTS, 0, 0);
    doc->SetModified(0);
    return 1;
}

void CEtchelApp::OnFileNew()
{
    const auto& templates = m_docManager.GetTemplates();
    // The question to save a modified drawing may be cancelled: then nothing more.
    if (templates.empty() || !templates.front()->OpenDocumentFile(nullptr))
        return;
    std::string name;
    if (ChooseDrawingTemplate(m_strDocumentsFolder, name))
        LoadTemplate(name.c_str(), TRUE);
    else
        LoadTemplate(nullptr, FALSE);
}
