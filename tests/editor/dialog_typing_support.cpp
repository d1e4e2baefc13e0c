#include "tests/editor/dialog_typing_support.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

void TypeKeys(QDialog& dialog, const QString& keys)
{
    for (int i = 0; i < keys.size(); ++i) {
        if (!dialog.isVisible())
            return;
        const QChar c = keys[i];
        // A character beyond the first plane goes as one key with both halves.
        const QString text = c.isHighSurrogate() && i + 1 < keys.size() ? keys.mid(i++, 2) : QString(c);
        QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
        int key = c.unicode();
        if (c == '\r')
            key = Qt::Key_Return;
        else if (c == '\x1b')
            key = Qt::Key_Escape;
        else if (c == '\b')
            key = Qt::Key_Backspace;
        else if (c >= 'a' && c <= 'z')
            key = c.toUpper().unicode();
        else if (c.unicode() > 0x7f)
            key = Qt::Key_unknown;
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &down);
        QApplication::sendEvent(target, &up);
    }
}

std::shared_ptr<int> TypeIntoDialog(CScriptedUi& ui, UINT dialogId, std::vector<DialogRun> runs)
{
    auto opened = std::make_shared<int>(0);
    auto queue = std::make_shared<std::vector<DialogRun>>(std::move(runs));
    ui.OnDialog(dialogId, [opened, queue](CModalDialogHost& dialog) {
        const size_t n = size_t((*opened)++);
        if (n >= queue->size()) {
            ADD_FAILURE() << "dialog opened once more than scripted";
            return IDCANCEL;
        }
        QTimer::singleShot(0, [queue, n] {
            auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!window) {
                ADD_FAILURE() << "no modal dialog to type into";
                return;
            }
            if ((*queue)[n].before)
                (*queue)[n].before(*window);
            TypeKeys(*window, (*queue)[n].keys);
            if (window->isVisible()) {
                ADD_FAILURE() << "the typed keys left the dialog open";
                window->reject();
            }
        });
        return dialog.RunModal();
    });
    return opened;
}
