#include "cam/ui/tool_lib_page.h"

#include "cam/cam_app_hooks.h"
#include "cam/ui/dlg_matl_type.h"
#include "cam/ui/eng_setup.h"
#include "cam/ui/page_layout.h"
#include "cam/ui/setup_rights.h"
#include "cam/ui/sorted_list.h"
#include "cam/ui/tool_list.h"
#include "cam/ui/tool_preview.h"
#include "kernel/geo_tol.h"
#include "platform/qt_text.h"
#include "platform/string_table.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

namespace {

constexpr UINT IDS_MISSING_LIBRARY = 3079;
constexpr UINT IDS_MISSING_TOOLS = 47;
const char kUndefinedType[] = "(Undefined)";

// Every editing control, enabled or disabled together (the taper angle among them).
const UINT kAllEditing[] = {IDC_TOOL_DESCRIPTION,     IDC_TOOL_TYPE,
                            IDC_TOOL_STATION,         IDC_TOOL_TEETH,
                            IDC_TOOL_MATERIAL_TYPE,   IDC_TOOL_MATERIALS,
                            IDC_TOOL_DIAMETER_LABEL,  IDC_TOOL_OUTER_DIAMETER_LABEL,
                            IDC_TOOL_DIAMETER,        IDC_TOOL_HEIGHT,
                            IDC_TOOL_CURRENT_Z,       IDC_TOOL_TAPER_ANGLE_LABEL,
                            IDC_TOOL_DIAMETER_OFFSET, IDC_TOOL_CORNER_RADIUS_LABEL,
                            IDC_TOOL_CORNER_RADIUS,   IDC_TOOL_LOWER_DIAMETER_LABEL,
                            IDC_TOOL_OUTER_DIAMETER,  IDC_TOOL_COPY,
                            IDC_TOOL_PASTE,           IDC_TOOL_APPLY,
                            IDC_TOOL_PREVIEW,         IDC_TOOL_TAPER_ANGLE};
// Enabled only for a slot with a tool.
const UINT kToolFields[] = {IDC_TOOL_CURRENT_Z,     IDC_TOOL_CORNER_RADIUS,   IDC_TOOL_DESCRIPTION,
                            IDC_TOOL_DIAMETER,      IDC_TOOL_DIAMETER_OFFSET, IDC_TOOL_HEIGHT,
                            IDC_TOOL_OUTER_DIAMETER, IDC_TOOL_TEETH,          IDC_TOOL_TAPER_ANGLE,
                            IDC_TOOL_MATERIAL_TYPE, IDC_TOOL_STATION,         IDC_TOOL_APPLY};
// Fixed for the reference tool.
const UINT kReferenceFixed[] = {IDC_TOOL_CURRENT_Z, IDC_TOOL_DESCRIPTION, IDC_TOOL_HEIGHT, IDC_TOOL_STATION,
                                IDC_TOOL_DIAMETER_OFFSET};

// The diameter field's two places: beside "Diameter:" (or "Outer Diameter:" for a tapered
// end mill) and below it.
constexpr int kUpperDiameterRow = 3, kLowerDiameterRow = 4;

}  // namespace

CEditToolLibPage::CEditToolLibPage() : CPropertyPage(IDD_TOOL_LIBRARY, "Tool Library") {}

void CEditToolLibPage::CreateControls(QWidget& page)
{
    QHBoxLayout* row = new QHBoxLayout(&page);
    CListTools* list = new CListTools(&page, IDC_TOOL_LIST);
    list->setFixedWidth(110);
    list->setMinimumHeight(360);
    row->addWidget(list);

    m_pFields = new QGridLayout;
    auto field = [&](int r, UINT labelId, const char* text, QWidget* control) {
        m_pFields->addWidget(NewLabel(page, labelId, text, control), r, 0);
        m_pFields->addWidget(control, r, 1);
    };
    QComboBox* type = NewCombo(page, IDC_TOOL_TYPE);
    for (const char* t : {"Undefined", "End Mill", "Ball Mill", "Bull Mill", "Drill", "Tapered End Mill"})
        type->addItem(t);
    field(0, 0, "Tool &Type:", type);
    field(1, 0, "&Material:", NewCombo(page, IDC_TOOL_MATERIAL_TYPE));
    QLineEdit* description = NewEdit(page, IDC_TOOL_DESCRIPTION);
    description->setMinimumWidth(220);
    field(2, 0, "Des&cription:", description);
    QLineEdit* diameter = NewEdit(page, IDC_TOOL_DIAMETER);
    QLineEdit* outer = NewEdit(page, IDC_TOOL_OUTER_DIAMETER);
    m_pFields->addWidget(NewLabel(page, IDC_TOOL_DIAMETER_LABEL, "&Diameter:", diameter), kUpperDiameterRow, 0);
    m_pFields->addWidget(NewLabel(page, IDC_TOOL_OUTER_DIAMETER_LABEL, "O&uter Diameter:", outer), kUpperDiameterRow,
                         0);
    m_pFields->addWidget(diameter, kUpperDiameterRow, 1);
    m_pFields->addWidget(NewLabel(page, IDC_TOOL_LOWER_DIAMETER_LABEL, "D&iameter:", diameter), kLowerDiameterRow, 0);
    m_pFields->addWidget(outer, kLowerDiameterRow, 1);
    field(5, 0, "Diameter &Offset:", NewEdit(page, IDC_TOOL_DIAMETER_OFFSET));
    field(6, 0, "&Height/Offset:", NewEdit(page, IDC_TOOL_HEIGHT));
    m_pFields->addWidget(NewButton(page, IDC_TOOL_CURRENT_Z, "Current &Z"), 6, 2);
    QComboBox* station = NewCombo(page, IDC_TOOL_STATION);
    for (const char* s : {"1", "2", "3", "4"})
        station->addItem(s);
    field(7, 0, "&Station:", station);
    field(8, 0, "T&eeth:", NewEdit(page, IDC_TOOL_TEETH));
    field(9, IDC_TOOL_CORNER_RADIUS_LABEL, "Corner &Radius:", NewEdit(page, IDC_TOOL_CORNER_RADIUS));
    field(10, IDC_TOOL_TAPER_ANGLE_LABEL, "Taper &Angle:", NewEdit(page, IDC_TOOL_TAPER_ANGLE));
    m_pFields->setRowStretch(11, 1);
    m_pFields->setColumnStretch(1, 1);

    QVBoxLayout* right = new QVBoxLayout;
    m_pPreview = new CBtnToolPreview(&page, IDC_TOOL_PREVIEW);
    m_pPreview->setFixedSize(80, 120);
    right->addWidget(m_pPreview);
    const struct {
        UINT id;
        const char* text;
        void (CEditToolLibPage::*action)();
    } kButtons[] = {{IDC_TOOL_COPY, "&Copy Tool", &CEditToolLibPage::OnCopy},
                    {IDC_TOOL_PASTE, "&Paste Tool", &CEditToolLibPage::OnPaste},
                    {IDC_TOOL_APPLY, "Appl&y", &CEditToolLibPage::OnApplyTool},
                    {IDC_TOOL_MATERIALS, "Edit Tool Mate&rials...", &CEditToolLibPage::OnEditMaterials}};
    for (const auto& b : kButtons) {
        QPushButton* button = NewButton(page, b.id, b.text);
        const auto action = b.action;
        QObject::connect(button, &QPushButton::clicked, &page, [this, action] { (this->*action)(); });
        right->addWidget(button);
    }
    right->addStretch();
    row->addLayout(m_pFields, 1);
    row->addLayout(right);

    QObject::connect(list, &QListWidget::currentRowChanged, &page, [this](int r) { SelectTool(r); });
    QObject::connect(type, QOverload<int>::of(&QComboBox::currentIndexChanged), &page, [this] { OnTypeChange(); });
    QObject::connect(&page, &QObject::destroyed, [this] {
        m_pPreview = nullptr;
        m_pFields = nullptr;
    });
}

CListTools* CEditToolLibPage::List() const
{
    return static_cast<CListTools*>(GetDlgItem(IDC_TOOL_LIST));
}

QComboBox* CEditToolLibPage::Combo(UINT nID) const
{
    return qobject_cast<QComboBox*>(GetDlgItem(nID));
}

bool CEditToolLibPage::IsMetric() const
{
    return GetSheetCamInfo(this)->m_units == 1;
}

bool CEditToolLibPage::ToolsLoaded() const
{
    return GetSheetCamInfo(this)->m_toolsLoaded != 0;
}

void CEditToolLibPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_TOOL_DESCRIPTION, m_description);
    DDX_Text(pDX, IDC_TOOL_DIAMETER, m_diameter);
    DDX_Text(pDX, IDC_TOOL_DIAMETER_OFFSET, m_diameterOffset);
    DDX_Text(pDX, IDC_TOOL_HEIGHT, m_height);
    DDX_CBIndex(pDX, IDC_TOOL_STATION, m_stationIndex);
    DDX_Text(pDX, IDC_TOOL_TAPER_ANGLE, m_taperAngle);
    DDX_Text(pDX, IDC_TOOL_TEETH, m_teeth);
    DDX_Text(pDX, IDC_TOOL_OUTER_DIAMETER, m_outerDiameter);
    DDX_Text(pDX, IDC_TOOL_CORNER_RADIUS, m_cornerRadius);
    if (!pDX->m_bSaveAndValidate || pDX->Failed())
        return;
    const int type = Combo(IDC_TOOL_TYPE)->currentIndex();
    if (type == TOOL_BULL_MILL && m_cornerRadius >= m_diameter / 2) {
        AfxMessageBox("Parameter Error: Corner Radius must be less than 1/2 of the diameter.");
        pDX->Fail(IDC_TOOL_CORNER_RADIUS);
    } else if (type == TOOL_TAPERED_END_MILL) {
        if (m_diameter > m_outerDiameter) {
            AfxMessageBox("Parameter Error: Taper Diameter must be larger than the diameter.");
            pDX->Fail(IDC_TOOL_OUTER_DIAMETER);
        } else if (std::fabs(m_outerDiameter - m_diameter) <= g_geoZeroTol) {
            m_taperAngle = 0;
        }
    }
}

BOOL CEditToolLibPage::OnInitDialog()
{
    m_pPreview->SetBitmap(IDB_TOOL_END_MILL);
    if (ToolsLoaded()) {
        LoadLists();
    } else {
        char path[400];
        std::snprintf(path, sizeof path, LoadString(IDS_MISSING_TOOLS).c_str(),
                      GetSheetCamInfo(this)->m_toolLibPath.c_str());
        AfxMessageBox((LoadString(IDS_MISSING_LIBRARY) + "\n" + path).c_str());
        EnableControls(kAllEditing, int(std::size(kAllEditing)), false);
    }
    return CPropertyPage::OnInitDialog();
}

void CEditToolLibPage::LoadLists()
{
    CCamInfo* cam = GetSheetCamInfo(this);
    m_pLibrary = cam->m_pToolLib;
    CListTools* list = List();
    const QSignalBlocker block(list);
    list->clear();
    list->m_referenceHeight = m_pLibrary->GetReferenceHeight();
    list->Fill(*m_pLibrary, 0);
    FillMaterialTypes();
    CheckMaterialTypes();
    const int index = cam->m_currentToolIndex;
    // A current tool beyond the list leaves nothing chosen until the user picks a tool.
    if (index >= 0 && index < list->count()) {
        list->setCurrentRow(index);
        SelectTool(index);
    } else {
        list->setCurrentRow(-1);
    }
}

BOOL CEditToolLibPage::OnSetActive()
{
    m_editAllowed = CamSetupIsAllowed(ID_RIGHT_EDIT_TOOL_LIBRARY) != 0;
    const bool loaded = ToolsLoaded();
    EnableControls(kAllEditing, int(std::size(kAllEditing)), loaded && m_editAllowed);
    CEngSetup* sheet = GetEngSetup(this);
    if (sheet->m_reloadToolLib && loaded) {
        sheet->m_reloadToolLib = 0;
        // The library the shown tool came from may have been replaced: its edits are dropped.
        m_pShown = nullptr;
        m_listIndex = -1;
        LoadLists();
    }
    if (loaded && m_editAllowed && m_pShown)
        UpdateTypeControls();
    return CPropertyPage::OnSetActive();
}

BOOL CEditToolLibPage::OnKillActive()
{
    return ToolsLoaded() ? CPropertyPage::OnKillActive() : TRUE;
}

void CEditToolLibPage::OnOK()
{
    if (!ToolsLoaded())
        return GetEngSetup(this)->ApplyChanges();
    SelectTool(-1);
    if (m_pLibrary && m_pLibrary->m_modified)
        GetSheetCamInfo(this)->SaveToolLibrary();
    GetEngSetup(this)->ApplyChanges();
}

void CEditToolLibPage::StoreFields(CTool* tool)
{
    const int type = Combo(IDC_TOOL_TYPE)->currentIndex();
    if (type == TOOL_UNDEFINED) {
        tool->Clear();
        return;
    }
    const double extra1 = type == TOOL_BULL_MILL ? m_cornerRadius : type == TOOL_TAPERED_END_MILL ? m_taperAngle : 0;
    const double outer = type == TOOL_TAPERED_END_MILL ? m_outerDiameter : 0;
    QComboBox* materials = Combo(IDC_TOOL_MATERIAL_TYPE);
    if (materials->currentIndex() < 0)
        materials->setCurrentIndex(0);
    std::string material = Afx1252FromQString(materials->currentText());
    if (materials->currentIndex() == 0)
        material = !tool->Matl.empty() ? tool->Matl : Afx1252FromQString(materials->itemText(1));
    const int metric = IsMetric();
    // Corner radius is a length; the taper angle (degrees) is not.
    const double storedExtra1 = type == TOOL_BULL_MILL ? ToolLengthStored(extra1, metric) : extra1;
    tool->Set(type, material.c_str(), m_description.c_str(), ToolLengthStored(m_diameter, metric),
              ToolLengthStored(m_diameterOffset, metric), ToolLengthStored(m_height, metric), m_stationIndex + 1,
              m_teeth, storedExtra1, ToolLengthStored(outer, metric));
}

int CEditToolLibPage::SelectTool(int index)
{
    CListTools* list = List();
    if (m_pShown && m_editAllowed) {
        if (!UpdateData(TRUE)) {
            const QSignalBlocker block(list);
            list->setCurrentRow(m_listIndex);
            list->viewport()->update();
            return 0;
        }
        StoreFields(m_pShown);
        const CCamInfo* live = GetCamInfo();
        const CTool* before = live ? live->m_toolLib.GetTool(m_listIndex) : nullptr;
        if (!before || !m_pShown->IsEqual(*before))
            m_pLibrary->m_modified = 1;
        list->viewport()->update();
    }
    if (index < 0)
        return 1;
    list->m_referenceHeight = m_pLibrary->UpdateReferenceHeight();
    list->UpdateScale();
    m_pShown = list->GetTool(index);
    m_listIndex = index;
    if (m_pShown)
        ShowTool(*m_pShown);
    return 1;
}

void CEditToolLibPage::ShowTool(const CTool& tool)
{
    QComboBox* type = Combo(IDC_TOOL_TYPE);
    if (type->currentIndex() != tool.Type) {
        const QSignalBlocker block(type);
        type->setCurrentIndex(tool.Type);
    }
    const int metric = IsMetric();
    if (tool.Type != TOOL_UNDEFINED) {
        SelectMaterialType(tool.Matl);
        m_description = tool.Desc;
        m_diameter = ToolLengthShown(tool.Diam, metric);
        m_diameterOffset = ToolLengthShown(tool.DiamOffset, metric);
        m_height = ToolLengthShown(tool.Height, metric);
        m_stationIndex = tool.Station - 1;
        m_teeth = tool.Teeth;
        m_taperAngle = tool.Type == TOOL_TAPERED_END_MILL ? tool.Extra1 : 0;
        m_cornerRadius = tool.Type == TOOL_BULL_MILL ? ToolLengthShown(tool.Extra1, metric) : 0;
        m_outerDiameter = tool.Type == TOOL_TAPERED_END_MILL ? ToolLengthShown(tool.Extra2, metric) : 0;
    } else {
        m_description.clear();
        m_diameterOffset = 0;
        m_height = 0;
    }
    UpdateData(FALSE);
    UpdateTypeControls();
}

void CEditToolLibPage::UpdateTypeControls()
{
    const int t = Combo(IDC_TOOL_TYPE)->currentIndex();
    if (t != -1) {
        m_pPreview->SetBitmap(ToolTypeBitmap(t));
        const struct {
            UINT id;
            bool shown;
        } kShown[] = {{IDC_TOOL_CORNER_RADIUS, t == TOOL_BULL_MILL},
                      {IDC_TOOL_CORNER_RADIUS_LABEL, t == TOOL_BULL_MILL},
                      {IDC_TOOL_TAPER_ANGLE, t == TOOL_TAPERED_END_MILL},
                      {IDC_TOOL_TAPER_ANGLE_LABEL, t == TOOL_TAPERED_END_MILL},
                      {IDC_TOOL_OUTER_DIAMETER, t == TOOL_TAPERED_END_MILL},
                      {IDC_TOOL_LOWER_DIAMETER_LABEL, t == TOOL_TAPERED_END_MILL},
                      {IDC_TOOL_OUTER_DIAMETER_LABEL, t == TOOL_TAPERED_END_MILL},
                      {IDC_TOOL_DIAMETER_LABEL, t != TOOL_TAPERED_END_MILL}};
        for (const auto& s : kShown)
            GetDlgItem(s.id)->setVisible(s.shown);
        if (m_editAllowed)
            EnableControls(kToolFields, int(std::size(kToolFields)), t != TOOL_UNDEFINED);
        m_shownType = t;
    }
    const bool reference = m_listIndex == 0;
    if (reference && m_editAllowed)
        EnableControls(kReferenceFixed, int(std::size(kReferenceFixed)), false);
    if (m_editAllowed) {
        GetDlgItem(IDC_TOOL_PASTE)->setEnabled(m_copyPresent && !reference);
        GetDlgItem(IDC_TOOL_COPY)->setEnabled(t != TOOL_UNDEFINED && !reference);
    }
    const int swap = t == TOOL_TAPERED_END_MILL;
    if (swap != m_diametersSwapped) {
        // A tapered end mill shows its outer diameter in the upper place, its tip below.
        QWidget* diameter = GetDlgItem(IDC_TOOL_DIAMETER);
        QWidget* outer = GetDlgItem(IDC_TOOL_OUTER_DIAMETER);
        m_pFields->removeWidget(diameter);
        m_pFields->removeWidget(outer);
        m_pFields->addWidget(swap ? outer : diameter, kUpperDiameterRow, 1);
        m_pFields->addWidget(swap ? diameter : outer, kLowerDiameterRow, 1);
        m_diametersSwapped = swap;
    }
}

void CEditToolLibPage::OnTypeChange()
{
    QComboBox* type = Combo(IDC_TOOL_TYPE);
    if (m_listIndex == 0 && m_pShown && type->currentIndex() == TOOL_UNDEFINED) {
        const QSignalBlocker block(type);
        type->setCurrentIndex(m_pShown->Type);
    }
    UpdateTypeControls();
}

void CEditToolLibPage::OnCopy()
{
    if (!UpdateData(TRUE))
        return;
    StoreFields(&m_copyTool);
    m_copyPresent = 1;
    GetDlgItem(IDC_TOOL_PASTE)->setEnabled(true);
}

void CEditToolLibPage::OnPaste()
{
    if (m_copyPresent)
        ShowTool(m_copyTool);
}

void CEditToolLibPage::OnApplyTool()
{
    SelectTool(List()->currentRow());
}

void CEditToolLibPage::FillMaterialTypes()
{
    QComboBox* combo = Combo(IDC_TOOL_MATERIAL_TYPE);
    const QSignalBlocker block(combo);
    combo->clear();
    InsertSorted(combo, kUndefinedType);
    for (int i = 0; i < m_pLibrary->GetMaterialCount(); ++i)
        InsertSorted(combo, AfxQStringFrom1252(m_pLibrary->GetMaterial(i)->Name));
    combo->setCurrentIndex(-1);
}

void CEditToolLibPage::SelectMaterialType(const std::string& name)
{
    QComboBox* combo = Combo(IDC_TOOL_MATERIAL_TYPE);
    const QSignalBlocker block(combo);
    const int at = name.empty() ? -1 : FindNamed(combo, AfxQStringFrom1252(name));
    combo->setCurrentIndex(at < 0 ? 0 : at);
}

void CEditToolLibPage::CheckMaterialTypes()
{
    if (!(m_pLibrary->Validate() & TOOLLIB_UNKNOWN_MATERIAL))
        return;
    if (AfxMessageBox("Warning: Some tools have material types that do not exist.\n\nWould you like these types "
                      "added for you?",
                      MB_YESNO) != IDYES)
        return;
    QComboBox* combo = Combo(IDC_TOOL_MATERIAL_TYPE);
    const std::string remembered = combo->currentIndex() == 0 && m_pShown && m_pShown->Type != TOOL_UNDEFINED
                                       ? m_pShown->Matl
                                       : Afx1252FromQString(combo->currentText());
    for (int slot = 0; slot < m_pLibrary->GetToolCount(); ++slot) {
        const CTool* tool = m_pLibrary->GetTool(slot);
        // A tool without a type name gets none: a nameless type would match nothing.
        if (tool->Type != TOOL_UNDEFINED && !tool->Matl.empty() && !m_pLibrary->FindMaterial(tool->Matl.c_str()))
            m_pLibrary->AddMaterial(new ToolMaterial{tool->Matl, TOOLMAT_HSS, 1.0});
    }
    FillMaterialTypes();
    SelectMaterialType(remembered);
}

void CEditToolLibPage::OnEditMaterials()
{
    if (m_pShown && !SelectTool(m_listIndex))
        return;
    CDlgMatlType dlg;
    dlg.m_pLibrary = m_pLibrary;
    if (dlg.DoModal() != IDOK)
        return;
    const std::string remembered = Afx1252FromQString(Combo(IDC_TOOL_MATERIAL_TYPE)->currentText());
    FillMaterialTypes();
    if (m_pShown)
        SelectMaterialType(remembered);
    CheckMaterialTypes();
}
