#include "editor/dlg_font.h"

#include "editor/dlg_value_entry.h"
#include "model/font_attr.h"
#include "platform/qt_text.h"

#include <QComboBox>
#include <QDialog>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

constexpr const char* kStrokeFontName = "Default";
constexpr unsigned kStrokeFontAttr = FONT_ATTR_STROKE | 4;

template <class W>
W* Named(W* widget, UINT id)
{
    widget->setObjectName(QString::number(id));
    return widget;
}

}  // namespace

CEngFontDialog::CEngFontDialog(CFontAttr* font)
    : CBaseDialog(IDD_ENG_FONT, "Etchelworks Font"),
      m_pFont(font),
      m_nMode(font && !font->IsTrueType() ? MODE_STROKE : MODE_TRUETYPE)
{
}

void CEngFontDialog::CreateControls(QDialog& window)
{
    window.setWindowTitle("Etchelworks Font");
    m_pTrueType = Named(new QRadioButton("True Type", &window), IDC_FONT_TRUETYPE);
    m_pStroke = Named(new QRadioButton("Stroke", &window), IDC_FONT_STROKE);
    m_pFaces = Named(new QListWidget(&window), IDC_FONT_FACES);
    m_pStyles = Named(new QListWidget(&window), IDC_FONT_STYLES);
    m_pStrokeNames = Named(new QComboBox(&window), IDC_FONT_STROKE_NAMES);
    m_pStrokeStyles = Named(new QComboBox(&window), IDC_FONT_STROKE_STYLES);
    m_pSampleGroup = Named(new QGroupBox("Sample", &window), IDC_FONT_SAMPLE);
    m_pSample = new QLabel("AaBbYyZz", m_pSampleGroup);
    m_pSample->setAlignment(Qt::AlignCenter);
    m_pSample->setMinimumHeight(48);
    (new QVBoxLayout(m_pSampleGroup))->addWidget(m_pSample);

    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    AddButtons(window, "OK", "Cancel", &ok, &cancel);
    QGridLayout* lists = new QGridLayout;
    lists->addWidget(m_pFaces, 0, 0);
    lists->addWidget(m_pStyles, 0, 1);
    lists->addWidget(m_pStrokeNames, 1, 0);
    lists->addWidget(m_pStrokeStyles, 1, 1);
    QHBoxLayout* modes = new QHBoxLayout;
    modes->addWidget(m_pTrueType);
    modes->addWidget(m_pStroke);
    QVBoxLayout* left = new QVBoxLayout;
    left->addLayout(modes);
    left->addLayout(lists);
    left->addWidget(m_pSampleGroup);
    LayOutBesideButtons(window, left, 1, ok, cancel);

    QObject::connect(m_pTrueType, &QRadioButton::clicked, [this] { ShowMode(MODE_TRUETYPE); });
    QObject::connect(m_pStroke, &QRadioButton::clicked, [this] { ShowMode(MODE_STROKE); });
    QObject::connect(m_pFaces, &QListWidget::currentRowChanged, [this] {
        const QListWidgetItem* style = m_pStyles->currentItem();
        FillStyles(style ? style->data(Qt::UserRole).toInt() : 400);
    });
    QObject::connect(m_pStyles, &QListWidget::currentRowChanged, [this] { UpdateSample(); });
}

BOOL CEngFontDialog::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    if (!GetWindow())
        return TRUE;
    m_families = FontListTrueTypeFamilies();
    m_pStrokeNames->addItem(kStrokeFontName);
    m_pStrokeNames->setCurrentIndex(0);
    m_pStrokeStyles->addItem("Regular");
    m_pStrokeStyles->setCurrentIndex(0);
    const QString wanted =
        m_nMode == MODE_STROKE ? QString("Arial") : AfxQStringFrom1252(m_pFont ? m_pFont->GetFaceName() : "");
    int row = 0;
    const QSignalBlocker quiet(m_pFaces);
    for (size_t i = 0; i < m_families.size(); ++i) {
        const QString family = QString::fromUtf8(m_families[i].family.c_str());
        m_pFaces->addItem(family);
        if (family.compare(wanted, Qt::CaseInsensitive) == 0)
            row = int(i);
    }
    if (!m_families.empty())
        m_pFaces->setCurrentRow(row);
    FillStyles(m_pFont && m_nMode == MODE_TRUETYPE ? m_pFont->GetWeight() * 100 : 400);
    ShowMode(m_nMode);
    CenterWindow();
    return TRUE;
}

void CEngFontDialog::FillStyles(int weight)
{
    const QSignalBlocker quiet(m_pStyles);
    m_pStyles->clear();
    const int face = m_pFaces->currentRow();
    if (face >= 0 && size_t(face) < m_families.size()) {
        int nearest = 0;
        const std::vector<FontStyleEntry>& styles = m_families[size_t(face)].styles;
        for (size_t i = 0; i < styles.size(); ++i) {
            auto* item = new QListWidgetItem(QString::fromUtf8(styles[i].style.c_str()), m_pStyles);
            item->setData(Qt::UserRole, styles[i].weight);
            if (std::abs(styles[i].weight - weight) < std::abs(styles[size_t(nearest)].weight - weight))
                nearest = int(i);
        }
        m_pStyles->setCurrentRow(nearest);
    }
    UpdateSample();
}

void CEngFontDialog::UpdateSample()
{
    const QListWidgetItem* face = m_pFaces->currentItem();
    const QListWidgetItem* style = m_pStyles->currentItem();
    if (!face || !style)
        return;
    QFont font(face->text(), 20);
    font.setWeight(QFont::Weight(style->data(Qt::UserRole).toInt()));
    m_pSample->setFont(font);
}

void CEngFontDialog::ShowMode(int mode)
{
    m_nMode = mode;
    const bool stroke = mode == MODE_STROKE;
    m_pStroke->setChecked(stroke);
    m_pTrueType->setChecked(!stroke);
    m_pStrokeNames->setVisible(stroke);
    m_pStrokeStyles->setVisible(stroke);
    m_pFaces->setVisible(!stroke);
    m_pStyles->setVisible(!stroke);
    m_pSampleGroup->setVisible(!stroke);
}

void CEngFontDialog::OnOK()
{
    if (GetWindow() && m_pFont) {
        if (m_nMode == MODE_STROKE) {
            m_pFont->SetFont(kStrokeFontName, kStrokeFontAttr);
        } else {
            const QListWidgetItem* face = m_pFaces->currentItem();
            const QListWidgetItem* style = m_pStyles->currentItem();
            if (face && style)
                m_pFont->SetFont(Afx1252FromQString(face->text()).c_str(),
                                 unsigned(style->data(Qt::UserRole).toInt() / 100));
        }
    }
    CBaseDialog::OnOK();
}
