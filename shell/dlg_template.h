// "Select Template": File New starts from one of the drawing templates found, each shown
// with its description.
#pragma once
#include "platform/modal_dialog.h"
#include "shell/dlg_desc_btn.h"

#include <string>
#include <vector>

class QListWidget;

constexpr UINT IDD_SELECT_TEMPLATE = 166;
constexpr UINT IDC_TEMPLATE_LIST = 162;
constexpr UINT IDC_TEMPLATE_DESC_BOX = 163;

class CDlgTemplate : public CModalDialog {
public:
    CDlgTemplate();

    // The caller's lists, kept by pointer: names (UTF-8, as the files are named) and one
    // description (Windows-1252, possibly empty) per name in the same order.
    void SetLists(const std::vector<std::string>* pNames, const std::vector<std::string>* pDescriptions);
    // The name chosen when DoModal gave IDOK.
    void GetSelectedName(std::string& name) const { name = m_strSelected; }

    // Lists the names, selects the first with its description and centres the dialog.
    BOOL OnInitDialog() override;
    // The description of the current entry into the description box.
    void OnSelchangeList();
    // The current entry's name becomes the choice.
    void OnOK() override;

    // The list's current entry (-1: none); setting it acts like the user's selection.
    int GetCurSel() const { return m_nCurSel; }
    void SetCurSel(int nIndex);
    const CDescBtn& GetDescriptionBox() const { return m_btnDesc; }

protected:
    void CreateControls(QDialog& window) override;

private:
    CDescBtn m_btnDesc;
    QListWidget* m_pList = nullptr;
    const std::vector<std::string>* m_pNames = nullptr;
    const std::vector<std::string>* m_pDescriptions = nullptr;
    std::string m_strSelected;
    int m_nCurSel = -1;
};
