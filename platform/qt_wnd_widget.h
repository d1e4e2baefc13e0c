// The Qt widget that shows a CWnd: its paint event only blits the window's client image,
// and its mouse, wheel and key events become WM_* messages (platform/wnd_input.h).
// Qt's implicit mouse grab is not passed on: without SetCapture, input goes to the
// window under the cursor, as on Windows.
#pragma once
#include <QWidget>

class CWnd;

class QtWndWidget : public QWidget {
public:
    // Shows pWnd (not owned); the window takes the widget's size from now on.
    explicit QtWndWidget(CWnd* pWnd, QWidget* parent = nullptr);
    ~QtWndWidget() override;

    CWnd* Window() const { return m_wnd; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void leaveEvent(QEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend void AfxDetachWidget(CWnd* pWnd);
    void Mouse(QMouseEvent* e, unsigned message);
    void SyncOrigin();

    CWnd* m_wnd;
};

// Called when the window goes: the widget stays, showing nothing, sending nothing.
void AfxDetachWidget(CWnd* pWnd);
// The virtual-key code of a Qt key (0 when there is none).
unsigned AfxVirtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers);
