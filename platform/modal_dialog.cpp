#include "platform/modal_dialog.h"

#include "platform/qt_text.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

// The Qt window of a running dialog: Esc and the close box go through OnCancel, showing
// and hiding through OnShowWindow.
class CModalDialog::CWindow : public QDialog {
public:
    CWindow(CModalDialog& owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}
    void reject() override { m_owner.OnCancel(); }
    void Finish(int nResult) { QDialog::done(nResult); }

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        if (!event->spontaneous())
            m_owner.OnShowWindow(TRUE);
    }
    void hideEvent(QHideEvent* event) override
    {
        QDialog::hideEvent(event);
        m_owner.OnShowWindow(FALSE);
    }

private:
    CModalDialog& m_owner;
};

CModalDialog::CModalDialog(UINT nIDTemplate, const char* caption) : m_nIDTemplate(nIDTemplate), m_caption(caption) {}

CModalDialog::~CModalDialog() = default;

int CModalDialog::DoModal()
{
    m_nResult = IDCANCEL;
    return AfxGetUiServices().DoModal(*this);
}

int CModalDialog::RunModal()
{
    CWindow window(*this, QApplication::activeWindow());
    window.setWindowTitle(AfxQStringFrom1252(m_caption));
    m_pWindow = &window;
    CreateControls(window);
    // A dialog that gave itself a size keeps it; the others fit their controls.
    if (!window.testAttribute(Qt::WA_Resized))
        window.adjustSize();
    m_nResult = IDCANCEL;
    OnInitDialog();
    window.exec();
    m_pWindow = nullptr;
    return m_nResult;
}

BOOL CModalDialog::OnInitDialog()
{
    return TRUE;
}

void CModalDialog::OnShowWindow(BOOL) {}

void CModalDialog::EndDialog(int nResult)
{
    m_nResult = nResult;
    if (m_pWindow)
        static_cast<CWindow*>(m_pWindow)->Finish(nResult);
}

void CModalDialog::CenterWindow()
{
    if (!m_pWindow)
        return;
    QRect area;
    if (QWidget* parent = m_pWindow->parentWidget())
        area = parent->window()->frameGeometry();
    else if (QScreen* screen = m_pWindow->screen())
        area = screen->availableGeometry();
    if (area.isValid())
        m_pWindow->move(area.center() - QPoint(m_pWindow->width() / 2, m_pWindow->height() / 2));
}

void CModalDialog::AddButtons(QDialog& window, const char* okText, const char* cancelText, QPushButton** ppOk,
                              QPushButton** ppCancel)
{
    QPushButton* ok = new QPushButton(AfxQStringFrom1252(okText), &window);
    QPushButton* cancel = new QPushButton(AfxQStringFrom1252(cancelText), &window);
    ok->setObjectName("1");
    cancel->setObjectName("2");
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &window, [this] { OnOK(); });
    QObject::connect(cancel, &QPushButton::clicked, &window, [this] { OnCancel(); });
    *ppOk = ok;
    *ppCancel = cancel;
}

void CallDialogOnOK(CModalDialog* pDialog)
{
    pDialog->OnOK();
}
