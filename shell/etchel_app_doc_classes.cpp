#include "shell/etchel_app_doc_classes.h"

#include "editor/etchel_doc.h"
#include "editor/etchel_view.h"
#include "platform/doc_template.h"
#include "platform/resource_ids.h"
#include "shell/main_frame.h"

CDocTemplate* CreateProgramDocTemplate()
{
    return new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(EtchelDoc), RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CEtchelView));
}
