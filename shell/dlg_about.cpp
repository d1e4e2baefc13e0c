#include "shell/dlg_about.h"

#include "platform/qt_text.h"
#include "shell/file_version.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr int kFrames = 48;
constexpr int kTickMs = 60;
}  // namespace

CAboutAnimation::CAboutAnimation(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::number(IDC_ABOUT_ANIMATION));
    setAttribute(Qt::WA_TranslucentBackground);
    startTimer(kTickMs);
}

void CAboutAnimation::timerEvent(QTimerEvent*)
{
    ++m_frame;
    update();
}

void CAboutAnimation::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double reach = std::min(width(), height()) / 2.0 - 3;
    const int step = m_frame % (kFrames + 1);
    // The groove cut so far, then the cutter at its end.
    QPainterPath groove;
    QPointF tip = centre;
    for (int i = 0; i <= step; ++i) {
        const double t = double(i) / kFrames;
        const double angle = t * 4 * M_PI;
        tip = centre + QPointF(std::cos(angle), std::sin(angle)) * (reach * t);
        if (i == 0)
            groove.moveTo(tip);
        else
            groove.lineTo(tip);
    }
    painter.setPen(QPen(QColor(0, 0, 128), 1.5));
    painter.drawPath(groove);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(192, 192, 192));
    painter.drawPolygon(QPolygonF({tip, tip + QPointF(-3, -9), tip + QPointF(3, -9)}));
}

CAboutDlg::CAboutDlg() : CModalDialog(IDD_ABOUTBOX, "About") {}

void CAboutDlg::CreateControls(QDialog& window)
{
    // The animation plays in its frame, 25 x 27 dialog units.
    QFrame* frame = new QFrame(&window);
    frame->setObjectName(QString::number(IDC_ABOUT_ANIMATION_FRAME));
    frame->setFixedSize(38, 44);
    QVBoxLayout* texts = new QVBoxLayout;
    for (const char* line : {"Orvelle Engraver", "Drawing and engraving for CNC machines",
                             "Copyright (C) 2026 Etchelworks", "All Rights Reserved"}) {
        QLabel* label = new QLabel(AfxQStringFrom1252(line), &window);
        label->setAlignment(Qt::AlignCenter);
        texts->addWidget(label);
    }
    QLabel* version = new QLabel(&window);
    version->setObjectName(QString::number(IDC_ABOUT_VERSION));
    version->setAlignment(Qt::AlignCenter);
    texts->insertWidget(1, version);
    QPushButton* ok = new QPushButton(AfxQStringFrom1252("&OK"), &window);
    ok->setObjectName(QString::number(IDOK));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &window, [this] { OnOK(); });
    QHBoxLayout* row = new QHBoxLayout(&window);
    row->addWidget(frame, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    row->addWidget(ok, 0, Qt::AlignTop);
}

std::string CAboutDlg::VersionLine(const std::string& version)
{
    return version.empty() ? "Unknown Version!" : "Version " + version;
}

BOOL CAboutDlg::OnInitDialog()
{
    CModalDialog::OnInitDialog();
    std::string version;
    m_strVersionLine = VersionLine(GetExeVersionText(&version));
    if (QDialog* window = GetWindow()) {
        if (QFrame* frame = window->findChild<QFrame*>(QString::number(IDC_ABOUT_ANIMATION_FRAME))) {
            CAboutAnimation* animation = new CAboutAnimation(frame);
            animation->setGeometry(frame->contentsRect());
            animation->show();
        }
        if (QLabel* label = window->findChild<QLabel*>(QString::number(IDC_ABOUT_VERSION)))
            label->setText(AfxQStringFrom1252(m_strVersionLine));
    }
    return TRUE;
}
