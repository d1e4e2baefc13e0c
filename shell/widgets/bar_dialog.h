// A modeless dialog that docks into its frame like a control bar (the base of the dialog
// bar): a strip of its recorded size on one side of the frame, a one-pixel border towards
// the view, Esc destroys it, and with auto-delete it deletes itself once destroyed.
#pragma once
#include "platform/windef.h"
#include "shell/widgets/bar_layout.h"

class CFrameWnd;
class QDockWidget;
class QMainWindow;
class QWidget;

class CBarDialog {
public:
    CBarDialog();
    virtual ~CBarDialog();
    CBarDialog(const CBarDialog&) = delete;
    CBarDialog& operator=(const CBarDialog&) = delete;

    // Builds the bar in the frame on the given side (0: a floating modeless window).
    BOOL Create(UINT nIDTemplate, CFrameWnd* pParentFrame, int nDockSide);
    BOOL Create(UINT nIDTemplate, QMainWindow* pFrame, int nDockSide);
    // Removes the window; PostNcDestroy follows (and may delete the object).
    BOOL DestroyWindow();
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;

    QWidget* GetWindow() const;
    UINT GetDlgTemplateId() const { return m_nIDTemplate; }
    int GetDockSide() const { return m_nDockSide; }
    SIZE GetRecordedSize() const { return SIZE{m_nWidth, m_nHeight}; }
    void SetAutoDelete(BOOL bAutoDelete) { m_bAutoDelete = bAutoDelete; }

protected:
    // The bar's controls, laid out in the window; their size is the bar's size.
    virtual void CreateControls(QWidget& window) = 0;
    // After the controls exist: 0 goes on, -1 stops the creation.
    virtual int OnCreate();
    virtual void OnCancel();
    virtual void OnShowWindow(BOOL bShow);
    virtual void PostNcDestroy();

private:
    class CBarWindow;
    friend class CBarWindow;
    // The strip the frame gives the bar now: its recorded size, no larger than the frame.
    void RecalcLayout();
    // The window went without DestroyWindow (its frame was destroyed): as after it.
    void OnWindowGone();

    BOOL m_bAutoDelete = FALSE;
    LONG m_nWidth = 0;
    LONG m_nHeight = 0;
    int m_nDockSide = kBarNotDocked;
    int m_bHiding = 0;
    int m_bShowing = 0;
    UINT m_nIDTemplate = 0;
    QMainWindow* m_pFrame = nullptr;
    QDockWidget* m_pDock = nullptr;
    CBarWindow* m_pWindow = nullptr;
};
