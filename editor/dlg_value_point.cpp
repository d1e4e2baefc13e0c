#include "editor/dlg_value_point.h"

#include "editor/dlg_value_entry.h"
#include "platform/qt_text.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

const char* const kLabels[3][2] = {{"X:", "Y:"}, {"dX:", "dY:"}, {"Radius:", "Angle(deg):"}};
const char* const kModeTexts[3] = {"&Absolute", "&Relative", "&Polar"};
const UINT kModeIds[3] = {IDC_POINT_ABSOLUTE, IDC_POINT_RELATIVE, IDC_POINT_POLAR};

}  // namespace

CDlgPtSel::CDlgPtSel(int mode, UINT typedChar, const CPt2* reference)
    : CBaseDialog(IDD_ENTER_POINT, "Enter Point"),
      m_nMode(mode < POINT_ABSOLUTE || mode > POINT_POLAR ? POINT_ABSOLUTE : mode),
      m_nTypedChar(KeypadChar(typedChar)),
      m_bHasReference(reference ? 1 : 0)
{
    if (!reference) {
        m_nMode = POINT_ABSOLUTE;
        return;
    }
    m_reference = *reference;
    if (m_nMode == POINT_ABSOLUTE) {
        m_dFirst = reference->x;
        m_dSecond = reference->y;
    }
}

void CDlgPtSel::CreateControls(QDialog& window)
{
    QGridLayout* fields = new QGridLayout;
    m_pFirstLabel = new QLabel(&window);
    m_pFirstLabel->setObjectName(QString::number(IDC_POINT_FIRST_LABEL));
    m_pSecondLabel = new QLabel(&window);
    m_pSecondLabel->setObjectName(QString::number(IDC_POINT_SECOND_LABEL));
    m_pFirst = new QLineEdit(&window);
    m_pFirst->setObjectName(QString::number(IDC_POINT_FIRST));
    m_pSecond = new QLineEdit(&window);
    m_pSecond->setObjectName(QString::number(IDC_POINT_SECOND));
    fields->addWidget(m_pFirstLabel, 0, 0);
    fields->addWidget(m_pFirst, 0, 1);
    fields->addWidget(m_pSecondLabel, 1, 0);
    fields->addWidget(m_pSecond, 1, 1);

    QGroupBox* type = new QGroupBox(AfxQStringFrom1252("Type"), &window);
    QVBoxLayout* radios = new QVBoxLayout(type);
    for (int mode = 0; mode < 3; ++mode) {
        QRadioButton* radio = new QRadioButton(AfxQStringFrom1252(kModeTexts[mode]), type);
        radio->setObjectName(QString::number(kModeIds[mode]));
        QObject::connect(radio, &QRadioButton::clicked, radio, [this, mode] { UpdateLabels(mode); });
        radios->addWidget(radio);
        m_pModes[mode] = radio;
    }
    InstallCommaHandOver(m_pFirst, m_pSecond);

    QVBoxLayout* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addWidget(type);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    AddButtons(window, "OK", "Cancel", &ok, &cancel);
    LayOutBesideButtons(window, left, 0, ok, cancel);
}

BOOL CDlgPtSel::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    if (!GetWindow())
        return FALSE;
    DDX_Double(FALSE, IDC_POINT_FIRST, m_dFirst);
    DDX_Double(FALSE, IDC_POINT_SECOND, m_dSecond);
    m_pModes[m_nMode]->setChecked(true);
    m_pModes[POINT_RELATIVE]->setEnabled(m_bHasReference != 0);
    m_pModes[POINT_POLAR]->setEnabled(m_bHasReference != 0);
    UpdateLabels(m_nMode);
    SeedEdit(m_pFirst, m_nTypedChar);
    return FALSE;
}

void CDlgPtSel::UpdateLabels(int mode)
{
    if (!m_pFirstLabel || mode < POINT_ABSOLUTE || mode > POINT_POLAR)
        return;
    m_pFirstLabel->setText(AfxQStringFrom1252(kLabels[mode][0]));
    m_pSecondLabel->setText(AfxQStringFrom1252(kLabels[mode][1]));
}

void CDlgPtSel::OnOK()
{
    if (GetWindow()) {
        if (!DDX_Double(TRUE, IDC_POINT_FIRST, m_dFirst) || !DDX_Double(TRUE, IDC_POINT_SECOND, m_dSecond))
            return;
        for (int mode = 0; mode < 3; ++mode)
            if (m_pModes[mode]->isChecked())
                m_nMode = mode;
    }
    CBaseDialog::OnOK();
}

CPt2 CDlgPtSel::GetPoint() const
{
    CPt2 p(m_dFirst, m_dSecond);
    if (m_nMode == POINT_POLAR) {
        const double a = m_dSecond * 0.0174532925199433;
        p = CPt2(m_dFirst * std::cos(a), m_dFirst * std::sin(a));
    }
    if (m_nMode != POINT_ABSOLUTE && m_bHasReference) {
        p.x += m_reference.x;
        p.y += m_reference.y;
    }
    return p;
}
