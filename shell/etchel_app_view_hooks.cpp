// The drawing view's road up to the application: its filter, snaps, entry mode and Repeat
// Last, the main frame's wizard state, menu texts and dialog bar, the layer dialog and the
// Preferences.
#include "shell/etchel_app_doc_classes.h"

#include "cam/ui/engraving_prop_sheet.h"
#include "editor/etchel_view.h"
#include "editor/view_hooks.h"
#include "model/database.h"
#include "platform/frame.h"
#include "platform/qt_text.h"
#include "shell/dlg_layer.h"
#include "shell/dlg_layer_sel.h"
#include "shell/etchel_app.h"
#include "shell/main_frame.h"
#include "shell/prefs/dlg_pref_tab.h"

#include <QAction>

namespace {

CFilter* AppFilter()
{
    CEtchelApp* app = GetEtchelApp();
    return app ? &app->m_filter : nullptr;
}

CSnap* AppSnaps()
{
    CEtchelApp* app = GetEtchelApp();
    return app ? &app->m_snaps : nullptr;
}

int AppCoordMode()
{
    CEtchelApp* app = GetEtchelApp();
    return app ? app->m_nCoordMode : 0;
}

void AppRecordLastCommand()
{
    if (CEtchelApp* app = GetEtchelApp())
        app->RecordLastCommand();
}

int AppRepeatLastCommand(CWnd* target)
{
    CEtchelApp* app = GetEtchelApp();
    return app ? app->RepeatLastCommand(target) : 0;
}

UINT AppLastCommand()
{
    CEtchelApp* app = GetEtchelApp();
    return app ? app->GetLastCommand() : 0;
}

std::string MainMenuText(UINT id)
{
    auto* frame = AfxGetMainWnd<CFrameWnd>();
    CCommandActions* actions = frame ? frame->GetCommandActions() : nullptr;
    QAction* action = actions ? actions->Find(id) : nullptr;
    return action ? Afx1252FromQString(action->text()) : std::string();
}

int WizardOpen()
{
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->m_bWizardOpen : 0;
}

int WizardSelecting()
{
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->m_bWizardSelecting : 0;
}

void ShowDialogBar(int show)
{
    if (CMainFrame* frame = GetMainFrame())
        frame->ShowDlgBar(show ? TRUE : FALSE);
}

int EditLayers(CDatabase* db, std::vector<std::unique_ptr<CLayer>>& removed)
{
    CDlgLayer dlg;
    dlg.SetDatabase(db);
    if (dlg.DoModal() != IDOK)
        return 0;
    removed = dlg.TakeRemovedLayers();
    return dlg.GetExistingLayerDeleted() ? 2 : 1;
}

// Edit > Preferences on the view's record.
void Preferences(CWnd* parent)
{
    CEtchelView* view = dynamic_cast<CEtchelView*>(parent);
    CDlgPrefTab dlg(view ? view->GetViewRecord() : nullptr);
    dlg.DoModal();
}

// Engrave, once the view found both libraries.
void OpenWizard(CWnd* view)
{
    OpenEngraveWizard(dynamic_cast<CEtchelView*>(view));
}

void CloseWizard()
{
    if (CEngravingPropSheet* sheet = CEngravingPropSheet::Current())
        sheet->CloseNow();
}

}  // namespace

void InstallViewHooks(BOOL bInstall)
{
    static const ViewAppHooks hooks = {AppFilter,      AppSnaps,   AppCoordMode,    AppRecordLastCommand,
                                       AppRepeatLastCommand, AppLastCommand, WizardOpen, WizardSelecting,
                                       MainMenuText,   EditLayers, Preferences,     ShowDialogBar, OpenWizard,
                                       ChooseLayer,    CloseWizard};
    EditorInstallViewHooks(bInstall ? &hooks : nullptr);
}
