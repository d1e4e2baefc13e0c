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
// The default suffix without "*." or ".".
QString AfxQtDefaultSuffix(const std::string& defaultExt);
