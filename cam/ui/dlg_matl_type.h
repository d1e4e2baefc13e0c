// "Tool Material Types": the names, classes (high-speed steel or carbide) and multipliers of
// a tool library's material types. The dialog edits copies and hands them to the library,
// in alphabetical order, only on OK.
#pragma once
#include "cam/tool_library.h"
#include "shell/widgets/base_dialog.h"

#include <memory>
#include <string>
#include <vector>

constexpr UINT IDD_TOOL_MATERIAL_TYPES = 3055;
constexpr UINT IDC_MATL_TYPE_LIST = 1250;
constexpr UINT IDC_MATL_TYPE_NAME = 1251;
constexpr UINT IDC_MATL_TYPE_HSS = 1252;
constexpr UINT IDC_MATL_TYPE_CARBIDE = 1253;
constexpr UINT IDC_MATL_TYPE_MULTIPLIER = 1254;
constexpr UINT IDC_MATL_TYPE_ADD = 1255;
constexpr UINT IDC_MATL_TYPE_DELETE = 1256;

class QListWidget;
class QListWidgetItem;

// The next free name: the trailing number raised by one (Carbide gives Carbide1, HSS9 HSS10)
// until no type in taken has it.
std::string UniqueMaterialTypeName(const std::string& name, const std::vector<std::string>& taken);

class CDlgMatlType : public CBaseDialog {
public:
    CDlgMatlType();
    ~CDlgMatlType() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // bSave: the fields into the edited type (FALSE with a message when one is refused).
    BOOL UpdateData(BOOL bSave);
    void OnSelChange();
    void OnAdd();
    void OnDelete();

    CToolLibrary* m_pLibrary = nullptr;

protected:
    void CreateControls(QDialog& window) override;

private:
    QListWidget* List() const;
    ToolMaterial* TypeOf(const QListWidgetItem* item) const;
    // Inserts the copy's entry at its sorted place; its row.
    int AddEntry(ToolMaterial* type);
    std::vector<std::string> Names() const;
    void UpdateButtons();

    std::vector<std::unique_ptr<ToolMaterial>> m_copies;
    ToolMaterial* m_pEdited = nullptr;
    int m_prevSel = -1;
};
