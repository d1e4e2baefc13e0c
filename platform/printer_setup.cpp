#include "platform/printer_setup.h"

#include <QApplication>
#include <QPageSetupDialog>
#include <QPrinter>

#include <memory>

QPrinter& AfxGetPrinter()
{
    // Made on first use, after the application exists, and kept to the end.
    static std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>();
    return *printer;
}

int CPrintSetupDialog::RunModal()
{
    QPageSetupDialog dlg(&AfxGetPrinter(), QApplication::activeWindow());
    return dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}
