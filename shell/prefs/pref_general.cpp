#include "shell/prefs/pref_general.h"

#include "cam/cam_app_hooks.h"
#include "cam/cam_info.h"
#include "model/db_view.h"
#include "platform/qt_text.h"
#include "platform/string_table.h"
#include "shell/settings/cad_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cctype>
#include <cstdlib>
#include <string>

namespace {

constexpr UINT IDS_SELECT_COMPANION = 3073;
constexpr int kMinDxfDecimals = 3;
constexpr int kMinStatusDecimals = 2;
constexpr int kMaxDecimals = 9;

QComboBox* DecimalsCombo(QWidget* parent, UINT nID, int first)
{
    QComboBox* combo = NameControl(new QComboBox(parent), nID);
    for (int n = first; n <= kMaxDecimals; ++n)
        combo->addItem(QString::number(n));
    return combo;
}

// A stored value outside the combo's items shows no item.
int DecimalsIndex(int decimals, int first)
{
    return decimals >= first && decimals <= kMaxDecimals ? decimals - first : -1;
}

bool IsBlank(const std::string& text)
{
    for (unsigned char c : text)
        if (!std::isspace(c))
            return false;
    return true;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

CPrefGeneral::CPrefGeneral(CDBView* pView)
    : CPropertyPage(IDD_PREF_GENERAL, "General"),
      m_nZoomAmount(pView ? pView->GetZoomStep() : 10),
      m_nDxfPrecision(DecimalsIndex(GetCadSettings().dxfPrecision, kMinDxfDecimals)),
      m_bFastGrid(!GetCadSettings().slowGridDraw),
      m_bSelectImported(GetCadSettings().selectOnImport),
      m_nStatusPrecision(DecimalsIndex(GetCadSettings().statusTextPrecision, kMinStatusDecimals)),
      m_bUndoViewActions(GetCadSettings().undoViewActions),
      m_bRenameDuplicateLayers(GetCadSettings().renameDuplicateLayers),
      m_pView(pView)
{
    if (CCamInfo* cam = GetCamInfo())
        m_strCamPath = cam->m_companionPath;
}

void CPrefGeneral::CreateControls(QWidget& page)
{
    QLineEdit* zoom = NameControl(new QLineEdit(&page), IDC_PREF_ZOOM);
    QComboBox* dxf = DecimalsCombo(&page, IDC_PREF_DXF_PRECISION, kMinDxfDecimals);
    QComboBox* status = DecimalsCombo(&page, IDC_PREF_STATUS_PRECISION, kMinStatusDecimals);
    QGridLayout* numbers = new QGridLayout;
    const struct {
        const char* text;
        QWidget* control;
    } rows[] = {{"&Zoom Amount (%):", zoom}, {"&DXF Output Precision:", dxf}, {"Status Text &Precision:", status}};
    int row = 0;
    for (const auto& r : rows) {
        QLabel* label = new QLabel(AfxQStringFrom1252(r.text), &page);
        label->setBuddy(r.control);
        numbers->addWidget(label, row, 0);
        numbers->addWidget(r.control, row, 1);
        ++row;
    }
    numbers->setColumnStretch(2, 1);

    QVBoxLayout* all = new QVBoxLayout(&page);
    all->addLayout(numbers);
    for (const auto& [id, text] : {std::pair<UINT, const char*>{IDC_PREF_FAST_GRID, "Fast &Grid Display"},
                                   {IDC_PREF_SELECT_IMPORTED, "Select &Imported/Pasted Entities"},
                                   {IDC_PREF_UNDO_VIEW, "Undo/Redo &View Actions"},
                                   {IDC_PREF_RENAME_LAYERS, "&Rename Duplicate Layers on Import/Paste"}})
        all->addWidget(NameControl(new QCheckBox(AfxQStringFrom1252(text), &page), id));

    all->addWidget(new QLabel(AfxQStringFrom1252("CAM application pathname:"), &page));
    QLineEdit* path = NameControl(new QLineEdit(&page), IDC_PREF_CAM_PATH);
    path->setReadOnly(true);
    path->setMinimumWidth(320);
    QPushButton* browse = NameControl(new QPushButton(AfxQStringFrom1252("Browse"), &page), IDC_PREF_CAM_BROWSE);
    QHBoxLayout* pathRow = new QHBoxLayout;
    pathRow->addWidget(path, 1);
    pathRow->addWidget(browse);
    all->addLayout(pathRow);
    all->addStretch();

    zoom->setMaxLength(15);
    QObject::connect(zoom, &QLineEdit::textChanged, &page, [this] { OnZoomChange(); });
    QObject::connect(browse, &QPushButton::clicked, &page, [this] { OnBrowseCam(); });
}

void CPrefGeneral::OnZoomChange()
{
    QLineEdit* zoom = qobject_cast<QLineEdit*>(GetDlgItem(IDC_PREF_ZOOM));
    if (!zoom)
        return;
    const std::string text = zoom->text().left(15).toStdString();
    if (IsBlank(text))
        return;
    // The number the text starts with, as unsigned: a negative one is beyond the maximum.
    const unsigned long value = std::strtoul(text.c_str(), nullptr, 10);
    if (value < unsigned(kMinZoom))
        zoom->setText(QString::number(kMinZoom));
    else if (value > unsigned(kMaxZoom))
        zoom->setText(QString::number(kMaxZoom));
}

void CPrefGeneral::OnBrowseCam()
{
    FilePrompt prompt;
    prompt.open = true;
    prompt.title = LoadString(IDS_SELECT_COMPANION);
    // Programs carry no extension here, so the first filter shows every file.
    prompt.filter = "CAM application File|*|All Files|*.*||";
    prompt.initialDir = FolderOf(m_strCamPath);
    prompt.flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    if (!AfxGetUiServices().PromptForFile(prompt))
        return;
    m_strCamPath = prompt.fileName;
    // Only the path goes back to the controls: values typed meanwhile stay.
    if (QLineEdit* path = qobject_cast<QLineEdit*>(GetDlgItem(IDC_PREF_CAM_PATH)))
        path->setText(QString::fromStdString(m_strCamPath));
    m_bPathChanged = 1;
}

void CPrefGeneral::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_PREF_ZOOM, m_nZoomAmount);
    DDV_MinMaxDouble(pDX, IDC_PREF_ZOOM, m_nZoomAmount, kMinZoom, kMaxZoom);
    DDX_CBIndex(pDX, IDC_PREF_DXF_PRECISION, m_nDxfPrecision);
    DDX_Check(pDX, IDC_PREF_FAST_GRID, m_bFastGrid);
    DDX_Check(pDX, IDC_PREF_SELECT_IMPORTED, m_bSelectImported);
    DDX_CBIndex(pDX, IDC_PREF_STATUS_PRECISION, m_nStatusPrecision);
    DDX_Check(pDX, IDC_PREF_UNDO_VIEW, m_bUndoViewActions);
    DDX_Check(pDX, IDC_PREF_RENAME_LAYERS, m_bRenameDuplicateLayers);
    // The path is a file name (UTF-8), not text of the program's code page.
    if (QLineEdit* path = qobject_cast<QLineEdit*>(pDX->Control(IDC_PREF_CAM_PATH)); path && !pDX->Failed()) {
        if (pDX->m_bSaveAndValidate)
            m_strCamPath = path->text().toStdString();
        else
            path->setText(QString::fromStdString(m_strCamPath));
    }
}

void CPrefGeneral::OnOK()
{
    if (m_pView)
        m_pView->SetZoomStep(int(m_nZoomAmount));
    CCadSettings& settings = GetCadSettings();
    // A precision the combo could not show stays as it was.
    if (m_nDxfPrecision >= 0)
        settings.dxfPrecision = m_nDxfPrecision + kMinDxfDecimals;
    settings.slowGridDraw = !m_bFastGrid;
    settings.selectOnImport = m_bSelectImported;
    if (m_nStatusPrecision >= 0)
        settings.statusTextPrecision = m_nStatusPrecision + kMinStatusDecimals;
    settings.undoViewActions = m_bUndoViewActions;
    settings.renameDuplicateLayers = m_bRenameDuplicateLayers;
    if (m_bPathChanged)
        if (CCamInfo* cam = GetCamInfo())
            cam->m_companionPath = m_strCamPath;
}
