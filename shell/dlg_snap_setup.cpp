#include "shell/dlg_snap_setup.h"

#include "editor/point_filter.h"
#include "kernel/geo_tol.h"
#include "platform/c_locale.h"
#include "platform/qt_text.h"
#include "shell/settings/number_format.h"
#include "shell/settings/snap_settings.h"

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

CBoxPreviewButton::CBoxPreviewButton(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::number(IDC_SNAP_BOX_PICTURE));
}

void CBoxPreviewButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    const int side = 2 * m_nBoxSize;
    if (side <= 0)
        return;
    painter.setPen(QPen(Qt::black, 0));
    // drawRect's outline covers one pixel more than the size it is given.
    painter.drawRect(QRect((width() - side) / 2, (height() - side) / 2, side - 1, side - 1));
}

const CSnapDlg::CheckBinding CSnapDlg::kChecks[] = {
    {IDC_SNAP_CENTER, &CSnapDlg::m_bCenter, CSnap::kCenter},
    {IDC_SNAP_END_POINT, &CSnapDlg::m_bEndPoint, CSnap::kEndPoint},
    {IDC_SNAP_GRID, &CSnapDlg::m_bGrid, 0},
    {IDC_SNAP_INTERSECTION, &CSnapDlg::m_bIntersection, CSnap::kIntersection},
    {IDC_SNAP_MID_POINT, &CSnapDlg::m_bMidPoint, CSnap::kMidpoint},
    {IDC_SNAP_NEAR, &CSnapDlg::m_bNear, CSnap::kNear},
    {IDC_SNAP_ORTHO, &CSnapDlg::m_bOrtho, 0},
    {IDC_SNAP_QUADRANT, &CSnapDlg::m_bQuadrant, CSnap::kQuadrant},
    {IDC_SNAP_PERPENDICULAR, &CSnapDlg::m_bPerpendicular, CSnap::kPerpendicular},
    {IDC_SNAP_POINT, &CSnapDlg::m_bPoint, CSnap::kPoint},
    {IDC_SNAP_ENABLE, &CSnapDlg::m_bEnable, 0},
    {IDC_SNAP_TANGENT, &CSnapDlg::m_bTangent, CSnap::kTangent},
};

CSnapDlg::CSnapDlg(CFilter* pFilter, CSnap* pSnap)
    : CModalDialog(IDD_SNAP_SETUP, "Setup Snaps"),
      m_bCenter((pSnap->GetModes() & CSnap::kCenter) != 0),
      m_bEndPoint((pSnap->GetModes() & CSnap::kEndPoint) != 0),
      m_bGrid(pFilter->IsGridSnap()),
      m_bIntersection((pSnap->GetModes() & CSnap::kIntersection) != 0),
      m_bMidPoint((pSnap->GetModes() & CSnap::kMidpoint) != 0),
      m_bNear((pSnap->GetModes() & CSnap::kNear) != 0),
      m_bOrtho(pFilter->IsOrtho()),
      m_bQuadrant((pSnap->GetModes() & CSnap::kQuadrant) != 0),
      m_dGridSpacing(pFilter->GetGridSpacing()),
      m_bPerpendicular((pSnap->GetModes() & CSnap::kPerpendicular) != 0),
      m_bPoint((pSnap->GetModes() & CSnap::kPoint) != 0),
      m_bEnable(pSnap->IsEnabled()),
      m_bTangent((pSnap->GetModes() & CSnap::kTangent) != 0),
      m_pFilter(pFilter),
      m_pSnap(pSnap),
      m_nBarPos(std::clamp(pSnap->GetAperture(), kMinBox, kMaxBox))
{
}

namespace {

QCheckBox* AddCheck(QWidget* parent, UINT nID, const char* text)
{
    QCheckBox* box = new QCheckBox(AfxQStringFrom1252(text), parent);
    box->setObjectName(QString::number(nID));
    return box;
}

}  // namespace

void CSnapDlg::CreateControls(QDialog& window)
{
    QGroupBox* snaps = new QGroupBox(AfxQStringFrom1252("Snaps"), &window);
    QGridLayout* snapGrid = new QGridLayout(snaps);
    snapGrid->addWidget(AddCheck(snaps, IDC_SNAP_ENABLE, "En&able"), 0, 0, 1, 2);
    const struct {
        UINT id;
        const char* text;
    } kinds[] = {{IDC_SNAP_END_POINT, "&End Point"},       {IDC_SNAP_INTERSECTION, "&Intersection"},
                 {IDC_SNAP_CENTER, "&Center"},             {IDC_SNAP_MID_POINT, "&Mid Point"},
                 {IDC_SNAP_NEAR, "&Near"},                 {IDC_SNAP_PERPENDICULAR, "&Perpendicular"},
                 {IDC_SNAP_TANGENT, "&Tangent"},           {IDC_SNAP_QUADRANT, "&Quadrant"},
                 {IDC_SNAP_POINT, "Poi&nt"}};
    int row = 1;
    for (const auto& kind : kinds) {
        snapGrid->addWidget(AddCheck(snaps, kind.id, kind.text), 1 + (row - 1) / 2, (row - 1) % 2);
        ++row;
    }

    QGroupBox* constraints = new QGroupBox(AfxQStringFrom1252("Constraints"), &window);
    QGridLayout* constraintGrid = new QGridLayout(constraints);
    constraintGrid->addWidget(AddCheck(constraints, IDC_SNAP_ORTHO, "&Ortho"), 0, 0);
    constraintGrid->addWidget(AddCheck(constraints, IDC_SNAP_GRID, "&Grid"), 0, 1);
    constraintGrid->addWidget(new QLabel(AfxQStringFrom1252("Grid Spacing:"), constraints), 1, 0);
    QLineEdit* spacing = new QLineEdit(constraints);
    spacing->setObjectName(QString::number(IDC_SNAP_GRID_SPACING));
    constraintGrid->addWidget(spacing, 1, 1);

    QGroupBox* boxGroup = new QGroupBox(AfxQStringFrom1252("Snap Box"), &window);
    QHBoxLayout* boxRow = new QHBoxLayout(boxGroup);
    QVBoxLayout* barColumn = new QVBoxLayout;
    barColumn->addWidget(new QLabel(AfxQStringFrom1252("&Box Size"), boxGroup));
    m_pBar = new QScrollBar(Qt::Horizontal, boxGroup);
    m_pBar->setObjectName(QString::number(IDC_SNAP_BOX_SIZE));
    barColumn->addWidget(m_pBar);
    boxRow->addLayout(barColumn, 1);
    QFrame* frame = new QFrame(boxGroup);
    frame->setObjectName(QString::number(IDC_SNAP_BOX_FRAME));
    frame->setFrameShape(QFrame::Box);
    QWidget* place = new QWidget(frame);
    place->setObjectName(QString::number(IDC_SNAP_BOX_PLACE));
    place->setFixedSize(2 * kMaxBox + 8, 2 * kMaxBox + 8);
    QVBoxLayout* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(place);
    boxRow->addWidget(frame);

    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    AddButtons(window, "OK", "Cancel", &ok, &cancel);
    QVBoxLayout* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();

    QVBoxLayout* left = new QVBoxLayout;
    left->addWidget(snaps);
    left->addWidget(constraints);
    left->addWidget(boxGroup);
    QHBoxLayout* all = new QHBoxLayout(&window);
    all->addLayout(left);
    all->addLayout(buttons);

    ConnectHScroll(m_pBar, &window, [this](UINT nSBCode, int thumbPos) { OnHScroll(nSBCode, thumbPos); });
    QObject::connect(&window, &QObject::destroyed, [this] {
        m_pBar = nullptr;
        m_pBoxPicture = nullptr;
    });
}

BOOL CSnapDlg::OnInitDialog()
{
    CModalDialog::OnInitDialog();
    UpdateData(FALSE);
    if (m_pBar) {
        m_pBar->setRange(kMinBox, kMaxBox);
        m_pBar->setSingleStep(1);
        m_pBar->setPageStep(2);
        m_pBar->setValue(m_nBarPos);
    }
    if (QDialog* window = GetWindow()) {
        if (QWidget* place = window->findChild<QWidget*>(QString::number(IDC_SNAP_BOX_PLACE))) {
            m_pBoxPicture = new CBoxPreviewButton(place);
            m_pBoxPicture->setGeometry(place->rect());
            m_pBoxPicture->m_nBoxSize = m_nBarPos;
            m_pBoxPicture->show();
        }
    }
    return TRUE;
}

void CSnapDlg::OnHScroll(UINT nSBCode, int thumbPos)
{
    if (!HScrollPosition(nSBCode, thumbPos, kMinBox, kMaxBox, &m_nBarPos))
        return;
    if (m_pBar && nSBCode != SB_THUMBTRACK)
        m_pBar->setSliderPosition(m_nBarPos);
    if (m_pBoxPicture && m_pBoxPicture->m_nBoxSize != m_nBarPos) {
        m_pBoxPicture->m_nBoxSize = m_nBarPos;
        m_pBoxPicture->update();
    }
}

BOOL CSnapDlg::UpdateData(BOOL bSaveAndValidate)
{
    QDialog* window = GetWindow();
    if (window) {
        for (const CheckBinding& check : kChecks) {
            QCheckBox* box = window->findChild<QCheckBox*>(QString::number(check.id));
            if (!box)
                continue;
            if (bSaveAndValidate)
                this->*check.value = box->isChecked() ? TRUE : FALSE;
            else
                box->setChecked(this->*check.value != FALSE);
        }
    }
    QLineEdit* spacing = window ? window->findChild<QLineEdit*>(QString::number(IDC_SNAP_GRID_SPACING)) : nullptr;
    if (!bSaveAndValidate) {
        if (spacing)
            spacing->setText(QString::fromStdString(FormatNumber(m_dGridSpacing, 6)));
        return TRUE;
    }
    double value = m_dGridSpacing;
    if (spacing) {
        const std::string text = spacing->text().trimmed().toStdString();
        char* end = nullptr;
        value = text.empty() ? NAN : ParseDoubleC(text.c_str(), &end);
        if (text.empty() || *end != '\0' || !std::isfinite(value)) {
            AfxMessageBox("Please enter a number.", MB_OK | MB_ICONEXCLAMATION);
            spacing->setFocus();
            return FALSE;
        }
    }
    if (!(value >= kMinSpacing && value <= kMaxSpacing)) {
        AfxMessageBox("Please enter a number between 0.0001 and 100.", MB_OK | MB_ICONEXCLAMATION);
        if (spacing) {
            spacing->setFocus();
            spacing->selectAll();
        }
        return FALSE;
    }
    m_dGridSpacing = value;
    return TRUE;
}

void CSnapDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    for (const CheckBinding& check : kChecks)
        if (check.snapBit)
            m_pSnap->SetMode(check.snapBit, this->*check.value);
    m_pFilter->SetGridSnap(m_bGrid);
    m_pFilter->SetOrtho(m_bOrtho);
    m_pFilter->SetMode(2);
    if (std::fabs(m_dGridSpacing - m_pFilter->GetGridSpacing()) > g_geoZeroTol) {
        m_nGridChanged = 1;
        m_pFilter->SetGridSpacing(m_dGridSpacing);
    }
    m_pSnap->SetEnabled(m_bEnable);
    m_pSnap->SetAperture(m_nBarPos);
    EndDialog(IDOK);
}
