#include "cam/ui/page_layout.h"

#include "platform/qt_text.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

template <class W>
W* Named(W* w, UINT nID)
{
    if (nID)
        w->setObjectName(QString::number(nID));
    return w;
}

}  // namespace

QLineEdit* NewEdit(QWidget& page, UINT nID)
{
    return Named(new QLineEdit(&page), nID);
}

QLabel* NewLabel(QWidget& page, UINT nID, const char* text, QWidget* buddy)
{
    QLabel* label = Named(new QLabel(AfxQStringFrom1252(text), &page), nID);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

QPushButton* NewButton(QWidget& page, UINT nID, const char* text)
{
    QPushButton* button = Named(new QPushButton(AfxQStringFrom1252(text), &page), nID);
    button->setAutoDefault(false);
    return button;
}

QListWidget* NewList(QWidget& page, UINT nID)
{
    return Named(new QListWidget(&page), nID);
}

QComboBox* NewCombo(QWidget& page, UINT nID)
{
    return Named(new QComboBox(&page), nID);
}
