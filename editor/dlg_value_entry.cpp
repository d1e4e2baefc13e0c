#include "editor/dlg_value_entry.h"

#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

UINT KeypadChar(UINT code)
{
    switch (code) {
    case 0x6B:
        return '+';
    case 0x6D:
        return '-';
    case 0x6E:
        return '.';
    default:
        return code;
    }
}

namespace {

// Puts the caret back after the seeded character once the next focus change has been
// handled (the dialog selects a focused field's whole text after the event), then goes.
// A key typed or the focus leaving first ends it unused: a later focus change (a refused
// value selected for retyping) is not the dialog's first.
class CaretKeeper : public QObject {
public:
    explicit CaretKeeper(QLineEdit* edit) : QObject(edit), m_edit(edit) { edit->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::FocusOut) {
            m_edit->removeEventFilter(this);
            deleteLater();
        } else if (event->type() == QEvent::FocusIn) {
            QPointer<QLineEdit> edit(m_edit);
            QTimer::singleShot(0, m_edit, [edit] {
                if (edit)
                    edit->setSelection(1, 0);
            });
            deleteLater();
        }
        return false;
    }

private:
    QLineEdit* m_edit;
};

}  // namespace

void SeedEdit(QLineEdit* edit, UINT ch)
{
    if (!edit)
        return;
    edit->setFocus();
    if (ch) {
        edit->setText(QString(QChar(char(ch))));
        edit->setCursorPosition(1);
        new CaretKeeper(edit);
    } else {
        edit->selectAll();
    }
}

void InstallCommaHandOver(QLineEdit* first, QWidget* next)
{
    QObject::connect(first, &QLineEdit::textChanged, first, [first, next](const QString& text) {
        const int comma = text.indexOf(QLatin1Char(','));
        if (comma < 0)
            return;
        first->setText(text.left(comma));
        if (comma > 0 && next) {
            next->setFocus();
            // Selected now, not when the focus change is handled: keys typed ahead replace it.
            if (QLineEdit* edit = qobject_cast<QLineEdit*>(next))
                edit->selectAll();
        }
    });
}

void LayOutBesideButtons(QDialog& window, QLayout* fields, int stretch, QPushButton* ok, QPushButton* cancel)
{
    QVBoxLayout* column = new QVBoxLayout;
    column->addWidget(ok);
    column->addWidget(cancel);
    column->addStretch();
    QHBoxLayout* all = new QHBoxLayout(&window);
    all->addLayout(fields, stretch);
    all->addLayout(column);
}
