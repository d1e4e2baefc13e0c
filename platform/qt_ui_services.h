// The user-interface services of the program, on Qt widgets. AfxWinMain installs them.
#pragma once
#include "platform/ui_services.h"

#include <QString>
#include <QStringList>

class CQtUiServices : public IUiServices {
public:
    int MessageBox(const MessageBoxRequest& request) override;
    int DoModal(CModalDialogHost& dialog) override;
    BOOL PromptForFile(FilePrompt& prompt) override;
    UINT TrackPopupMenu(const CMenu& menu, POINT screen, CCmdTarget* pOwner) override;
    void MessageBeep(UINT nType) override;
};

// The framework's filter text ("Name|*.a;*.b|All Files (*.*)|*.*||") as Qt name filters
// ("Name (*.a *.b)", "All Files (*.*) (*)"); "*.*" also matches names without a dot.
QStringList AfxQtNameFilters(const std::string& filter);
// The prompt's title, folder, mode, filters, default suffix, proposed name and preview
// panel on a non-native dialog (Qt's own dialog runs offscreen and under any desktop).
class QFileDialog;
void AfxSetUpFileDialog(QFileDialog& dlg, const FilePrompt& prompt);
// The preview's panel at the right of the dialog, told of every file the user points at.
void AfxAddFilePreview(QFileDialog& dlg, IFilePreview* preview);
// The default suffix without "*." or ".".
QString AfxQtDefaultSuffix(const std::string& defaultExt);
