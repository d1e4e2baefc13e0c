#include "shell/etchel_app_doc_classes.h"

#include "platform/doc.h"
#include "platform/doc_template.h"
#include "platform/frame.h"
#include "platform/resource_ids.h"
#include "platform/view.h"

CDocTemplate* CreateProgramDocTemplate()
{
    return new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CDocument), RUNTIME_CLASS(CFrameWnd), RUNTIME_CLASS(CView));
}
