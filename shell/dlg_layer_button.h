// The OK and Cancel buttons of Edit Layers: while the mouse button is held on one, the
// dialog does not take the name edit's lost focus as a commit; a click dragged off the
// button and released there tells the dialog to commit after all.
#pragma once
#include <QObject>

class CDlgLayer;
class QPushButton;

class CMyButton : public QObject {
public:
    explicit CMyButton(CDlgLayer& dialog) : m_dialog(dialog) {}
    // Follows the button's mouse presses and releases.
    void SubclassButton(QPushButton* button);

    // The left button went down on the button.
    void OnLButtonDown();
    // The left button went up; bOver: the cursor is still over the button.
    void OnLButtonUp(bool bOver);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CDlgLayer& m_dialog;
};
