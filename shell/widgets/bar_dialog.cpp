#include "shell/widgets/bar_dialog.h"

#include "platform/frame.h"

#include <QDockWidget>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPainter>
#include <QWidget>

// The bar's window: paints its border, Esc goes to OnCancel, showing and hiding to
// OnShowWindow, frame resizes to the layout.
class CBarDialog::CBarWindow : public QWidget {
public:
    CBarWindow(CBarDialog& owner, QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags), m_owner(&owner) {}
    // The dialog lets go of its window before the window itself goes (later).
    void Detach() { m_owner = nullptr; }
    // Destroyed with its frame: the dialog learns that its window is gone.
    ~CBarWindow() override
    {
        if (m_owner)
            m_owner->OnWindowGone();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_owner)
            return;
        const RECT client = {0, 0, LONG(width()), LONG(height())};
        const RECT edge = BarBorderEdge(m_owner->m_nDockSide, client, 1, 1);
        QPainter(this).fillRect(QRect(edge.left, edge.top, edge.right - edge.left, edge.bottom - edge.top),
                                palette().color(QPalette::WindowText));
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (m_owner && event->key() == Qt::Key_Escape)
            m_owner->OnCancel();
        else
            QWidget::keyPressEvent(event);
    }
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        if (m_owner)
            m_owner->OnShowWindow(TRUE);
    }
    void hideEvent(QHideEvent* event) override
    {
        QWidget::hideEvent(event);
        if (m_owner)
            m_owner->OnShowWindow(FALSE);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_owner && watched == m_owner->m_pFrame && event->type() == QEvent::Resize)
            m_owner->RecalcLayout();
        return false;
    }

private:
    CBarDialog* m_owner;
};

namespace {

Qt::DockWidgetArea AreaOf(int side)
{
    switch (side) {
    case kBarLeft:
        return Qt::LeftDockWidgetArea;
    case kBarRight:
        return Qt::RightDockWidgetArea;
    case kBarBottom:
        return Qt::BottomDockWidgetArea;
    default:
        return Qt::TopDockWidgetArea;
    }
}

} // namespace

CBarDialog::CBarDialog() = default;

CBarDialog::~CBarDialog()
{
    m_bAutoDelete = FALSE; // being deleted already
    DestroyWindow();
}

BOOL CBarDialog::Create(UINT nIDTemplate, CFrameWnd* pParentFrame, int nDockSide)
{
    return Create(nIDTemplate, pParentFrame ? pParentFrame->GetMainWindow() : nullptr, nDockSide);
}

BOOL CBarDialog::Create(UINT nIDTemplate, QMainWindow* pFrame, int nDockSide)
{
    if (m_pWindow)
        return FALSE;
    m_nIDTemplate = nIDTemplate;
    m_pFrame = pFrame;
    m_nDockSide = pFrame ? nDockSide : kBarNotDocked;
    const bool docked = m_nDockSide != kBarNotDocked;
    m_pWindow = new CBarWindow(*this, docked ? nullptr : pFrame, docked ? Qt::Widget : Qt::Tool);
    m_pWindow->setObjectName(QString::number(nIDTemplate));
    CreateControls(*m_pWindow);
    m_pWindow->adjustSize();
    if (OnCreate() == -1) {
        delete m_pWindow;
        m_pWindow = nullptr;
        return FALSE;
    }
    m_nWidth = m_pWindow->width();
    m_nHeight = m_pWindow->height();
    if (docked) {
        m_pDock = new QDockWidget(pFrame);
        m_pDock->setObjectName(QStringLiteral("bar-%1").arg(nIDTemplate));
        m_pDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
        m_pDock->setTitleBarWidget(new QWidget(m_pDock)); // a bar, not a dock window
        m_pDock->setWidget(m_pWindow);
        pFrame->addDockWidget(AreaOf(m_nDockSide), m_pDock);
        pFrame->installEventFilter(m_pWindow);
        RecalcLayout();
    }
    return TRUE;
}

int CBarDialog::OnCreate()
{
    return 0;
}

void CBarDialog::RecalcLayout()
{
    if (!m_pDock || !m_pFrame || m_bHiding || !(m_bShowing || m_pWindow->isVisible()))
        return;
    const QRect area = m_pFrame->rect();
    const RECT layout = {0, 0, LONG(area.width()), LONG(area.height())};
    RECT bar, remaining;
    if (!LayoutDockedBar(m_nDockSide, SIZE{m_nWidth, m_nHeight}, layout, &bar, &remaining))
        return;
    if (m_nDockSide == kBarLeft || m_nDockSide == kBarRight)
        m_pDock->setFixedWidth(int(bar.right - bar.left));
    else
        m_pDock->setFixedHeight(int(bar.bottom - bar.top));
}

BOOL CBarDialog::ShowWindow(int nCmdShow)
{
    if (!m_pWindow)
        return FALSE;
    const BOOL wasVisible = IsWindowVisible();
    QWidget* shown = m_pDock ? static_cast<QWidget*>(m_pDock) : m_pWindow;
    shown->setVisible(nCmdShow != 0);
    if (m_pDock)
        m_pWindow->setVisible(nCmdShow != 0);
    return wasVisible;
}

QWidget* CBarDialog::GetWindow() const
{
    return m_pWindow;
}

BOOL CBarDialog::IsWindowVisible() const
{
    return m_pWindow && m_pWindow->isVisible();
}

void CBarDialog::OnShowWindow(BOOL bShow)
{
    if (m_nDockSide == kBarNotDocked)
        return;
    (bShow ? m_bShowing : m_bHiding) = 1;
    RecalcLayout();
    m_bShowing = m_bHiding = 0;
}

void CBarDialog::OnCancel()
{
    DestroyWindow();
}

BOOL CBarDialog::DestroyWindow()
{
    if (!m_pWindow)
        return FALSE;
    if (m_pFrame)
        m_pFrame->removeEventFilter(m_pWindow);
    m_pWindow->Detach();
    QWidget* window = m_pDock ? static_cast<QWidget*>(m_pDock) : m_pWindow;
    m_pDock = nullptr;
    m_pWindow = nullptr;
    window->hide();
    window->deleteLater(); // the window may be in one of its own event handlers
    PostNcDestroy();
    return TRUE;
}

void CBarDialog::OnWindowGone()
{
    m_pWindow = nullptr;
    m_pDock = nullptr;
    m_pFrame = nullptr;
    PostNcDestroy();
}

void CBarDialog::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}
