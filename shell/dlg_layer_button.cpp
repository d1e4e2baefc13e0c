#include "shell/dlg_layer_button.h"

#include "shell/dlg_layer.h"

#include <QMouseEvent>
#include <QPushButton>

void CMyButton::SubclassButton(QPushButton* button)
{
    // A click must not take the focus from the name edit: the dialog decides about the name.
    button->setFocusPolicy(Qt::TabFocus);
    button->installEventFilter(this);
}

void CMyButton::OnLButtonDown()
{
    m_dialog.SetButtonHeld(1);
}

void CMyButton::OnLButtonUp(bool bOver)
{
    m_dialog.SetButtonHeld(0);
    if (!bOver)
        m_dialog.PostButtonReleasedOff();
}

bool CMyButton::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            if (event->type() == QEvent::MouseButtonPress)
                OnLButtonDown();
            else
                OnLButtonUp(static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint()));
        }
    }
    return false;
}
