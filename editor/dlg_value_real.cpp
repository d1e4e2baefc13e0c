#include "editor/dlg_value_real.h"

#include "editor/dlg_value_entry.h"
#include "editor/sel_task.h"
#include "platform/qt_text.h"
#include "platform/string_table.h"
#include "shell/settings/number_format.h"

#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const UINT kEditIds[2] = {IDC_REAL_FIRST, IDC_REAL_SECOND};
const UINT kLabelIds[2] = {IDC_REAL_FIRST_LABEL, IDC_REAL_SECOND_LABEL};

}  // namespace

CDlgRealValues::CDlgRealValues(UINT nIDTemplate, int count) : CBaseDialog(nIDTemplate, ""), m_nCount(count) {}

void CDlgRealValues::SetLimits(int n, const ValueLimits* limits)
{
    m_hasLimits[n] = limits ? TRUE : FALSE;
    if (limits)
        m_limits[n] = *limits;
}

void CDlgRealValues::CreateControls(QDialog& window)
{
    QGridLayout* fields = new QGridLayout;
    for (int n = 0; n < m_nCount; ++n) {
        QLabel* label = new QLabel(AfxQStringFrom1252(m_labels[n]), &window);
        label->setObjectName(QString::number(kLabelIds[n]));
        m_pEdits[n] = new QLineEdit(&window);
        m_pEdits[n]->setObjectName(QString::number(kEditIds[n]));
        fields->addWidget(label, n, 0);
        fields->addWidget(m_pEdits[n], n, 1);
    }
    if (m_nCount > 1)
        InstallCommaHandOver(m_pEdits[0], m_pEdits[1]);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    AddButtons(window, "OK", "Cancel", &ok, &cancel);
    LayOutBesideButtons(window, fields, 0, ok, cancel);
}

BOOL CDlgRealValues::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    QDialog* window = GetWindow();
    if (!window)
        return FALSE;
    for (int n = 0; n < m_nCount; ++n)
        DDX_Double(FALSE, kEditIds[n], m_values[n]);
    window->setWindowTitle(AfxQStringFrom1252(m_strTitle));
    SeedEdit(m_pEdits[0], m_nTypedChar);
    CenterWindow();
    return FALSE;
}

void CDlgRealValues::OnOK()
{
    if (GetWindow()) {
        double read[2] = {m_values[0], m_values[1]};
        for (int n = 0; n < m_nCount; ++n) {
            if (!DDX_Double(TRUE, kEditIds[n], read[n]))
                return;
            if (m_hasLimits[n] && !(read[n] >= m_limits[n].minimum && read[n] <= m_limits[n].maximum)) {
                const std::string text = "Please enter a number between " + FormatNumber(m_limits[n].minimum, 6) +
                                         " and " + FormatNumber(m_limits[n].maximum, 6) + ".";
                AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
                m_pEdits[n]->setFocus();
                m_pEdits[n]->selectAll();
                return;
            }
        }
        m_values[0] = read[0];
        m_values[1] = read[1];
    }
    CBaseDialog::OnOK();
}

CDlg1Real::CDlg1Real() : CDlgRealValues(IDD_ENTER_ONE_REAL, 1) {}

void CDlg1Real::Setup(UINT titleId, UINT labelId, double value, UINT typedChar, const ValueLimits* limits)
{
    m_strTitle = LoadString(titleId);
    m_labels[0] = LoadString(labelId);
    m_values[0] = value;
    m_nTypedChar = KeypadChar(typedChar);
    SetLimits(0, limits);
}

CDlg2Real::CDlg2Real() : CDlgRealValues(IDD_ENTER_TWO_REALS, 2) {}

void CDlg2Real::Setup(const char* title, const char* firstLabel, const char* secondLabel, double first,
                      double second, UINT typedChar, const ValueLimits* firstLimits, const ValueLimits* secondLimits)
{
    m_strTitle = title ? title : "";
    m_labels[0] = firstLabel ? firstLabel : "";
    m_labels[1] = secondLabel ? secondLabel : "";
    m_values[0] = first;
    m_values[1] = second;
    m_nTypedChar = typedChar;
    SetLimits(0, firstLimits);
    SetLimits(1, secondLimits);
}

int AskTaskValue(CSelTask& task, UINT titleId, UINT labelId, UINT ch, const ValueLimits* limits, double* value)
{
    CDlg1Real dialog;
    dialog.Setup(titleId, labelId, *value, ch, limits);
    task.Deactivate();
    const bool ok = dialog.DoModal() == IDOK;
    task.Activate();
    if (ok)
        *value = dialog.GetValue();
    return ok ? 1 : 0;
}
