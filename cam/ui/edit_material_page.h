// "Edit Material": the material table of the working copy. Lists the materials, shows the
// chosen one's cutting data in the job's units, makes, renames and deletes materials and
// chooses the job's current material.
#pragma once
#include "platform/property_sheet.h"

#include <string>

constexpr UINT IDD_EDIT_MATERIAL = 3052;
constexpr UINT IDC_MATERIAL_CURRENT = 1061;
constexpr UINT IDC_MATERIAL_NAME = 194;
constexpr UINT IDC_MATERIAL_LIST = 273;
constexpr UINT IDC_MATERIAL_HSS = 146;
constexpr UINT IDC_MATERIAL_CARBIDE = 147;
constexpr UINT IDC_MATERIAL_ADVANCE = 149;
constexpr UINT IDC_MATERIAL_DELETE = 150;
constexpr UINT IDC_MATERIAL_NEW = 151;
constexpr UINT IDC_MATERIAL_HSS_UNIT = 339;
constexpr UINT IDC_MATERIAL_CARBIDE_UNIT = 340;
constexpr UINT IDC_MATERIAL_ADVANCE_UNIT = 341;
constexpr UINT IDC_MATERIAL_UNITS = 343;

class QComboBox;
class QLineEdit;
class QListWidget;

class CEditMaterialPage : public CPropertyPage {
public:
    CEditMaterialPage();

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void OnOK() override;

    void OnSelChangeList();
    void OnNew();
    void OnDelete();
    // The name edit lost the focus: the rename, then the lists again.
    void OnKillFocusName();
    void OnCloseUpCurrent();

    double m_hssSpeed = 0, m_carbideSpeed = 0, m_advance = 0;
    std::string m_advanceUnit, m_hssUnit, m_carbideUnit, m_unitsName;
    std::string m_currentText;
    int m_shownSlot = -1;
    std::string m_shownName;
    int m_nameEditable = 0;
    int m_valuesModified = 0;

protected:
    void CreateControls(QWidget& page) override;

private:
    void Refresh();
    void ShowSelected();
    // The rename typed into the name edit, when it is editable.
    void CommitName();
    // Stores the shown values into the shown slot when they changed and editing is allowed.
    BOOL StoreShown();
    void SelectInLists(const std::string& name);
    QListWidget* List() const;
    QComboBox* Combo() const;
    QLineEdit* NameEdit() const;
};
