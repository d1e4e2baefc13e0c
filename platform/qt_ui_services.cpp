#include "platform/qt_ui_services.h"

#include "platform/qt_text.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {

QMessageBox::StandardButton ButtonFor(int answer)
{
    switch (answer) {
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

QMessageBox::Icon IconFor(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

}  // namespace

QStringList AfxQtNameFilters(const std::string& filter)
{
    QStringList out;
    // Pairs of name and patterns, separated by "|"; an empty name ends the list.
    const QStringList parts = AfxQStringFrom1252(filter).split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == "*.*")
                p = "*";
        }
        if (!patterns.isEmpty())
            out << parts[i] + " (" + patterns.join(' ') + ")";
    }
    return out;
}

QString AfxQtDefaultSuffix(const std::string& defaultExt)
{
    QString s = AfxQStringFrom1252(defaultExt);
    if (s.startsWith("*"))
        s.remove(0, 1);
    if (s.startsWith("."))
        s.remove(0, 1);
    return s;
}

void AfxAddFilePreview(QFileDialog& dlg, IFilePreview* preview)
{
    auto* grid = qobject_cast<QGridLayout*>(dlg.layout());
    if (!preview || !grid)
        return;
    QWidget* panel = preview->CreatePanel(&dlg);
    grid->addWidget(panel, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dlg, &QFileDialog::currentChanged, panel, [preview](const QString& path) {
        preview->OnFileNameChange(path.toUtf8().toStdString());
    });
}

int CQtUiServices::MessageBox(const MessageBoxRequest& request)
{
    QMessageBox box(IconFor(request.type), AfxQStringFrom1252(request.caption),
                    AfxQStringFrom1252(request.text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    const std::vector<int> answers = AfxMessageBoxButtons(request.type);
    std::vector<std::pair<QPushButton*, int>> buttons;
    for (int answer : answers)
        buttons.emplace_back(box.addButton(ButtonFor(answer)), answer);
    const int def = AfxMessageBoxDefault(request.type);
    for (const auto& b : buttons) {
        if (b.second == def)
            box.setDefaultButton(b.first);
        if (b.second == IDCANCEL || answers.size() == 1)
            box.setEscapeButton(b.first);
    }
    if (request.type & (MB_SYSTEMMODAL | MB_TOPMOST))
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
    for (const auto& b : buttons)
        if (box.clickedButton() == b.first)
            return b.second;
    return answers.size() == 1 ? answers.front() : IDCANCEL;
}

int CQtUiServices::DoModal(CModalDialogHost& dialog)
{
    return dialog.RunModal();
}

void AfxSetUpFileDialog(QFileDialog& dlg, const FilePrompt& prompt)
{
    dlg.setWindowTitle(AfxQStringFrom1252(prompt.title));
    dlg.setDirectory(QString::fromUtf8(prompt.initialDir.c_str()));
    // Qt's own dialog matches filters without regard to case ("PART.DXF" under "*.dxf").
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    if (prompt.folderOnly) {
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dlg.setAcceptMode(prompt.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dlg.setFileMode(!prompt.open ? QFileDialog::AnyFile
                        : (prompt.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                             : QFileDialog::AnyFile);
        if (!prompt.open && !(prompt.flags & OFN_OVERWRITEPROMPT))
            dlg.setOption(QFileDialog::DontConfirmOverwrite);
        const QStringList filters = AfxQtNameFilters(prompt.filter);
        if (!filters.isEmpty()) {
            dlg.setNameFilters(filters);
            if (prompt.filterIndex >= 1 && prompt.filterIndex <= filters.size())
                dlg.selectNameFilter(filters[prompt.filterIndex - 1]);
        }
        dlg.setDefaultSuffix(AfxQtDefaultSuffix(prompt.defaultExt));
        if (!prompt.fileName.empty())
            dlg.selectFile(QString::fromUtf8(prompt.fileName.c_str()));
    }
    AfxAddFilePreview(dlg, prompt.preview);
}

BOOL CQtUiServices::PromptForFile(FilePrompt& prompt)
{
    QFileDialog dlg(QApplication::activeWindow());
    AfxSetUpFileDialog(dlg, prompt);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return FALSE;
    prompt.fileName = dlg.selectedFiles().front().toUtf8().toStdString();
    const int index = int(dlg.nameFilters().indexOf(dlg.selectedNameFilter()));
    if (index >= 0)
        prompt.filterIndex = index + 1;
    return TRUE;
}

UINT CQtUiServices::TrackPopupMenu(const CMenu& menu, POINT screen, CCmdTarget*)
{
    QMenu popup(QApplication::activeWindow());
    for (const MenuItem& item : menu.Items()) {
        if (item.IsSeparator()) {
            popup.addSeparator();
            continue;
        }
        QAction* a = popup.addAction(AfxQStringFrom1252(item.text));
        a->setData(item.id);
        a->setEnabled(item.IsEnabled());
        if (item.flags & MF_CHECKED) {
            a->setCheckable(true);
            a->setChecked(true);
        }
    }
    QAction* chosen = popup.exec(QPoint(screen.x, screen.y));
    return chosen ? chosen->data().toUInt() : 0;
}

void CQtUiServices::MessageBeep(UINT)
{
    QApplication::beep();
}
