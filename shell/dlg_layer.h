// "Edit Layers": renames, recolours, switches, adds and deletes the layers of a drawing on
// editable copies, applied to the database only on OK. Not recorded for undo.
#pragma once
#include "model/layer.h"
#include "platform/modal_dialog.h"
#include "shell/dlg_layer_button.h"
#include "shell/dlg_layer_list.h"
#include "shell/widgets/color_list.h"

#include <memory>
#include <string>
#include <vector>

class CDatabase;
class QCheckBox;
class QLineEdit;
class QPushButton;

constexpr UINT IDD_EDIT_LAYERS = 128;
constexpr UINT IDC_LAYER_ADD = 101;
constexpr UINT IDC_LAYER_DELETE = 102;
constexpr UINT IDC_LAYER_SHOW_ALL = 103;
constexpr UINT IDC_LAYER_VISIBLE = 127;
constexpr UINT IDC_LAYER_COLOR = 131;
constexpr UINT IDC_LAYER_LIST = 159;
constexpr UINT IDC_LAYER_NAME = 160;
// Posted by the OK and Cancel buttons when a click was released off them.
constexpr UINT WM_LAYER_BUTTON_RELEASED_OFF = 2135;

class CDlgLayer : public CModalDialog {
public:
    CDlgLayer();

    // The database whose layers are edited; set before the dialog runs. Returns 1.
    int SetDatabase(CDatabase* db);
    // 1 once a layer of the drawing was deleted in the dialog: after IDOK the caller empties
    // its undo and redo lists.
    int GetExistingLayerDeleted() const { return m_bExistingDeleted; }
    // The layers OK took out of the drawing. Undo records may still point at them, so they
    // live until the caller has emptied its lists (or, untaken, as long as the dialog).
    std::vector<std::unique_ptr<CLayer>> TakeRemovedLayers() { return std::move(m_removed); }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The controls' notifications; a test without a window calls them as the user would.
    void OnSelChangeList();
    void OnDblClkList();
    void OnVisible();
    void OnSelChangeColor();
    // The name edit's text changed to text (Windows-1252): blanks become "_".
    void OnChangeName(const std::string& text);
    void OnKillFocusName();
    void OnAdd();
    void OnDelete();
    void OnShowAll();
    // Message 2135: a click on OK or Cancel was dragged off the button.
    void OnButtonReleasedOff();
    // Commits the name edit's text to the selected copy; FALSE when another listed layer
    // already has that name.
    BOOL CommitName();

    void SetButtonHeld(int held) { m_bButtonHeld = held; }
    void PostButtonReleasedOff();

    CListLayers& GetLayerList() { return m_listLayers; }
    CColorList& GetColorList() { return m_listColor; }
    const std::string& GetNameText() const { return m_strName; }
    BOOL IsVisibleChecked() const { return m_bVisible; }
    BOOL IsDeleteEnabled() const { return m_bDeleteEnabled; }

protected:
    void CreateControls(QDialog& window) override;

private:
    void SetNameText(const std::string& text);
    void SetVisibleCheck(BOOL bCheck);
    void EnableDelete(BOOL bEnable);
    // The focus into the name edit with its whole text selected.
    void FocusName();
    void ApplyToDatabase();

    QPushButton* m_pDelete = nullptr;
    QCheckBox* m_pVisible = nullptr;
    QLineEdit* m_pName = nullptr;
    CMyButton m_btnOK;
    CMyButton m_btnCancel;
    CListLayers m_listLayers;
    CColorList m_listColor;
    int m_bButtonHeld = 0;
    CDatabase* m_pDB = nullptr;
    int m_bExistingDeleted = 0;
    int m_bCancelled = 0;
    std::vector<std::unique_ptr<CLayer>> m_removed;
    // The controls' state, kept here so that the dialog also works without a window.
    std::string m_strName;
    BOOL m_bVisible = FALSE;
    BOOL m_bDeleteEnabled = FALSE;
};
