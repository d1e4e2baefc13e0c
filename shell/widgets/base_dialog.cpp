#include "shell/widgets/base_dialog.h"

#include "platform/c_locale.h"
#include "shell/settings/number_format.h"
#include "shell/widgets/dialog_position.h"

#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <cmath>
#include <cstdlib>

namespace {

// Selects an edit's whole text once the focus has moved into it, however it came, after
// the edit's own handling (a click placing the caret), unless a key reached an edit in
// between: keys typed ahead of the event loop keep what they typed, or the next one would
// replace it.
class EditSelector : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            ++m_keys;
        } else if (event->type() == QEvent::FocusIn) {
            if (QLineEdit* edit = qobject_cast<QLineEdit*>(watched)) {
                QPointer<QLineEdit> guard(edit);
                QTimer::singleShot(0, this, [this, guard, keys = m_keys] {
                    if (guard && m_keys == keys)
                        guard->selectAll();
                });
            }
        }
        return false;
    }

private:
    unsigned m_keys = 0;
};

QLineEdit* FindEdit(QDialog* window, UINT nIDC)
{
    return window ? window->findChild<QLineEdit*>(QString::number(nIDC)) : nullptr;
}

} // namespace

CBaseDialog::CBaseDialog(UINT nIDTemplate, const char* caption)
    : CModalDialog(nIDTemplate, caption), m_strTemplateId(std::to_string(nIDTemplate))
{
}

CBaseDialog::~CBaseDialog() = default;

void CBaseDialog::OnShowWindow(BOOL bShow)
{
    QDialog* window = GetWindow();
    if (!window)
        return;
    if (!bShow) {
        SaveWindowPos();
        return;
    }
    if (!m_pEditSelector || m_pEditSelector->parent() != window)
        m_pEditSelector = new EditSelector(window);
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        edit->installEventFilter(m_pEditSelector);
    RestoreWindowPos();
}

void CBaseDialog::SaveWindowPos()
{
    if (QDialog* window = GetWindow())
        WriteDialogPos(m_strTemplateId, POINT{LONG(window->x()), LONG(window->y())});
}

void CBaseDialog::RestoreWindowPos()
{
    QDialog* window = GetWindow();
    POINT at;
    if (!window || !ReadDialogPos(m_strTemplateId, &at))
        return;
    const QSize size = window->frameGeometry().size();
    RECT rc = {at.x, at.y, at.x + size.width(), at.y + size.height()};
    ClampToScreens(rc);
    window->move(int(rc.left), int(rc.top));
    window->update();
}

int CBaseDialog::GetControlDecimals(UINT nIDC) const
{
    const auto it = m_decimals.find(nIDC);
    if (it == m_decimals.end() || it->second == 0)
        return m_nDefaultDecimals;
    return it->second < 0 ? 0 : it->second;
}

BOOL CBaseDialog::DDX_Double(BOOL bSave, UINT nIDC, double& value)
{
    QLineEdit* edit = FindEdit(GetWindow(), nIDC);
    if (!edit)
        return TRUE;
    if (!bSave) {
        edit->setText(QString::fromStdString(FormatNumber(value, GetControlDecimals(nIDC))));
        return TRUE;
    }
    const std::string text = edit->text().trimmed().toStdString();
    char* end = nullptr;
    const double read = text.empty() ? 0 : ParseDoubleC(text.c_str(), &end);
    // The C reader also takes hexadecimal ("0x10"), which nobody means in a number field.
    const bool hex = text.find_first_of("xX") != std::string::npos;
    if (text.empty() || *end != '\0' || !std::isfinite(read) || hex) {
        AfxMessageBox("Please enter a number.", MB_OK | MB_ICONEXCLAMATION);
        edit->setFocus();
        edit->selectAll();  // what is typed next replaces the bad value
        return FALSE;
    }
    value = read;
    return TRUE;
}
