#include "shell/prefs/pref_colors.h"

#include "editor/rubber_band.h"
#include "model/db_view.h"
#include "platform/qt_text.h"
#include "shell/settings/cad_settings.h"
#include "shell/widgets/hscroll.h"
#include "shell/prefs/color_preview.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace {

// The list's selection, or value when it has none.
int SelectionOr(const CColorList& list, int value)
{
    return list.GetCurSel() >= 0 ? list.GetCurSel() : value;
}

void AddRow(QGridLayout* grid, QWidget* parent, const char* text, QWidget* control)
{
    const int row = grid->rowCount();
    QLabel* label = new QLabel(AfxQStringFrom1252(text), parent);
    label->setBuddy(control);
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1);
}

}  // namespace

CPrefColors::CPrefColors(CDBView* pView) : CPropertyPage(IDD_PREF_COLORS, "Display"), m_pView(pView) {}

void CPrefColors::CreateControls(QWidget& page)
{
    QGroupBox* colors = new QGroupBox(AfxQStringFrom1252("Colors"), &page);
    QGridLayout* colorGrid = new QGridLayout(colors);
    AddRow(colorGrid, colors, "&Background:", m_backgroundList.Create(colors, IDC_PREF_BACKGROUND));
    AddRow(colorGrid, colors, "&Cross-hair:", m_crosshairColorList.Create(colors, IDC_PREF_CROSSHAIR_COLOR));
    AddRow(colorGrid, colors, "&Grid:", m_gridList.Create(colors, IDC_PREF_GRID_COLOR));
    AddRow(colorGrid, colors, "Status &Text:", m_statusColorList.Create(colors, IDC_PREF_STATUS_COLOR));

    QGroupBox* misc = new QGroupBox(AfxQStringFrom1252("Miscellaneous"), &page);
    QGridLayout* miscGrid = new QGridLayout(misc);
    QComboBox* style = NameControl(new QComboBox(misc), IDC_PREF_CROSSHAIR_STYLE);
    for (const char* name : {"Tiny", "Small", "Large"})
        style->addItem(AfxQStringFrom1252(name));
    AddRow(miscGrid, misc, "Cross-hair &Style:", style);
    for (const auto& [id, text] : {std::pair<UINT, const char*>{IDC_PREF_PICKBOX_SIZE, "&Pick Box Size:"},
                                   {IDC_PREF_STATUS_SIZE, "Status Text Si&ze:"}}) {
        QScrollBar* bar = NameControl(new QScrollBar(Qt::Horizontal, misc), id);
        bar->setMinimumWidth(120);
        AddRow(miscGrid, misc, text, bar);
        ConnectHScroll(bar, &page, [this, id = id](UINT nSBCode, int thumbPos) { OnHScroll(id, nSBCode, thumbPos); });
    }

    QGroupBox* previewGroup = new QGroupBox(AfxQStringFrom1252("Preview"), &page);
    PreviewSources sources;
    sources.background = &m_backgroundList;
    sources.crosshair = &m_crosshairColorList;
    sources.statusText = &m_statusColorList;
    sources.grid = &m_gridList;
    sources.crosshairStyle = &m_nCrosshairStyle;
    m_pPreview = NameControl(new CColorPreview(sources, previewGroup), IDC_PREF_PREVIEW);
    m_pPreview->setFixedSize(200, 150);
    QVBoxLayout* previewBox = new QVBoxLayout(previewGroup);
    previewBox->addWidget(m_pPreview);

    QVBoxLayout* left = new QVBoxLayout;
    left->addWidget(colors);
    left->addWidget(misc);
    QHBoxLayout* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(previewGroup, 0, Qt::AlignTop);
    QVBoxLayout* all = new QVBoxLayout(&page);
    all->addLayout(top);
    all->addWidget(new QLabel(AfxQStringFrom1252("Note: To set the Grid size, use the Setup Snaps dialog."), &page));
    all->addStretch();

    m_backgroundList.SetOnSelChange([this](int) { OnBackgroundChange(); });
    for (CColorList* list : {static_cast<CColorList*>(&m_crosshairColorList), &m_gridList,
                             static_cast<CColorList*>(&m_statusColorList)})
        list->SetOnSelChange([this](int) { RepaintPreview(); });
    QObject::connect(style, QOverload<int>::of(&QComboBox::activated), &page, [this](int nIndex) {
        m_nCrosshairStyle = nIndex;
        RepaintPreview();
    });
    QObject::connect(&page, &QObject::destroyed, [this] { m_pPreview = nullptr; });
}

BOOL CPrefColors::OnInitDialog()
{
    CCadSettings& settings = GetCadSettings();
    m_nOldCrosshairStyle = g_crosshairStyle;
    m_nOldPickBoxSize = settings.selEntBoxSize;
    m_nOldStatusSize = settings.statusTextSize;
    m_nOldStatusColor = settings.statusTextColor;
    m_nOldCrosshairColor = g_xorPenColor;

    const int background = m_pView ? m_pView->GetBackgroundColor() : 0;
    for (CColorList* list : {&m_backgroundList, static_cast<CColorList*>(&m_crosshairColorList), &m_gridList,
                             static_cast<CColorList*>(&m_statusColorList)})
        list->FillColors();
    m_backgroundList.SetCurSel(background);
    m_crosshairColorList.SetCurSel(g_xorPenColor);
    m_crosshairColorList.SetBackground(background);
    m_statusColorList.SetCurSel(settings.statusTextColor);
    m_statusColorList.SetBackground(background);
    m_gridList.SetCurSel(settings.gridColor);
    m_nCrosshairStyle = m_nOldCrosshairStyle >= 0 && m_nOldCrosshairStyle <= 2 ? m_nOldCrosshairStyle : -1;
    if (QComboBox* style = qobject_cast<QComboBox*>(GetDlgItem(IDC_PREF_CROSSHAIR_STYLE)))
        style->setCurrentIndex(m_nCrosshairStyle);
    m_nPickBoxSize = std::clamp(m_nOldPickBoxSize, kMinPickBox, kMaxPickBox);
    m_nStatusSize = std::clamp(m_nOldStatusSize, kMinStatusSize, kMaxStatusSize);
    for (const auto& [id, lo, hi, pos] : {std::tuple<UINT, int, int, int>{IDC_PREF_PICKBOX_SIZE, kMinPickBox, kMaxPickBox,
                                                                          m_nPickBoxSize},
                                          {IDC_PREF_STATUS_SIZE, kMinStatusSize, kMaxStatusSize, m_nStatusSize}}) {
        if (QScrollBar* bar = qobject_cast<QScrollBar*>(GetDlgItem(id))) {
            bar->setRange(lo, hi);
            bar->setSingleStep(1);
            bar->setPageStep(2);
            bar->setValue(pos);
        }
    }
    m_bInitialised = 1;
    return CPropertyPage::OnInitDialog();
}

void CPrefColors::OnBackgroundChange()
{
    const int background = m_backgroundList.GetCurSel();
    m_crosshairColorList.SetBackground(background);
    m_statusColorList.SetBackground(background);
    RepaintPreview();
}

void CPrefColors::RepaintPreview()
{
    if (m_pPreview)
        m_pPreview->update();
}

void CPrefColors::OnHScroll(UINT nBarID, UINT nSBCode, int thumbPos)
{
    const bool pickBox = nBarID == IDC_PREF_PICKBOX_SIZE;
    int* value = pickBox ? &m_nPickBoxSize : &m_nStatusSize;
    int pos = *value;
    if (!HScrollPosition(nSBCode, thumbPos, pickBox ? kMinPickBox : kMinStatusSize,
                         pickBox ? kMaxPickBox : kMaxStatusSize, &pos))
        return;
    if (QScrollBar* bar = qobject_cast<QScrollBar*>(GetDlgItem(nBarID)); bar && nSBCode != SB_THUMBTRACK)
        bar->setSliderPosition(pos);
    if (pos == *value)
        return;
    *value = pos;
    (pickBox ? GetCadSettings().selEntBoxSize : GetCadSettings().statusTextSize) = pos;
    RepaintPreview();
}

void CPrefColors::OnOK()
{
    CCadSettings& settings = GetCadSettings();
    if (m_pView && m_backgroundList.GetCurSel() >= 0)
        m_pView->SetBackgroundColor(m_backgroundList.GetCurSel());
    g_xorPenColor = SelectionOr(m_crosshairColorList, g_xorPenColor);
    if (m_nCrosshairStyle >= 0)
        g_crosshairStyle = m_nCrosshairStyle;
    settings.statusTextColor = SelectionOr(m_statusColorList, settings.statusTextColor);
    settings.gridColor = SelectionOr(m_gridList, settings.gridColor);
    settings.statusTextSize = m_nStatusSize;
    settings.selEntBoxSize = m_nPickBoxSize;
    if (m_pView)
        m_pView->InvalidateAll();
}

void CPrefColors::RevertSettings()
{
    if (!m_bInitialised)
        return;
    CCadSettings& settings = GetCadSettings();
    g_crosshairStyle = m_nOldCrosshairStyle;
    settings.selEntBoxSize = m_nOldPickBoxSize;
    settings.statusTextSize = m_nOldStatusSize;
    settings.statusTextColor = m_nOldStatusColor;
    g_xorPenColor = m_nOldCrosshairColor;
}
