// "Enter Point": a point typed absolutely, relative to the last point, or as a radius and
// an angle from it. Relative and polar need a last point.
#pragma once

#include "model/pt2.h"
#include "shell/widgets/base_dialog.h"

class QLabel;
class QLineEdit;
class QRadioButton;

constexpr UINT IDD_ENTER_POINT = 139;
constexpr UINT IDC_POINT_FIRST = 1000;
constexpr UINT IDC_POINT_SECOND = 1001;
constexpr UINT IDC_POINT_ABSOLUTE = 1002;
constexpr UINT IDC_POINT_RELATIVE = 1003;
constexpr UINT IDC_POINT_POLAR = 1004;
constexpr UINT IDC_POINT_FIRST_LABEL = 1005;
constexpr UINT IDC_POINT_SECOND_LABEL = 1006;

// Coordinate-entry modes.
enum { POINT_ABSOLUTE = 0, POINT_RELATIVE = 1, POINT_POLAR = 2 };

class CDlgPtSel : public CBaseDialog {
public:
    // Without a reference point the mode is absolute; absolute with one starts from its
    // coordinates.
    CDlgPtSel(int mode, UINT typedChar, const CPt2* reference);

    BOOL OnInitDialog() override;
    // The mode and both numbers; text that is not a number keeps the dialog open.
    void OnOK() override;
    void UpdateLabels(int mode);
    CPt2 GetPoint() const;

    int m_nMode;
    double m_dFirst = 0;
    double m_dSecond = 0;
    UINT m_nTypedChar;
    int m_bHasReference;
    CPt2 m_reference;

protected:
    void CreateControls(QDialog& window) override;

private:
    QLineEdit* m_pFirst = nullptr;
    QLineEdit* m_pSecond = nullptr;
    QLabel* m_pFirstLabel = nullptr;
    QLabel* m_pSecondLabel = nullptr;
    QRadioButton* m_pModes[3] = {nullptr, nullptr, nullptr};
};
